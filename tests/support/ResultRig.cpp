/*
 * Prepares a logged-in game in which the battle result screens can be shown, and offers small
 * builders for the data they take. The constructor's steps build on each other: storage, texts,
 * robos and ranks are in place before the login, and the states are registered before the screen
 * starts. Tests then run frames with until(), tap with press() and ask top() which dialog is
 * showing.
 */
#include "support/ResultRig.h"

#include "tav/battle/BattleRegistry.h"
#include "tav/battle/result/AppearRaidBossState.h"
#include "tav/battle/result/FollowConfirmDialog.h"
#include "tav/battle/result/LoseDialog.h"
#include "tav/battle/result/MatchRewardDialog.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/battle/result/RewardDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/compati/PlayerRankDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NoticeDialog.h"

#include "zokr/Zo.h"

namespace strelltest {

ResultRig::ResultRig()
{
    tav::ZoUtil::resetForTests();
    tav::DataStorage::install(storage);
    sizeFrames(*assets);
    // Each of these keys serves as its own text, so a label on screen shows which key it used. The
    // texts with placeholders follow separately.
    for (const char* key : {"battle.reward.please.tap", "battle.reward.lose", "battle.quest.clear.first.desc",
             "battle.quest.clear.random.desc", "reward.excess", "raid.label.hp", "raid.label.damage",
             "friend.random.follow.none.title", "friend.random.follow.none.desc"})
        text(key, key);
    text("raid.info.name", "%1 Lv%2");
    text("present.item.coin", "%1 coins");
    addRobo(100);
    addRobo(101);
    tav::PlayerRankDef& ranks = model().ranks();
    ranks.maxRank = 10;
    // Eleven entries, so that ranks 0 to 10 can each be used as an index with maxRank at 10.
    ranks.rankExp = std::vector<int32_t>(11, 100);
    ranks.maxRobosInDeck = steps({{0, 6}});
    login();
    tav::BattleRegistry::registerStates();
    startScreen();
    tav::CommonUIDesc::init();
}

void ResultRig::sizeFrames(FakeUiAssets& fake)
{
    fake.sizes["builtin/mat_clearrank_left"] = {64, 64};
    fake.sizes["builtin/mat_clearrank_right"] = {40, 72};
    fake.sizes["builtin/mat_raidboss_hp"] = {32, 29};
    fake.sizes["builtin/raidboss_hp"] = {18, 15};
    fake.sizes["builtin/mat_unit"] = {32, 32};
    fake.sizes["builtin/mat_black_blur"] = {96, 96};
}

void ResultRig::deck(int32_t deckType)
{
    // The first number is the owned robo's own id, which putInDeck takes below; 100 and 101 are
    // the kinds added in the constructor.
    own(1, 100, 1);
    own(2, 101, 10);
    putInDeck(deckType, 0, 1);
    putInDeck(deckType, 1, 2);
}

int ResultRig::until(const std::function<bool()>& done, int limitMs)
{
    // The condition is tested before each frame, so one that already holds returns 0 without
    // running any. With a limit of 20 it is tested at 0 and 16, and what the last frame changes is
    // no longer looked at.
    for (int t = 0; t <= limitMs; t += 16) {
        if (done())
            return t;
        frame();
    }
    return -1;
}

void ResultRig::press()
{
    // Press and release each get a frame of their own, so the game sees the finger down before it
    // lifts.
    pointerDown(568, 600);
    frame();
    pointerUp(568, 600);
    frame();
}

// The first cast that fits wins, so a class derived from another one in this chain has to be
// tested before its base.
std::string ResultRig::top()
{
    const auto state = zokr::Zo::state();
    if (std::dynamic_pointer_cast<tav::RewardDialog>(state))
        return "RewardDialog";
    if (std::dynamic_pointer_cast<tav::LoseDialog>(state))
        return "LoseDialog";
    if (std::dynamic_pointer_cast<tav::MatchRewardDialog>(state))
        return "MatchRewardDialog";
    if (std::dynamic_pointer_cast<tav::RaidRewardDialog>(state))
        return "RaidRewardDialog";
    if (std::dynamic_pointer_cast<tav::FollowConfirmDialog>(state))
        return "FollowConfirmDialog";
    if (std::dynamic_pointer_cast<tav::AppearRaidBossState>(state))
        return "AppearRaidBossState";
    if (std::dynamic_pointer_cast<tav::EvolutionDialog>(state))
        return "EvolutionDialog";
    if (std::dynamic_pointer_cast<tav::MessageDialog>(state))
        return "MessageDialog";
    if (std::dynamic_pointer_cast<tav::NoticeDialog>(state))
        return "NoticeDialog";
    return "";
}

std::shared_ptr<tav::ItemParam> ResultRig::item(int32_t kind, int32_t id, int32_t num)
{
    auto param = std::make_shared<tav::ItemParam>();
    param->kind = kind;
    param->id = id;
    param->num = num;
    return param;
}

std::shared_ptr<tav::UserProfileData> ResultRig::supporter(int32_t followState)
{
    auto profile = std::make_shared<tav::UserProfileData>();
    profile->encodedUid = 7007;
    // The name holds "%1", the same mark the texts use for their placeholders, so expanding a
    // finished text a second time would show up in it.
    profile->playerName = "Ally %1";
    profile->leaderRoboId = 100;
    profile->leaderRoboLevel = 12;
    profile->playerRank = 5;
    profile->followState = int8_t(followState);
    return profile;
}

} // namespace strelltest
