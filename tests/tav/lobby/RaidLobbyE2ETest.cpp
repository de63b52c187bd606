// The raid lobby played through as a player plays it, by pointer on the manual clock against the
// stand-in: from the world map into the lobby of the own raid, a first battle that only scratches
// the boss before its time runs out, the rescue request to two friends on the result screen, the
// lobby again with the own raid resting while another player's request for help runs out, the
// rest skipped for coins, and a second battle that defeats the boss, which then leaves the list.
#include "support/RoadRig.h"

#include "tav/battle/BattleGameState.h"
#include "tav/battle/result/AppearRaidBossState.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/ReinforcedRoboDef.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/ui/ReinforceInfoDialog.h"
#include "tav/ui/UiPorts.h"
#include "tav/world/PlayerRankUpDialog.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/common/TimeZoneUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/FriendListItem.h"
#include "tav/lobby/RaidBattleRescueDialog.h"
#include "tav/lobby/RaidBattleState.h"
#include "tav/lobby/RaidTimeCrunchDialog.h"
#include "tav/ui/CheckBox.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::RoadRig;
using tav::RaidBattleState;
using tav::ServletConstants;

namespace {

constexpr int32_t BOSS_HP = 1500;

json scenario()
{
    return {{"player", {{"mainZoneClearFlags", {1, 1, 1, 1, 1}}, {"playerRank", 12}, {"money", 5000}}},
            {"raid", {{"group", 1}, {"level", 1}, {"hp", BOSS_HP}, {"subHp", {{"221", 0}, {"211", 0}}}, {"waves", false},
                      {"timelimit", 20}}},
            {"rescueRaids", json::array({{{"masterName", "Rin"}, {"group", 1}, {"level", 3}, {"rescueMs", 90000}}})},
            {"friends", json::array({{{"encodedUid", 3101}, {"playerName", "Rin"}, {"lastPlayTime", 1.0e12}, {"followState", 3}},
                                     {{"encodedUid", 3102}, {"playerName", "Kai"}, {"lastPlayTime", 1.1e12}, {"followState", 3}}})}};
}

std::shared_ptr<RaidBattleState> lobbyOnTop(RoadRig& rig, const std::shared_ptr<RaidBattleState>& before = nullptr)
{
    std::shared_ptr<RaidBattleState> lobby;
    rig.battleUntil([&] {
        lobby = std::dynamic_pointer_cast<RaidBattleState>(zokr::Zo::state());
        return lobby && lobby != before && rig.loadingDialogs() == 0;
    }, 20000);
    if (!lobby || lobby == before)
        return nullptr;
    rig.battleFrames(500);
    return lobby;
}

template <class T> std::shared_ptr<T> onTop(RoadRig& rig, uint32_t limitMs = 10000)
{
    return rig.settledOnTop<T>(limitMs, 600);
}

void press(RoadRig& rig, const zokr::ZoEntity& target)
{
    rig.tap(target);
    rig.battleFrames(300);
}

// Whether a state of that class is on top.
template <class T> bool topIs() { return !zokr::Zo::states().empty() && std::dynamic_pointer_cast<T>(zokr::Zo::states().back()); }

// From the result screen's prompt to the lobby: taps where the prompt waits.
std::shared_ptr<RaidBattleState> tapToLobby(RoadRig& rig, const std::shared_ptr<RaidBattleState>& before)
{
    for (int i = 0; i < 20; ++i) {
        if (auto lobby = std::dynamic_pointer_cast<RaidBattleState>(zokr::Zo::state()))
            return lobbyOnTop(rig, before);
        rig.tapAt(568, 320);
        rig.battleFrames(800);
    }
    return lobbyOnTop(rig, before);
}

int32_t bossDamage(const json& finish) { return finish["ints"].at(2).get<int32_t>(); }

} // namespace

