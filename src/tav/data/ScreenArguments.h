// What a screen hands to a screen or dialog of another feature folder that it opens by class name
// through the state factory: the argument each such class is made with.
#pragma once

#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/Value.h"
#include "tav/data/compati/ZoneDef.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tav {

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

// "MetalShopDialog": the premium-currency shop of a kind (1 stamina, 2 money for premium currency,
// 3 premium currency from the store). callback runs after every completed purchase and once more
// when the shop closes; closeCallback runs on close.
struct MetalShopArguments {
    int kind = 0;
    std::function<void()> callback;
    std::function<void()> closeCallback;
};

// "WorldGameState": the rank held before a campaign victory and the premium currency its rank-ups
// granted; every other caller passes none (or zeros), which skips the rank-up dialog.
struct WorldArguments {
    int32_t lastRank = 0;
    int32_t rewardMetal = 0;
};

// "BattleGameState" from the world map's stage entry: the zone, the campaign and what the server
// dealt for it.
struct BattleArguments {
    std::shared_ptr<ZoneDef> zoneDef;
    int32_t campaignIndex = 0;
    std::shared_ptr<BattleDeckData> battleDeck;
    std::shared_ptr<UserProfileData> supporter;
    Value escapeEnemies;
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

// "RaidBattleState": the first four values of the raid list reply and whether a raid ranking runs.
struct RaidBattleArguments {
    Value raidInfos;
    Value raidGroups;
    Value restTimeTexts;
    Value appearCountMap;
    bool rankingRunning = false;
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

} // namespace tav
