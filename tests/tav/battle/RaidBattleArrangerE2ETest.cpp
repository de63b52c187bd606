// Raids entered through the battle screen against the stand-in: the boss group at the HP the server
// keeps enters on the first tick after a card placed by pointer; won and lost, the finish tallies
// the boss damage, the robos destroyed and every sub-boss of the group (0 for the one the server
// has at 0 HP), no retry is offered, and the raid result screen shows the reply up to its prompt,
// whose tap leads to the raid lobby. A give-up through the pause dialog asks for the raid list
// 500 ms after its reply.
#include "support/ModeScreenRig.h"

#include "tav/battle/RaidBattleArranger.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/arguments/RaidBattleArguments.h"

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

        // The raid result screen plays up to its prompt: the boss group's HP drained to what is
        // left, the break stamp when nothing is, the damage, the reply's coins and rank points;
        // the rank points wait for its tap.
        auto& user = tav::UserDataWrapper::wrapper;
        const int32_t rankPointsBefore = user.getRankPoint();
        const auto result = mode.resultAtPrompt<tav::RaidRewardDialog>();
        ASSERT_TRUE(result) << "the raid result screen did not reach its prompt; resource dialogs "
                            << mode.rig.resourceDialogs.size();
        EXPECT_EQ(result->chain().reached(),
                  (std::vector<std::string>{"drain", "defeatLogo", "damage", "reward", "money", "rankPoint", "deckExp",
                                            "items", "evolution", "follow", "rescue", "finish"}));
        EXPECT_EQ(result->arguments().result, c.win ? 1 : 0);
        EXPECT_EQ(result->arguments().currentHp, c.win ? 0 : 3000 + 1500) << "the HP left on the boss group";
        EXPECT_EQ(result->currentHp(), c.win ? 0 : 4500);
        EXPECT_EQ(result->shown("damage"), c.win ? "4,500" : "0");
        EXPECT_EQ(result->breakStamp() != nullptr, c.win) << "the stamp only when nothing is left";
        EXPECT_EQ(result->shown("money"), c.win ? "200" : "50");
        EXPECT_EQ(result->shown("rankPoint"), c.win ? "5" : "1");
        EXPECT_TRUE(mode.rig.resourceDialogs.empty()) << "every picture of the screen is there";
        EXPECT_EQ(user.getRankPoint(), rankPointsBefore) << "the screen only shows";
        EXPECT_TRUE(mode.packets(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST).empty()) << "the lobby waits for the tap";
        mode.tapScreen();
        ASSERT_TRUE(mode.waitPackets(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST, 1));
        ASSERT_TRUE(mode.runUntil([&] { return mode.seat("RaidBattleState").has_value(); }, 5000));
        const auto lobby = std::any_cast<tav::RaidBattleArguments>(mode.seat("RaidBattleState"));
        EXPECT_EQ(lobby.raidInfos.asList().size(), c.win ? 0u : 1u) << "a defeated raid leaves the list";
        EXPECT_FALSE(mode.net.dialog->showing());
        EXPECT_EQ(user.getRankPoint(), rankPointsBefore + (c.win ? 5 : 1)) << "the mode applied the points on the tap";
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
    const auto result = mode.untilSeatSeeing<tav::RaidRewardDialog>("RaidBattleState");
    ASSERT_TRUE(result) << "the lobby";
    EXPECT_FALSE(*result) << "a give-up shows no result";
}
