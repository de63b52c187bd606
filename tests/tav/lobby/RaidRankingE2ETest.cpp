// The raid lobby's dialogs of rankings and prizes played through by pointer on the manual clock
// against the stand-in: the ranking screen with the player seventh in the first event's damage
// ranking, its kinds and the second event, the rank prize table scrolled to the player's bracket,
// then the appearance list and both prize tables of the raids. The back key closes none of them;
// their close buttons do, one after the other.
#include "support/RoadRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/lobby/RaidAppearanceDialog.h"
#include "tav/lobby/RaidBattleState.h"
#include "tav/lobby/RaidDefeatRewardDialog.h"
#include "tav/lobby/RaidList.h"
#include "tav/lobby/RaidListItem.h"
#include "tav/lobby/RaidRandomRewardDialog.h"
#include "tav/lobby/RaidRankingDialog.h"
#include "tav/lobby/RaidRankingRewardDialog.h"
#include "tav/lobby/RankingListItem.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/TextButton.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::RoadRig;
using tav::RaidBattleState;
using tav::ServletConstants;

namespace {

// Between the sixth (65,216) and the seventh (64,770) pilot of the stand-in's first ranking.
constexpr int32_t OWN_POINTS = 65000;

json scenario()
{
    return {{"player", {{"mainZoneClearFlags", {1, 1, 1, 1, 1}}, {"playerRank", 12}, {"money", 5000}}},
            {"raid", {{"group", 1}, {"level", 25}, {"hp", 3000}}},
            {"rescueRaids", json::array({{{"masterName", "Rin"}, {"group", 1}, {"level", 3}}})},
            {"raidRankings", json::array({{{"event", 1}, {"ranking", 1}, {"point", OWN_POINTS}}})}};
}

template <class T> std::shared_ptr<T> onTop(RoadRig& rig, uint32_t limitMs = 10000)
{
    return rig.settledOnTop<T>(limitMs, 1500);
}

void press(RoadRig& rig, const zokr::ZoEntity& target)
{
    rig.tap(target);
    rig.battleFrames(400);
}

// The back key leaves the dialog open; its close button takes it off and shows what was below.
template <class Dialog> void closeByItsButton(RoadRig& rig, const std::shared_ptr<Dialog>& dialog, const zokr::ZoEntity& below)
{
    rig.backKey();
    rig.battleFrames(400);
    EXPECT_EQ(zokr::Zo::state(), dialog) << "the back key is not bound";
    press(rig, *dialog->closeButton());
    EXPECT_EQ(zokr::Zo::state().get(), &below);
}

} // namespace