TEST(RaidLobbyE2E, TheOwnRaidIsFoughtHelpIsAskedTheRestSkippedAndTheBossDefeated)
{
    RoadRig rig(scenario());
    tav::TimeZoneUtil::setClock(std::shared_ptr<const plat::Clock>(std::shared_ptr<void>(), &rig.clock));
    rig.returningDevice();
    auto title = rig.showTitle();
    rig.toButtons(title);
    title->startButton()->processPush();
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topWorld() && zokr::Zo::state() == rig.topWorld(); }, 20000)) << rig.topName();
    rig.walkDialogs();
    auto world = rig.topWorld();
    press(rig, *world->featureButton(tav::WorldGameState::RAID));
    auto lobby = lobbyOnTop(rig);
    ASSERT_TRUE(lobby) << rig.topName();
    ASSERT_EQ(lobby->raids()->size(), 2u) << "the own raid and Rin's request";
    ASSERT_EQ(lobby->activeInfo()->uniqueKey(), 1);

    // The first battle: a card or two, then the boss is left alone until the time runs out.
    press(rig, *lobby->startButton());
    ASSERT_TRUE(rig.frameUntil([&] { return rig.battle && zokr::Zo::states().front() == rig.battle; }, 20000)) << rig.topName();
    auto battle = rig.battle;
    battle->setRoboImmortal(true, true, false);
    rig.fight([&] { return battle->getSectionGroup(true).getRoboNum() >= 2; }, 8000);
    ASSERT_TRUE(rig.battleUntil([&] { return battle->isBattleFinished(); }, 40000));
    EXPECT_NE(battle->getGameResult(), 1) << "the time ran out before the boss fell";
    ASSERT_TRUE(rig.battleUntil([&] { return !rig.packets(ServletConstants::PACKET_RAIDBATTLE_FINISH).empty(); }, 5000));
    const int32_t firstDamage = bossDamage(rig.packets(ServletConstants::PACKET_RAIDBATTLE_FINISH).at(0));
    EXPECT_GT(firstDamage, 0) << "the boss lost some HP";
    EXPECT_LT(firstDamage, BOSS_HP);

    // The result screen asks the owner whom to call for help: both friends, the latest to play first.
    auto rescue = onTop<tav::RaidBattleRescueDialog>(rig, 60000);
    ASSERT_TRUE(rescue) << rig.topName();
    const auto& rows = rescue->listGroup()->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->getUserProfileData()->encodedUid, 3102);
    for (const auto& row : rows)
        press(rig, *row->tickBox());
    EXPECT_EQ(rescue->counterText(), "2/" + std::to_string(rescue->cap()));
    press(rig, *rescue->runButton());
    auto message = onTop<tav::MessageDialog>(rig);
    ASSERT_TRUE(message) << rig.topName();
    EXPECT_EQ(message->message(), tav::GameSetting::replaceFirst(
                                      tav::GameSetting::replaceFirst(tav::GameSetting::getUIText("raid.rescue.message.multi"), "%1", "Kai"),
                                      "%2", "1"));
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_RAIDBATTLE_REQUEST_RESCUE).at(0)["ints"], json::array({1, 3102, 3101}));
    press(rig, *message->okButton());

    // Back in the lobby the own raid rests; the wait runs down while Rin's request runs out.
    auto second = tapToLobby(rig, lobby);
    ASSERT_TRUE(second) << rig.topName();
    ASSERT_EQ(second->activeInfo()->uniqueKey(), 1);
    EXPECT_TRUE(second->startSkips()) << "the own raid cools down after its battle";
    const int32_t restBefore = second->startButton()->restTime;
    ASSERT_TRUE(rig.battleUntil([&] { return second->raids()->size() == 1; }, 95000)) << "Rin's request runs out";
    EXPECT_LT(second->startButton()->restTime, restBefore) << "part of the rest was waited out";
    EXPECT_TRUE(second->startSkips());
    EXPECT_EQ(second->raidList()->masterItem()->info->uniqueKey(), 1);

    // The rest of the wait is skipped for coins and the second battle starts at once.
    const int32_t money = tav::UserDataWrapper::wrapper.getMoney();
    press(rig, *second->startButton());
    auto crunch = onTop<tav::RaidTimeCrunchDialog>(rig);
    ASSERT_TRUE(crunch) << rig.topName();
    press(rig, *crunch->runButton());
    ASSERT_TRUE(rig.frameUntil([&] { return rig.battle && rig.battle != battle && zokr::Zo::states().front() == rig.battle; }, 20000))
        << rig.topName();
    const auto paid = rig.packets(ServletConstants::PACKET_RAIDBATTLE_EXECUTE_TIMECRUNCH);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_LT(tav::UserDataWrapper::wrapper.getMoney(), money) << "the skip's coins";
    battle = rig.battle;
    battle->setRoboImmortal(true, true, false);
    ASSERT_TRUE(rig.fight([&] { return battle->isBattleFinished(); }, 60000));
    EXPECT_EQ(battle->getGameResult(), 1) << "the boss is defeated";

    auto third = tapToLobby(rig, second);
    ASSERT_TRUE(third) << rig.topName();
    // (The stand-in counts Rin's time in real time, which the manual clock outran: it may list
    // the request again.)
    for (const auto& raid : *third->raids())
        EXPECT_NE(raid->uniqueKey(), 1) << "the defeated raid has left the list";
    EXPECT_FALSE(third->raidList()->masterItem()->info) << "the own slot is empty";
}

