// League matches entered through the battle screen against the stand-in: the recorded deck the
// server answers the match entry with plays against cards placed by pointer; the finish carries
// the player's recording in the order placements, live hand cards, undrawn appearances, as the
// server decodes it; the match result screen shows the league results of the reply up to its
// prompt, and its tap leads to the match lobby with the results applied. A give-up through the pause dialog asks for the lobby 500 ms
// after its reply.
#include "support/ModeScreenRig.h"

#include "tav/battle/GhostBattleLog.h"
#include "tav/battle/RetryConfirmDialog.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/result/MatchRewardDialog.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/arguments/MatchBattleArguments.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::ModeScreenRig;
using tav::ServletConstants;

namespace {

// The recording the finish must carry, read off the screen as the battle ends: the placement at
// its cell, the hand still alive at the cells its robos would take, then the deck never drawn.
struct Expected {
    std::vector<int32_t> robos;
    std::vector<int32_t> positions;

    void take(tav::BattleGameState& screen, int32_t placedRobo, int32_t placedCell)
    {
        robos = {placedRobo};
        positions = {placedCell};
        for (const auto& card : screen.getActiveCards())
            if (card->isCardAlive())
                add(card->createBattleRoboData()->roboId);
        const tav::BattleDeck& deck = screen.getDeck();
        for (int32_t j = deck.roboAppearanceCount; j < int32_t(deck.roboIndices.size()); ++j)
            if (const auto draw = deck.getRobo(j))
                add(draw->robo->roboId);
    }
    void add(int32_t roboId)
    {
        robos.push_back(roboId);
        positions.push_back(tav::GhostBattleLog::getSuitablePosition(roboId));
    }
};

// The first card dragged onto the front row's middle cell; what stands there.
int32_t placeFirst(ModeScreenRig& mode)
{
    const auto first = mode.screen->getActiveCards().at(0);
    const int32_t roboId = first->createBattleRoboData()->roboId;
    mode.drag(*first, mode.cell(true, 1));
    return mode.cell(true, 1).isRoboAvailable() ? roboId : -1;
}

void expectRecording(const json& finish, const Expected& expected)
{
    const json& deck = finish["obj0"]["GhostBattleData"];
    ASSERT_TRUE(deck.is_object()) << finish.dump();
    std::vector<int32_t> robos;
    for (const json& robo : deck["robos"])
        robos.push_back(robo["roboId"]);
    EXPECT_EQ(robos, expected.robos);
    EXPECT_EQ(deck["positions"].get<std::vector<int32_t>>(), expected.positions);
    EXPECT_EQ(deck["energyInterval"], tav::UserDataWrapper::wrapper.getEnergyInterval());
    EXPECT_EQ(deck["playerName"], "") << "the server fills in the name";
    EXPECT_EQ(deck["point"], 0);
}

} // namespace

