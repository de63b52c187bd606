// The match lobby as a player reaches it, by pointer on the engine's manual clock against the
// stand-in: the world map's match button opens it with the league the stand-in keeps (its top list
// with ties and the player's own row), a deck is chosen and a match entered, fought by the battle
// core, and its result leads back to the lobby with the points and place the stand-in decided; a
// lost match is retried; the rival who won comes back as the revenge option; a refused entry leads
// back to the world map with no stamina taken.
#include "support/RoadRig.h"

#include "tav/battle/BattleGameState.h"
#include "tav/battle/RetryConfirmDialog.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/result/MatchRewardDialog.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/lobby/LobbyRegistry.h"
#include "tav/lobby/MatchBattleState.h"
#include "tav/lobby/RankingListGroup.h"
#include "tav/ui/CheckBox.h"
#include "tav/ui/DeckSelectButton.h"
#include "tav/ui/DeckSelectDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::RoadRig;
using tav::MatchBattleState;
using tav::ServletConstants;
using zokr::Zo;

namespace {

json scenario(json extra = json::object())
{
    json s{{"player",
            {{"mainZoneClearFlags", {1, 1, 1, 1, 1}},
             {"playerRank", 5},
             {"leaguePoint", 395},
             {"maxLeaguePoint", 395},
             {"stamina", {{"currentValue", 30}, {"maxChargeableValue", 30}, {"nextChargeTimeRest", -1}}}}}};
    s.update(extra);
    return s;
}

struct MatchRoad {
    explicit MatchRoad(const json& s)
        : rig(s)
    {
        rig.loginPlayer();
        // The real lobby in its seat, over the world map rig's stand-in.
        tav::LobbyRegistry::registerStates();
        world = rig.showWorld();
        rig.walkDialogs();
    }
    std::shared_ptr<MatchBattleState> lobby()
    {
        std::shared_ptr<MatchBattleState> top;
        rig.frameUntil([&] {
            top = Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<MatchBattleState>(Zo::states().back());
            return top && top->isLoaded() && Zo::state() == top;
        }, 20000);
        // The match's reinforced robos are announced once per visit from the world map.
        notices = rig.walkDialogs();
        rig.frameUntil([&] { return top && Zo::states().back() == top; });
        rig.runFor(300);
        return top;
    }
    std::shared_ptr<MatchBattleState> openLobby()
    {
        rig.hold(*world->featureButton(tav::WorldGameState::MATCH));
        return lobby();
    }
    // Cards placed by pointer until the recorded side has entered, then the player's robos down:
    // the grid emptied, the defeat offers the retry.
    bool lose(std::shared_ptr<tav::RetryConfirmDialog>& retry)
    {
        auto& battle = *rig.battle;
        return rig.fight([&] {
            retry = std::dynamic_pointer_cast<tav::RetryConfirmDialog>(Zo::states().back());
            if (retry)
                return true;
            if (battle.getGameOverTime() < 0 && battle.getSectionGroup(false).getRoboNum() > 0) {
                tav::SectionGroup& grid = battle.getSectionGroup(true);
                for (size_t i = 0; i < grid.getSize(); ++i)
                    if (tav::RoboSprite* robo = grid.member(i).getRobo())
                        robo->setHp(0);
            }
            return false;
        }, 240000);
    }
    int16_t stamina() const { return tav::UserDataWrapper::wrapper.getStaminaData()->currentValue; }
    // The battle screen current after the start button.
    bool battleStarted()
    {
        return rig.frameUntil([&] { return rig.battle && Zo::states().front() == rig.battle; }, 20000);
    }
    // Taps the result screen until the lobby is back.
    std::shared_ptr<MatchBattleState> throughResult()
    {
        auto result = rig.waitForTop<tav::MatchRewardDialog>();
        if (!result)
            return nullptr;
        for (int i = 0; i < 40 && !std::dynamic_pointer_cast<MatchBattleState>(Zo::states().back()); ++i) {
            rig.tapAt(568, 320);
            rig.runFor(500);
        }
        return lobby();
    }
    RoadRig rig;
    std::shared_ptr<tav::WorldGameState> world;
    std::vector<std::string> notices;
};

} // namespace