TEST(RaidRankingE2E, TheRankingsTheirPrizesTheAppearanceListAndThePrizeTablesOneAfterTheOther)
{
    RoadRig rig(scenario());
    rig.returningDevice();
    auto title = rig.showTitle();
    rig.toButtons(title);
    title->startButton()->processPush();
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topWorld() && zokr::Zo::state() == rig.topWorld(); }, 20000)) << rig.topName();
    rig.walkDialogs();
    press(rig, *rig.topWorld()->featureButton(tav::WorldGameState::RAID));
    auto lobby = onTop<RaidBattleState>(rig, 20000);
    ASSERT_TRUE(lobby) << rig.topName();
    ASSERT_TRUE(lobby->existsActiveRaidRanking()) << "the stand-in keeps raid rankings";

    press(rig, *lobby->rankingButton());
    auto ranking = onTop<tav::RaidRankingDialog>(rig);
    ASSERT_TRUE(ranking) << rig.topName();
    ASSERT_EQ(rig.packets(ServletConstants::PACKET_RAIDBATTLE_RANKING_GET).size(), 1u);
    const auto& events = ranking->listGroup()->rows();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->raidRankingDataWrapper->name(), "コロッサス襲来") << "the server words the event in the player's language";
    const auto& panel = ranking->rankingPanel();
    const auto& tabs = panel->rankingKindGroup()->buttonList();
    ASSERT_EQ(panel->rankingKindGroup()->shownCount(), 2u);
    EXPECT_EQ(panel->shownTexts().at(1), tav::GameSetting::getUIText("match.label.rank") + " 7");
    EXPECT_EQ(panel->shownTexts().at(2), tav::GameSetting::getUIText("raid.ranking.1") + " 65,000");
    const auto& list = panel->rankingList();
    ASSERT_EQ(list->shownCount(), 11u) << "the ten top rows and the player's";
    EXPECT_TRUE(list->rankingItemList()[6]->drawnNameColor() == tav::RankingListItem::OWN_NAME_COLOR) << "the own row seventh";
    EXPECT_EQ(list->rankingItemList()[6]->drawnPlace(), 7);

    // The second kind: no points there yet, but a prize table.
    press(rig, *tabs[1]);
    ASSERT_TRUE(rig.battleUntil([&] { return !panel->switching(); }, 5000));
    EXPECT_EQ(panel->shownRankingId(), 2);
    EXPECT_EQ(panel->shownTexts().back(), tav::GameSetting::getUIText("match.label.not_played"));
    EXPECT_EQ(list->shownCount(), 10u);
    EXPECT_TRUE(panel->rankingButton()->mouseAccessible());

    // The second event: three kinds, the first selected; the rescues have no prize table.
    press(rig, *events[1]->item());
    ASSERT_TRUE(rig.battleUntil([&] { return !panel->switching(); }, 5000));
    EXPECT_EQ(ranking->listGroup()->selected(), 1);
    ASSERT_EQ(panel->rankingKindGroup()->shownCount(), 3u);
    EXPECT_TRUE(tabs[0]->selected());
    EXPECT_EQ(panel->shownRankingId(), 1);
    press(rig, *tabs[2]);
    ASSERT_TRUE(rig.battleUntil([&] { return !panel->switching(); }, 5000));
    EXPECT_EQ(panel->shownRankingId(), 3);
    EXPECT_FALSE(panel->rankingButton()->mouseAccessible());

    // Back to the first event, whose prize table opens on the player's bracket, 4 to 10.
    press(rig, *events[0]->item());
    ASSERT_TRUE(rig.battleUntil([&] { return !panel->switching(); }, 5000));
    EXPECT_EQ(panel->shownRankingId(), 1);
    press(rig, *panel->rankingButton());
    auto prizes = onTop<tav::RaidRankingRewardDialog>(rig);
    ASSERT_TRUE(prizes) << rig.topName();
    ASSERT_TRUE(rig.battleUntil([&] { return prizes->focused(); }, 5000));
    const auto& brackets = prizes->listGroup()->rows();
    ASSERT_EQ(brackets.size(), 5u) << "nothing is won from place 101";
    EXPECT_EQ(brackets[2]->higher, 4);
    EXPECT_EQ(brackets[2]->lower, 10);
    EXPECT_EQ(prizes->listGroup()->offset(), -145 * 2) << "the bracket of place 7";
    // Scrolled as far toward it as the list's end allows.
    const double top = brackets[2]->globalY() - prizes->listGroup()->globalY();
    EXPECT_GT(top, 0);
    EXPECT_NEAR(brackets.back()->globalY() + tav::RaidRankingRewardItem::HEIGHT - prizes->listGroup()->globalY(),
                prizes->listGroup()->height, 4);
    closeByItsButton(rig, prizes, *ranking);
    closeByItsButton(rig, ranking, *lobby);

    // The bosses that can appear, and the own raid's defeat prizes.
    press(rig, *lobby->appearanceButton());
    auto appearance = onTop<tav::RaidAppearanceDialog>(rig);
    ASSERT_TRUE(appearance) << rig.topName();
    EXPECT_FALSE(appearance->listGroup()->rows().empty());
    closeByItsButton(rig, appearance, *lobby);
    ASSERT_TRUE(RaidBattleState::shown(lobby->defeatPrizeButton()));
    press(rig, *lobby->defeatPrizeButton());
    auto defeat = onTop<tav::RaidDefeatRewardDialog>(rig);
    ASSERT_TRUE(defeat) << rig.topName();
    ASSERT_TRUE(rig.battleUntil([&] { return defeat->focused(); }, 5000));
    closeByItsButton(rig, defeat, *lobby);

    // Rin's request: what a helper may win at random.
    const auto& requests = lobby->raidList()->rescueList()->items();
    ASSERT_FALSE(requests.empty());
    press(rig, *requests[0]->canvas());
    ASSERT_TRUE(RaidBattleState::shown(lobby->rescuePrizeButton()));
    press(rig, *lobby->rescuePrizeButton());
    auto random = onTop<tav::RaidRandomRewardDialog>(rig);
    ASSERT_TRUE(random) << rig.topName();
    closeByItsButton(rig, random, *lobby);
}