TEST(GhostBattleArrangerE2E, WonAndLostMatchesSendTheRecordingAndEndInTheMatchResultAndTheLobby)
{
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        ModeScreenRig mode(ModeScreenRig::scenario());
        mode.enterMatch();
        auto& screen = *mode.screen;
        ASSERT_TRUE(screen.isGhostBattle());
        const int32_t placed = placeFirst(mode);
        ASSERT_GE(placed, 0) << "the dragged card stands on the cell it was dropped on";
        ASSERT_TRUE(mode.runUntil([&] { return screen.getSectionGroup(false).getRoboNum() > 0; }, 5000))
            << "the recorded side enters after the first card";

        Expected expected;
        screen.setRoboImmortal(!win, true, false);
        ASSERT_TRUE(mode.runUntil([&] {
            if (screen.getGameOverTime() < 0)
                mode.knockOut(!win);
            else if (expected.robos.empty())
                expected.take(screen, placed, 1);
            return screen.isBattleFinished();
        }, 10000));
        EXPECT_EQ(screen.getGameResult(), win ? 1 : 0);
        if (!win) {
            // A lost match offers the retry; declined, the defeat is sent.
            ASSERT_TRUE(mode.waitPackets(ServletConstants::PACKET_CHECK_RETRY, 1));
            std::shared_ptr<tav::RetryConfirmDialog> retry;
            ASSERT_TRUE(mode.runUntil([&] { return (retry = mode.top<tav::RetryConfirmDialog>()) != nullptr; }, 5000));
            mode.run(400);
            mode.tapButton(*retry->cancelButton());
        }
        ASSERT_TRUE(mode.waitPackets(ServletConstants::PACKET_GHOSTBATTLE_FINISH, 1));
        const json finish = mode.packets(ServletConstants::PACKET_GHOSTBATTLE_FINISH).at(0);
        EXPECT_EQ(finish["ints"], json::array({win ? 1 : 0, 0}));
        expectRecording(finish, expected);
        EXPECT_FALSE(mode.net.dialog->showing()) << "the server took the recording";

        // The match result screen plays up to its prompt: the reply's coins, the league points
        // before and after, the arrow and caption of the outcome, the league's picture; the
        // player's league points wait for its close.
        auto& user = tav::UserDataWrapper::wrapper;
        const int32_t pointsBefore = user.getLeaguePoint();
        const auto result = mode.resultAtPrompt<tav::MatchRewardDialog>();
        ASSERT_TRUE(result) << "the match result screen did not reach its prompt; resource dialogs "
                            << mode.rig.resourceDialogs.size();
        EXPECT_EQ(result->chain().reached(), (std::vector<std::string>{"title", "reward", "money", "pointTitle", "points",
                                                                        "deckExp", "items", "evolution", "finish"}));
        EXPECT_EQ(result->arguments().isWin, win);
        EXPECT_EQ(result->arguments().winChain, 1) << "the chain's absolute value";
        EXPECT_EQ(result->arguments().addMatchPoint, win ? 10 : -5);
        EXPECT_EQ(result->shown("money"), win ? "100" : "20");
        EXPECT_EQ(result->shown("oldPoint"), std::to_string(pointsBefore));
        EXPECT_EQ(result->shown("newPoint"), std::to_string(pointsBefore + (win ? 10 : -5)));
        EXPECT_EQ(result->arrow(), win ? "status_arrow1" : "status_arrow1_blue");
        EXPECT_EQ(result->shown("winChain").has_value(), win) << "a streak only after a victory";
        EXPECT_EQ(result->shown("lose").has_value(), !win);
        EXPECT_TRUE(result->leagueImage()) << "the league's caption picture";
        EXPECT_TRUE(mode.rig.resourceDialogs.empty()) << "every picture of the screen is there";
        EXPECT_EQ(tav::UserDataWrapper::data->leagueSeriesVictories, win ? 1 : -1) << "the chain stored as sent";
        EXPECT_EQ(user.getLeaguePoint(), pointsBefore) << "the screen only shows";
        EXPECT_TRUE(mode.packets(ServletConstants::PACKET_GHOSTBATTLE_INFO).empty()) << "the lobby waits for the close";
        mode.tapScreen();
        ASSERT_TRUE(mode.waitPackets(ServletConstants::PACKET_GHOSTBATTLE_INFO, 1));
        ASSERT_TRUE(mode.runUntil([&] { return mode.seat("MatchBattleState").has_value(); }, 5000));
        const auto lobby = std::any_cast<tav::MatchBattleArguments>(mode.seat("MatchBattleState"));
        ASSERT_TRUE(lobby.ghostBattleInfo);
        EXPECT_EQ(lobby.ghostBattleInfo->myPoint, win ? 10 : 0);
        EXPECT_EQ(lobby.ghostBattleInfo->seriesVictories, win ? 1 : -1);
        EXPECT_EQ(user.getLeaguePoint(), pointsBefore + (win ? 10 : -5)) << "the mode applied the points on the tap";
    }
}

TEST(GhostBattleArrangerE2E, AGiveUpThroughThePauseDialogAsksForTheLobby500msAfterItsReply)
{
    ModeScreenRig mode(ModeScreenRig::scenario());
    mode.enterMatch();
    ASSERT_GE(placeFirst(mode), 0);
    const auto followUp = mode.giveUpTimingFollowUp(ServletConstants::PACKET_GHOSTBATTLE_INFO);
    EXPECT_FALSE(followUp.early);
    EXPECT_GE(followUp.delay, 500);
    const auto finishes = mode.packets(ServletConstants::PACKET_GHOSTBATTLE_FINISH);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["ints"], json::array({-1, 0x1000}));
    EXPECT_TRUE(finishes[0]["obj0"].is_null());
    const auto result = mode.untilSeatSeeing<tav::MatchRewardDialog>("MatchBattleState");
    ASSERT_TRUE(result) << "the lobby";
    EXPECT_FALSE(*result) << "a give-up shows no result";
}