TEST(MatchLobbyE2E, AWonMatchFromTheWorldMapReturnsToTheLobbyWithThePointsAndPlaceTheServerDecided)
{
    MatchRoad road(scenario());
    auto lobby = road.openLobby();
    ASSERT_TRUE(lobby) << road.rig.topName();
    auto& user = tav::UserDataWrapper::wrapper;
    // 22 league players with ties, the player's 395 points between the 400s and 360.
    ASSERT_EQ(road.notices.size(), 1u);
    EXPECT_NE(road.notices[0].find("ReinforceInfoDialog"), std::string::npos) << "the match's reinforced robos";
    EXPECT_EQ(lobby->myPoint(), 395);
    EXPECT_EQ(lobby->myPlace(), 8);
    ASSERT_EQ(lobby->rows().size(), 23u);
    EXPECT_EQ(lobby->rows()[7]->uid, tav::UserDataWrapper::data->uid) << "the own row after the three 400s";
    EXPECT_EQ(tav::RankingListGroup::placesOf(lobby->rows()),
              (std::vector<int32_t>{1, 2, 2, 4, 5, 5, 5, 8, 9, 10, 11, 11, 13, 14, 15, 16, 16, 18, 19, 20, 21, 21, 23}));
    EXPECT_EQ(lobby->placeLine(), "8");
    EXPECT_FALSE(lobby->isRevengeMode()) << "no rival yet";
    EXPECT_TRUE(lobby->hasPointReward()) << "the Silver league has point rewards";
    EXPECT_EQ(lobby->shownPointReward(), 500);

    // The deck chooser: deck A of the match decks.
    road.rig.hold(*lobby->deckButton());
    auto decks = road.rig.waitForTop<tav::DeckSelectDialog>();
    ASSERT_TRUE(decks);
    road.rig.hold(*decks->deckButtons()[0]);
    road.rig.hold(*decks->okButton());
    ASSERT_TRUE(road.rig.frameUntil([&] { return Zo::states().back() == lobby; }));

    const int16_t before = road.stamina();
    road.rig.hold(*lobby->startButton());
    ASSERT_TRUE(road.battleStarted()) << road.rig.topName();
    EXPECT_EQ(road.rig.packets(ServletConstants::PACKET_GHOSTBATTLE_ENTER).at(0)["ints"], (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(road.stamina(), before - lobby->price()) << "the match's stamina taken at the entry";
    ASSERT_TRUE(road.rig.entered.ghostData);
    EXPECT_EQ(road.rig.entered.ghostData->playerName, "エンバー") << "the league player nearest in points";
    lobby.reset();

    road.rig.battle->setRoboImmortal(true, true, false);
    ASSERT_TRUE(road.rig.fight([&] { return road.rig.battle->isBattleFinished(); }, 240000));
    EXPECT_EQ(road.rig.battle->getGameResult(), 1);
    auto back = road.throughResult();
    ASSERT_TRUE(back) << road.rig.topName();
    EXPECT_TRUE(road.notices.empty()) << "the notice shows once per visit from the world map";
    EXPECT_EQ(back->myPoint(), 405) << "a win's 10 points";
    EXPECT_EQ(user.getLeaguePoint(), 405);
    EXPECT_EQ(back->myPlace(), 5) << "above the 400s, after the 420";
    EXPECT_EQ(tav::UserDataWrapper::data->leagueSeriesVictories, 1);
}

TEST(MatchLobbyE2E, ALostMatchIsRetriedThenLostAndItsWinnerComesBackAsTheRivalForRevenge)
{
    MatchRoad road(scenario({{"player", {{"mainZoneClearFlags", {1, 1, 1, 1, 1}},
                                         {"leaguePoint", 395},
                                         {"leagueSeriesVictories", 2},
                                         {"maxLeagueSeriesVictories", 2},
                                         {"freeMetal", 100},
                                         {"stamina", {{"currentValue", 30}, {"maxChargeableValue", 30}, {"nextChargeTimeRest", -1}}}}}}));
    auto lobby = road.openLobby();
    ASSERT_TRUE(lobby) << road.rig.topName();
    road.rig.hold(*lobby->startButton());
    ASSERT_TRUE(road.battleStarted()) << road.rig.topName();
    lobby.reset();
    auto battle = road.rig.battle;
    // Lost once: the retry is taken, and the stand-in deals the deck again.
    std::shared_ptr<tav::RetryConfirmDialog> retry;
    ASSERT_TRUE(road.lose(retry));
    road.rig.runFor(600);
    road.rig.hold(*retry->okButton());
    ASSERT_TRUE(road.rig.frameUntil([&] { return !road.rig.packets(ServletConstants::PACKET_RETRY_ZONE).empty(); }));
    ASSERT_TRUE(road.rig.frameUntil([&] { return Zo::states().back() == battle && !battle->isBattleFinished(); }, 20000));
    // Lost again: the retry declined.
    ASSERT_TRUE(road.lose(retry));
    road.rig.runFor(600);
    road.rig.hold(*retry->cancelButton());
    lobby = road.throughResult();
    ASSERT_TRUE(lobby) << road.rig.topName();
    EXPECT_EQ(lobby->myPoint(), 390) << "a loss's 5 points";
    ASSERT_TRUE(lobby->isRevengeMode()) << "the winner is the rival now";

    // The streak broken, the start asks nothing; ticked, the entry asks for revenge.
    road.rig.hold(*lobby->revengeBox());
    EXPECT_TRUE(lobby->revengeChecked());
    EXPECT_EQ(lobby->startButton()->startType, tav::StartZoneButton::TYPE_REVENGE);
    road.rig.hold(*lobby->startButton());
    ASSERT_TRUE(road.battleStarted()) << road.rig.topName();
    EXPECT_EQ(road.rig.packets(ServletConstants::PACKET_GHOSTBATTLE_ENTER).back()["ints"], (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(road.rig.entered.ghostData->playerName, "エンバー") << "the rival's recorded deck";
}

TEST(MatchLobbyE2E, ARefusedEntryShowsTheServersTextAndLeadsToTheWorldMapWithNoStaminaTaken)
{
    MatchRoad road(scenario({{"matchRefusal", "The league is closed for the season."}}));
    auto lobby = road.openLobby();
    ASSERT_TRUE(lobby) << road.rig.topName();
    const int16_t before = road.stamina();
    road.rig.hold(*lobby->startButton());
    auto message = road.rig.waitForTop<tav::MessageDialog>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message(), "The league is closed for the season.");
    road.rig.answerMessage(0);
    ASSERT_TRUE(road.rig.frameUntil([&] { return road.rig.topWorld() && Zo::state() == road.rig.topWorld(); }, 20000))
        << road.rig.topName();
    EXPECT_EQ(road.stamina(), before);
    EXPECT_FALSE(road.rig.battle);
}
