// What a screen hands to a screen or dialog of another feature folder that it opens by class name
// through the state factory: the argument each such class is made with.
#pragma once

#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/TalkDef.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/Value.h"
#include "tav/data/compati/ZoneDef.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// "BattleGameState": the zone entry's records the world map and the lobbies open a battle with.
// Exactly one mode follows from them: a raid when raidInfoWrapper is set, else a match when
// ghostData is set, else the campaign `index` of the zone.
struct BattleArguments {
    std::shared_ptr<ZoneDef> zonedef;
    // The campaign's index in the zone's campaigns; 0 for matches and raids.
    uint32_t index = 0;
    std::shared_ptr<BattleDeckData> deckData;
    std::shared_ptr<UserProfileData> supporter;
    std::optional<std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>> escapeEnemys;
    std::shared_ptr<GhostBattleData> ghostData;
    std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper;
};

// "RaidBattleRescueDialog": the rescue request of a raid's owner, offering the candidates (sorted in
// place by the dialog); callback runs once the dialog has closed.
struct RaidRescueArguments {
    int32_t raidKey = 0;
    std::vector<std::shared_ptr<UserProfileData>> candidates;
    std::function<void()> callback;
    bool isGuildRaid = false;
};

// "WorldGameState": the rank held before a campaign victory and the premium currency its rank-ups
// granted; every other caller passes none (or zeros), which skips the rank-up dialog.
struct WorldArguments {
    int32_t lastRank = 0;
    int32_t rewardMetal = 0;
};

// "MatchBattleState": the settings' match zone and the reply's match information.
struct MatchBattleArguments {
    std::shared_ptr<ZoneDef> matchZone;
    std::shared_ptr<GhostBattleInfo> ghostBattleInfo;
};

// A screen or dialog given a server reply as it came ("GachaState" the playable gacha list,
// "PresentListDialog" the present list, "MissionListDialog" the mission lists) and, for the
// dialogs, what to run with the count they end with.
struct ReplyArguments {
    Value reply;
    std::function<void(int32_t)> then;
};

// "FriendDialog": the unread mails, what to run when a friend's follow state changed, and what to
// run with the unread-mail count it ends with.
struct FriendDialogArguments {
    int32_t unreadMails = 0;
    std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)> friendState;
    std::function<void(int32_t)> mailCount;
};

// "RaidBattleState": the first four values of the raid list reply and whether a raid ranking runs;
// after a raid battle, the rank before its reward and the premium currency its rank-up gave.
struct RaidBattleArguments {
    Value raidInfos;
    Value raidGroups;
    Value restTimeTexts;
    Value appearCountMap;
    bool rankingRunning = false;
    int32_t lastRank = 0;
    int32_t rewardMetal = 0;
};

// "LessMoneyDialog": TYPE_MONEY 0, TYPE_STAMINA 1 or TYPE_METAL 2, the UI-text key of the
// message, and the answer (0 go to the shop, 1 back) once the dialog has closed.
struct LessMoneyArguments {
    static constexpr int32_t TYPE_MONEY = 0;
    static constexpr int32_t TYPE_STAMINA = 1;
    static constexpr int32_t TYPE_METAL = 2;
    int32_t type = TYPE_MONEY;
    std::string messageKey;
    std::function<void(int)> answer;
};

// "SystemMailDialog": one dialog-type system mail taken off the player's queue; then() runs once
// the player has dealt with it, so that the next one can follow.
struct SystemMailDialogArguments {
    std::shared_ptr<ReceivedSystemMailData> mail;
    std::function<void()> then;
};

} // namespace tav
