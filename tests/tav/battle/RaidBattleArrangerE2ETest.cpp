// Raids entered through the battle screen against the stand-in: the boss group at the HP the server
// keeps enters on the first tick after a card placed by pointer; won and lost, the finish tallies
// the boss damage, the robos destroyed and every sub-boss of the group (0 for the one the server
// has at 0 HP), no retry is offered, and the raid result screen's close leads to the raid lobby. A
// give-up through the pause dialog asks for the raid list 500 ms after its reply.
#include "support/ModeScreenRig.h"

#include "tav/battle/RaidBattleArranger.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::ModeScreenRig;
using tav::ServletConstants;

namespace {

json scenario()
{
    return ModeScreenRig::scenario(
        {{"raid", {{"group", 1}, {"level", 1}, {"hp", 3000}, {"subHp", {{"221", 1500}, {"211", 0}}}, {"waves", false}}}});
}

bool enterAndPlaceFirst(ModeScreenRig& mode)
{
    mode.enterRaid();
    mode.drag(*mode.screen->getActiveCards().at(0), mode.cell(true, 1));
    return mode.cell(true, 1).isRoboAvailable();
}

} // namespace

TEST(RaidBattleArrangerE2E, WonAndLostRaidsTallyTheBossGroupAndEndInTheRaidResultAndTheLobby)
{
    struct Case {
        bool win;
        json ints;
    };
    const Case cases[] = {
        // Result, items, boss damage, the two destroyed in the order they went down, no escape
        // enemies, both sub-bosses.
        {true, json::array({1, 0, 3000, 2, 220, 221, 0, 2, 221, 1500, 211, 0})},
        // Nothing was hit: no damage, none destroyed, the sub-bosses still counted.
        {false, json::array({0, 0, 0, 0, 0, 2, 221, 0, 211, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win ? "won" : "lost");
        ModeScreenRig mode(scenario());
        ASSERT_TRUE(enterAndPlaceFirst(mode));
        auto& screen = *mode.screen;
        ASSERT_TRUE(screen.isRaidBattle());
        auto& raid = dynamic_cast<tav::RaidBattleArranger&>(screen.getArranger());
        ASSERT_TRUE(mode.runUntil([&] { return raid.getRaidBossModel() != nullptr; }, 3000))
            << "the boss group enters on the first tick";
        EXPECT_EQ(raid.getRaidBossModel()->hp, 3000) << "the HP the server keeps";
        EXPECT_EQ(screen.getSectionGroup(false).getRoboNum(), 2) << "the sub-boss at 0 HP never enters";

        screen.setRoboImmortal(!c.win, true, false);
        ASSERT_TRUE(mode.runUntil([&] {
            if (screen.getGameOverTime() < 0)
                mode.knockOut(!c.win);
            return screen.isBattleFinished();
        }, 10000));
        EXPECT_EQ(screen.getGameResult(), c.win ? 1 : 0);
        ASSERT_TRUE(mode.waitPackets(ServletConstants::PACKET_RAIDBATTLE_FINISH, 1));
        EXPECT_EQ(mode.packets(ServletConstants::PACKET_RAIDBATTLE_FINISH).at(0)["ints"], c.ints);
        EXPECT_TRUE(mode.packets(ServletConstants::PACKET_CHECK_RETRY).empty()) << "a raid offers no retry";

        ASSERT_TRUE(mode.runUntil([&] { return mode.seat(tav::RaidRewardDialog::CLASS_NAME).has_value(); }, 10000))
            << "the raid result screen";
        const auto result = std::any_cast<tav::RaidRewardDialog::Arguments>(mode.seat(tav::RaidRewardDialog::CLASS_NAME));
        EXPECT_EQ(result.result, c.win ? 1 : 0);
        EXPECT_EQ(result.currentHp, c.win ? 0 : 3000 + 1500) << "the HP left on the boss group";
        ASSERT_TRUE(result.rewardData);
        result.callback();
        ASSERT_TRUE(mode.waitPackets(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST, 1));
        ASSERT_TRUE(mode.runUntil([&] { return mode.seat("RaidBattleState").has_value(); }, 5000));
        const auto lobby = std::any_cast<tav::RaidBattleArguments>(mode.seat("RaidBattleState"));
        EXPECT_EQ(lobby.raidInfos.asList().size(), c.win ? 0u : 1u) << "a defeated raid leaves the list";
        EXPECT_FALSE(mode.net.dialog->showing());
    }
}

TEST(RaidBattleArrangerE2E, AGiveUpThroughThePauseDialogAsksForTheRaidList500msAfterItsReply)
{
    ModeScreenRig mode(scenario());
    ASSERT_TRUE(enterAndPlaceFirst(mode));
    const auto followUp = mode.giveUpTimingFollowUp(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST);
    EXPECT_FALSE(followUp.early);
    EXPECT_GE(followUp.delay, 500);
    const auto finishes = mode.packets(ServletConstants::PACKET_RAIDBATTLE_FINISH);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["ints"], json::array({-1, 0x1000})) << "exactly two ints";
    ASSERT_TRUE(mode.runUntil([&] { return mode.seat("RaidBattleState").has_value(); }, 5000));
    EXPECT_FALSE(mode.seat(tav::RaidRewardDialog::CLASS_NAME).has_value()) << "a give-up shows no result";
}
