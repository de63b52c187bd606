// What a screen hands to a screen or dialog of another feature folder that it opens by class name
// through the state factory: the argument each such class is made with.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tav {

struct ReceivedSystemMailData;
struct CampaignDef;
struct GhostBattleData;
class RaidBattleInfoWrapper;
struct TalkDef;
struct ZoneDef;

// "TalkEventState": the stand-alone talk screen plays the talk and runs then() when it ends.
struct TalkEventArguments {
    int32_t talkId = 0;
    std::function<void()> then;
};

// "WebViewDialog": the page to show and, when extraButton is set, a button of that picture in the
// dialog's top bar that loads extraUrl into the same view and removes itself.
struct WebViewArguments {
    std::string url;
    std::shared_ptr<plat::Bitmap> extraButton;
    std::string extraUrl;
};

// "IntroPanel", the cut-scene that opens every battle (a BattleDemo). A stage battle gives its
// campaign and, unless it is firstClearOnly for a campaign cleared before, the campaign's intro
// talk; a match gives the opponent's recorded deck (with a zone id below 0); a raid gives the raid
// as it stood when the battle began.
struct IntroDemoArguments {
    std::shared_ptr<ZoneDef> zone;
    std::shared_ptr<CampaignDef> campaign;
    std::shared_ptr<TalkDef> talk;
    // The leader of the player's battle deck.
    int32_t leaderRoboId = -1;
    std::shared_ptr<GhostBattleData> oppGhostData;
    std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper;
};

// "OutroPanel" (a BattleDemo), made with the battle screen (so that its loads count in the
// battle's) for a stage whose campaign has an outro talk that is not firstClearOnly for a campaign
// cleared before; shown only after a victory, otherwise disposed unshown with the battle screen.
struct OutroDemoArguments {
    std::shared_ptr<ZoneDef> zone;
    std::shared_ptr<CampaignDef> campaign;
    std::shared_ptr<TalkDef> talk;
    int32_t leaderRoboId = -1;
};

// "MetalShopDialog": the premium-currency shop of a kind (1 stamina, 2 money for premium currency,
// 3 premium currency from the store). callback runs after every completed purchase and once more
// when the shop closes; closeCallback runs on close.
struct MetalShopArguments {
    int kind = 0;
    std::function<void()> callback;
    std::function<void()> closeCallback;
};

// "LessMoneyDialog": the not-enough-currency question of a type (0 coins, 1 stamina, 2 premium
// currency) with the UI text of messageKey; callback gets 0 for "go to the shop", 1 for back, once
// the dialog has closed.
struct LessMoneyArguments {
    int type = 0;
    std::string messageKey;
    std::function<void(int)> callback;
};

// "SystemMailDialog": one dialog-type system mail taken off the player's queue; then() runs once
// the player has dealt with it, so that the next one can follow.
struct SystemMailDialogArguments {
    std::shared_ptr<ReceivedSystemMailData> mail;
    std::function<void()> then;
};

} // namespace tav