TEST(RaidLobbyE2E, AStageWonMakesABossAppearWhoseLobbyAnnouncesTheRankUpThenTheReinforcedRobos)
{
    // One stage's 10 rank points from rank 13.
    RoadRig rig({{"player", {{"mainZoneClearFlags", {1, 1, 1, 1, 1}}, {"playerRank", 12}, {"rankPoint", 695}, {"money", 5000}}},
                 {"raidAppear", {{"group", 1}, {"level", 4}, {"hp", 2000}}}});
    rig.returningDevice();
    auto title = rig.showTitle();
    rig.toButtons(title);
    title->startButton()->processPush();
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topWorld() && zokr::Zo::state() == rig.topWorld(); }, 20000)) << rig.topName();
    rig.walkDialogs();
    // A robo stronger in raids, as the login's extra response names one.
    auto reinforced = std::make_shared<tav::ReinforcedRoboDef>();
    reinforced->roboId = 10;
    reinforced->title = "Brawler week";
    reinforced->descLogin = reinforced->descPlanet = "Brawler is stronger in raids!";
    reinforced->powerRate = 10;
    reinforced->raidOnly = true;
    reinforced->planetId = -1;
    tav::UserDataWrapper::wrapper.setReinforcedRoboList(std::vector<std::shared_ptr<tav::ReinforcedRoboDef>>{reinforced});

    auto battle = rig.startStage(2, 0);
    ASSERT_TRUE(battle) << rig.topName();
    battle->setRoboImmortal(true, true, false);
    ASSERT_TRUE(rig.fight([&] { return battle->isBattleFinished(); }, 300000));
    ASSERT_EQ(battle->getGameResult(), 1);

    // The result screen: the boss appears, the challenge is taken.
    bool appeared = false;
    bool asked = false;
    for (int i = 0; i < 200 && !topIs<RaidBattleState>() && !topIs<tav::PlayerRankUpDialog>(); ++i) {
        appeared = appeared || topIs<tav::AppearRaidBossState>();
        if (auto message = std::dynamic_pointer_cast<tav::MessageDialog>(zokr::Zo::states().back())) {
            asked = asked || message->message() == tav::UiPorts::textSource().getUIText("raid.confirm.message.challenge");
            rig.battleFrames(600);
            rig.tap(*message->okButton());
        } else if (!topIs<tav::AppearRaidBossState>()) {
            rig.tapAt(568, 600);
        }
        rig.battleFrames(500);
    }
    EXPECT_TRUE(appeared) << "the boss's encounter showed";
    EXPECT_TRUE(asked) << "the player was asked to take it on";

    // The lobby: the rank-up of the stage first, then the robos stronger in raids.
    auto rankUp = onTop<tav::PlayerRankUpDialog>(rig, 20000);
    ASSERT_TRUE(rankUp) << rig.topName();
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getPlayerRank(), 13);
    ASSERT_TRUE(topIs<tav::PlayerRankUpDialog>());
    ASSERT_GE(zokr::Zo::states().size(), 2u);
    auto lobby = std::dynamic_pointer_cast<RaidBattleState>(zokr::Zo::states()[zokr::Zo::states().size() - 2]);
    ASSERT_TRUE(lobby) << "over the raid lobby";
    // The rank's premium currency and stamina, as the stage's finish granted them.
    ASSERT_GE(rankUp->lines().size(), 6u);
    EXPECT_EQ(rankUp->lines()[1].text, "5");
    EXPECT_EQ(rankUp->lines()[4].text, "10");
    rig.battleFrames(3000);
    rig.backKey();
    auto notice = onTop<tav::ReinforceInfoDialog>(rig);
    ASSERT_TRUE(notice) << rig.topName();
    EXPECT_EQ(notice->roboIds(), std::vector<int32_t>{10});
    EXPECT_TRUE(tav::DataStorage::getLocalData()->seenRaidReinforceInfo) << "shown once";
    press(rig, *notice->closeButton());
    ASSERT_TRUE(rig.battleUntil([&] { return zokr::Zo::state() == lobby; }, 5000)) << rig.topName();

    // The boss that appeared is the own raid of the list, at its level.
    ASSERT_TRUE(lobby->activeInfo());
    EXPECT_EQ(lobby->activeInfo()->uniqueKey(), 1);
    EXPECT_TRUE(lobby->activeInfo()->isMaster());
    EXPECT_EQ(lobby->activeInfo()->level(), 4);

    // The client holds what the stand-in granted: the premium currency from the finish, the
    // stamina from the raid list the lobby was opened with.
    const auto model = rig.standinPlayer();
    ASSERT_TRUE(model && model->stamina);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getFreeMetal(), model->freeMetal);
    for (int i = 0; i < 100 && tav::UserDataWrapper::wrapper.updateStamina(); ++i) {
    }
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getStaminaData()->currentValue, model->stamina->currentValue);
}
