// The battle screen's running numbers and its placement rules, on the rig without a server: the
// clock's read-outs and rank colours, energy accrual across long frames, the stage's wave timing
// and hurry-up, and the rules of choosing, combining, placing and replacing.
#include "support/BattleScreenRig.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/SingleBattleArranger.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/CampaignClearRankParam.h"
#include "tav/data/compati/GameDef.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::BattleScreenRig;
using strelltest::TimedBattleDemo;
using tav::BattleGameState;
using tav::RoboCardSprite;
using tav::SectionSprite;

namespace {

// A campaign battle of zone 1 with the hand resting in its slots. Zone 1's lesson, which blocks
// cards and keeps enemies alive while it teaches, is left out: the tutorial's own test plays it.
std::shared_ptr<BattleGameState> ready(BattleScreenRig& rig, const std::vector<int32_t>& robos, int32_t zone = 1)
{
    // This and the lesson switch are settings outside the screen, so they are put in place before
    // the screen is made.
    TimedBattleDemo::playMs = 100;
    BattleScreenRig::leaveLessonOut(zone);
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(zone, 0, BattleScreenRig::deck(robos)));
    // A null result means the load failed; the tests assert on it before they touch the screen.
    if (!rig.load(*screen))
        return nullptr;
    rig.show(screen);
    // Three seconds for the cards to come to rest in their slots. No card has been sent yet, so
    // the waves have not begun.
    rig.runFor(3000);
    return screen;
}

// Joins the three parts of a read-out, so that a case can be written as the one string the player
// sees.
std::string clockOf(const BattleGameState::ClockText& text)
{
    return text[0] + text[1] + text[2];
}

} // namespace

// Counting up, a started hundredth counts as a whole one: 61001 ms is 6100.1 hundredths, becomes
// 6101 and reads 01:01.01, and 59999 ms carries over into the next minute as 01:00.00. Counting
// down, minutes past 99 take a third digit and do not turn into hours. The second half checks the
// colours against the limits of three ranks.
TEST(BattleFlow, TheClockReadsItsRestAndItsTimeInHundredths)
{
    struct Case {
        bool countUp;
        int32_t ms;
        const char* shown;
    };
    const Case cases[] = {
        // A 60 s limit: its first tick 500 ms in, time is up at .00.
        {false, 60 * 1000 - 500, "00:59.50"},
        {false, 0, "00:00.00"},
        {false, 125 * 60 * 1000, "125:00.00"},
        {true, 5995, "00:06.00"},
        {true, 59999, "01:00.00"},
        {true, 61001, "01:01.01"},
        {true, 0, "00:00.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clockOf(c.countUp ? BattleGameState::clockTextCountUp(c.ms) : BattleGameState::clockTextCountDown(c.ms)),
                  c.shown)
            << c.ms;

    BattleScreenRig rig;
    TimedBattleDemo::hold = true;
    // Changes the shared zone table, so it has to come before the screen is made from that
    // campaign.
    auto campaign = tav::GameSetting::def->zoneTable.find(1)->get()->campaign(0);
    campaign->ranks.emplace();
    // The limits are in seconds while the colour is asked for in milliseconds. The rank with limit
    // 0 has no limit and takes every time the others refuse.
    for (auto [id, limit] : {std::pair{0, 30}, {1, 60}, {2, 0}}) {
        auto rank = std::make_shared<tav::CampaignClearRankParam>();
        rank->id = id;
        rank->timelimit = limit;
        campaign->ranks->push_back(rank);
    }
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({10})));
    // A limit belongs to its own rank: 30000 ms still has the colour of the 30 s rank, and 30001
    // ms has that of the next. Each limit is tested on both sides for this reason.
    const std::pair<int32_t, uint32_t> colours[] = {
        {0, 0xFFFFFFFF}, {30000, 0xFFFFFFFF}, {30001, 0xFFCED6DA}, {60000, 0xFFCED6DA}, {60001, 0xFFAAAEB2}};
    for (auto [ms, colour] : colours)
        EXPECT_EQ(screen->getCountTimeColor(ms), colour) << ms;
}

TEST(BattleFlow, BattlesMadeWithoutASeedTakeTheStreamSetForThemInOrder)
{
    BattleScreenRig rig;
    const auto args = BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({10, 11, 20}));
    BattleGameState::seedUnseededBattles(7);
    // The seed is taken as the battle is made, so the two are kept in separate statements. Inside
    // one expression the order of making them would not be fixed, and first and second could
    // change places.
    const uint64_t first = BattleGameState(args).seed();
    const uint64_t second = BattleGameState(args).seed();
    EXPECT_NE(first, second);
    EXPECT_EQ(BattleGameState(args, 5).seed(), 5u) << "a given seed is kept";
    // A new run from the same start fights the same battles.
    BattleGameState::seedUnseededBattles(7);
    EXPECT_EQ(BattleGameState(args).seed(), first);
    EXPECT_EQ(BattleGameState(args).seed(), second);
    BattleGameState::seedUnseededBattles(8);
    EXPECT_NE(BattleGameState(args).seed(), first);
    // Without a start value the set stream ends. From here on the seeds cannot be foretold, so the
    // test can only ask that two of them differ.
    BattleGameState::seedUnseededBattles(std::nullopt);
    EXPECT_NE(BattleGameState(args).seed(), BattleGameState(args).seed()) << "the device's source again";
}

// Follows one long frame through the accumulator. With 450 ms carried, 1600 more make 2050: four
// points are paid out and 50 ms stay for the next frame. Paying one point per frame, or dropping
// the rest, would make energy depend on the frame rate.
TEST(BattleFlow, EnergyGrowsAPointPerIntervalAndCarriesTheRestOfALongFrame)
{
    BattleScreenRig rig;
    BattleScreenRig::setUpgradeValue(1, 200);
    // Two points a second: one every 500 ms.
    BattleScreenRig::setUpgradeValue(2, 2);
    auto screen = ready(rig, {10, 11, 20});
    ASSERT_TRUE(screen);
    // The first robo starts the battle's clock, which the start time shows by no longer being
    // negative.
    screen->sendFirstRobo();
    ASSERT_GE(screen->getStartTime(), 0);
    // A short frame first, so that the values read below come from a running battle and the long
    // frame is the only thing between the two readings.
    rig.frame(1);
    const int32_t before = screen->getEnergy();
    const uint32_t carried = screen->getEnergyAccumTime();
    rig.frame(1600);
    EXPECT_EQ(screen->getEnergy(), before + int32_t((carried + 1600) / 500));
    EXPECT_EQ(screen->getEnergyAccumTime(), (carried + 1600) % 500);
}

// Walks through a stage of two waves. The first comes on its timer and the second is called early
// by an emptied grid; once no wave is left, the hurry-up time is set. Wave times are counted from
// the stage's ticks, not from the frame that happens to show the wave.
TEST(BattleFlow, WavesComeOnTheirIntervalsAnEmptiedGridBringsTheNextAtOnceAndHurryUpFollows)
{
    BattleScreenRig rig;
    auto screen = ready(rig, {30, 10, 11});
    ASSERT_TRUE(screen);
    auto& stage = dynamic_cast<tav::SingleBattleArranger&>(screen->getArranger());
    EXPECT_EQ(stage.getNextUpdateTime(), -1) << "no tick before the first card";
    screen->setRoboImmortal(true, true, false);
    screen->sendFirstRobo();
    const int32_t first = screen->now();
    // Zone 1's first wave comes 3 s after the first card, with the first tick.
    EXPECT_EQ(stage.getNextWaveTime(), first + 3000);
    EXPECT_EQ(stage.getNextUpdateTime(), first + 3000);
    // Stops 20 ms short of the wave and then goes 20 ms beyond it, in steps of 10 ms, so a wave
    // that is early or late by more than that fails.
    rig.runFor(2980, 10);
    EXPECT_EQ(screen->getWave(), 0);
    rig.runFor(40, 10);
    EXPECT_EQ(screen->getWave(), 1);
    EXPECT_FALSE(screen->isInFinalWave());
    // Ticks come a second apart, so the one that brought the wave lies 1000 ms before the next one
    // due. Reading the clock instead would add the frames that have passed since.
    const int32_t spawned = stage.getNextUpdateTime() - 1000;
    EXPECT_EQ(stage.getNextWaveTime(), spawned + 10000) << "the second wave 10 s later";
    EXPECT_EQ(screen->getSectionGroup(false).getRoboNum(), 1);

    // Emptying the grid early brings the second wave at the next tick.
    tav::SectionGroup& enemy = screen->getSectionGroup(false);
    // Setting the health to zero empties the grid without a fight, whose length would depend on
    // the robos.
    for (size_t i = 0; i < enemy.getSize(); ++i)
        if (auto* robo = enemy.member(i).getRobo())
            robo->setHp(0);
    // At most 400 frames of 10 ms, four seconds, so the wave cannot have come by its own timer,
    // which needs ten.
    for (int i = 0; i < 400 && screen->getWave() < 2; ++i)
        rig.frame(10);
    ASSERT_EQ(screen->getWave(), 2);
    EXPECT_LT(screen->now() - spawned, 10000);
    EXPECT_TRUE(screen->isInFinalWave());
    EXPECT_TRUE(screen->finalWaveBanner()) << "two waves: the final one is announced";
    const int32_t second = stage.getNextUpdateTime() - 1000;
    // The hurry-up is counted from the tick of the last wave, 42 s on, and the -1 below says that
    // no further wave is due.
    EXPECT_EQ(stage.getHurryUpTime(), second + 42000);
    EXPECT_EQ(stage.getNextWaveTime(), -1);
}

// Zone 11 is played with its campaign switched to random waves before the screen is made. The wait
// for the first wave is then one second instead of the three seen in zone 1. With a single wave
// the hurry-up time stays 0, which here means it was not set.
TEST(BattleFlow, AOneWaveStageNeverHurriesUpAndARandomOrderStartsAfterOneSecond)
{
    BattleScreenRig rig;
    auto campaign = tav::GameSetting::def->zoneTable.find(11)->get()->campaign(0);
    campaign->randomWaveEnabled = true;
    auto screen = ready(rig, {10, 11}, 11);
    ASSERT_TRUE(screen);
    auto& stage = dynamic_cast<tav::SingleBattleArranger&>(screen->getArranger());
    screen->setRoboImmortal(true, true, false);
    screen->sendFirstRobo();
    EXPECT_EQ(stage.getNextWaveTime(), screen->now() + 1000);
    rig.runFor(1100, 10);
    EXPECT_EQ(screen->getWave(), 1);
    EXPECT_EQ(stage.getHurryUpTime(), 0);
    EXPECT_FALSE(screen->finalWaveBanner()) << "one wave is no final wave to announce";
}

TEST(BattleFlow, ACardCostingExactlyTheEnergyMarksItsCellsAndIsPlacedOnTheSecondTap)
{
    BattleScreenRig rig;
    auto screen = ready(rig, {10, 11, 20});
    ASSERT_TRUE(screen);
    auto card = screen->getActiveCards().at(1);
    // Adds the difference, which may be negative, so the energy equals the cost whatever the hand
    // and the starting energy are. One point less would test a card that cannot be paid for.
    screen->addEnergy(card->getCost() - screen->getEnergy());
    ASSERT_EQ(screen->getEnergy(), card->getCost());
    screen->cardPressedCallback(*card, 0, 0);
    EXPECT_EQ(screen->getSelectedCard(), card);
    // Nine bits moved up by nine: in these masks the player's cells take bits 9 to 17, one for
    // each cell.
    EXPECT_EQ(screen->placeMarks(), 0x1FFu << 9) << "every free player cell takes a small robo";
    SectionSprite& cell = *screen->getSectionByIndex(true, 4);
    // The first tap only chooses the cell. The second one on the same cell places the robo and
    // takes its cost, which leaves exactly 0.
    screen->sectionPressedCallback(cell, 0, 0);
    EXPECT_FALSE(cell.isRoboAvailable());
    EXPECT_EQ(screen->getSelectedSection(), &cell);
    screen->sectionPressedCallback(cell, 0, 0);
    EXPECT_TRUE(cell.isRoboAvailable());
    EXPECT_EQ(screen->getEnergy(), 0);
    EXPECT_FALSE(screen->getSelectedCard());
    // An enemy cell takes no card.
    auto next = screen->getActiveCards().at(0);
    // Pays for the card in advance, so that a lack of energy cannot be the reason why the enemy
    // cell stays empty. The cell is tapped twice because it is the second tap that places.
    screen->addEnergy(next->getCost());
    screen->cardPressedCallback(*next, 0, 0);
    screen->sectionPressedCallback(*screen->getSectionByIndex(false, 0), 0, 0);
    screen->sectionPressedCallback(*screen->getSectionByIndex(false, 0), 0, 0);
    EXPECT_FALSE(screen->getSectionByIndex(false, 0)->isRoboAvailable());
}

// A tap on a card of the same owned robo marks it as partner, and a second tap combines them. The
// tapped partner stays and takes in the chosen card, so the hand goes from four to three. A card
// of another robo, or one tapped while a cell is chosen, simply becomes the chosen card.
TEST(BattleFlow, ASecondCardOfTheSameRoboIsMarkedAsPartnerAndATapOnItCombines)
{
    BattleScreenRig rig;
    BattleScreenRig::setUpgradeValue(4, 5);
    // Slots 0, 2 and 3 hold the same owned robo 11; slot 1 another robo.
    auto screen = ready(rig, {11, 20, 11, 11});
    ASSERT_TRUE(screen);
    // A copy of the list, so hand[2] and hand[3] go on naming the same cards after the combine has
    // taken one away and the slots have changed.
    const auto hand = screen->getActiveCards();
    ASSERT_EQ(hand.size(), 4u);
    screen->cardPressedCallback(*hand[0], 0, 0);
    screen->cardPressedCallback(*hand[1], 0, 0);
    EXPECT_EQ(screen->getSelectedCard(), hand[1]) << "another robo is chosen instead";
    EXPECT_FALSE(screen->getSelectedCombineCard());
    screen->cardPressedCallback(*hand[0], 0, 0);
    screen->cardPressedCallback(*hand[2], 0, 0);
    EXPECT_EQ(screen->getSelectedCard(), hand[0]);
    EXPECT_EQ(screen->getSelectedCombineCard(), hand[2]) << "the same owned robo is marked";
    screen->cardPressedCallback(*hand[2], 0, 0);
    EXPECT_EQ(screen->getSelectedCard(), hand[2]) << "the partner absorbed the chosen card";
    EXPECT_EQ(hand[2]->getNumCombines(), 1);
    EXPECT_EQ(screen->getActiveCards().size(), 3u);

    // With a cell chosen, a card of the same robo is chosen instead of marked.
    rig.runFor(1000);
    screen->unselectAll();
    screen->cardPressedCallback(*hand[3], 0, 0);
    screen->sectionPressedCallback(*screen->getSectionByIndex(true, 0), 0, 0);
    screen->cardPressedCallback(*hand[2], 0, 0);
    EXPECT_EQ(screen->getSelectedCard(), hand[2]);
    EXPECT_FALSE(screen->getSelectedCombineCard());
}

TEST(BattleFlow, ALargeRoboMarksTheCellsInFrontAndBehindAndReplaceModeSwapsOnlyWhereRobosMayStand)
{
    BattleScreenRig rig;
    BattleScreenRig::setUpgradeValue(1, 200);
    auto screen = ready(rig, {30, 10, 11});
    ASSERT_TRUE(screen);
    screen->addEnergy(100);
    auto large = screen->getActiveCards().at(0);
    ASSERT_EQ(large->getRoboSize(), 1);
    screen->cardPressedCallback(*large, 0, 0);
    // Cells are numbered in threes, so 3 * 1 + 1 = 4 is the middle one. It has a neighbour in
    // front and one behind, which a large robo needs.
    SectionSprite& middle = *screen->getSectionByIndex(true, 3 * 1 + 1);
    screen->sectionPressedCallback(middle, 0, 0);
    const uint32_t expected = BattleGameState::markBit(middle) | BattleGameState::markBit(*middle.getFront())
                            | BattleGameState::markBit(*middle.getRear());
    EXPECT_EQ(screen->selectMarks(), expected);
    screen->sectionPressedCallback(middle, 0, 0);
    ASSERT_TRUE(middle.isRoboAvailable());

    rig.runFor(500);
    // The large card has left the hand, so slot 0 now holds the next card of the deck.
    auto small = screen->getActiveCards().at(0);
    screen->cardPressedCallback(*small, 0, 0);
    // Cell 2 lies beside the three cells the large robo covers, so the small one can stand there.
    SectionSprite& corner = *screen->getSectionByIndex(true, 2);
    screen->sectionPressedCallback(corner, 0, 0);
    screen->sectionPressedCallback(corner, 0, 0);
    ASSERT_TRUE(corner.isRoboAvailable());
    rig.runFor(2000);

    // The count before the swap; the checks below compare with it, so the item must be charged for
    // a finished swap only and not for starting or cancelling one.
    const int32_t used = screen->getArranger().getUsedBattleItemNum(BattleGameState::ITEM_REPLACE);
    screen->useBattleItem(BattleGameState::ITEM_REPLACE);
    EXPECT_EQ(screen->getReplaceMode(), BattleGameState::REPLACEMODE_SOURCE);
    EXPECT_NE(screen->fingerMarks() & BattleGameState::markBit(corner), 0u);
    // An enemy cell cancels without using the item.
    screen->sectionPressedCallback(corner, 0, 0);
    EXPECT_EQ(screen->getReplaceMode(), BattleGameState::REPLACEMODE_DESTINATION);
    screen->sectionPressedCallback(*screen->getSectionByIndex(false, 0), 0, 0);
    EXPECT_EQ(screen->getReplaceMode(), BattleGameState::REPLACEMODE_NONE);
    EXPECT_EQ(screen->getArranger().getUsedBattleItemNum(BattleGameState::ITEM_REPLACE), used);
    // A free cell of the player's grid takes the small robo: one use.
    screen->useBattleItem(BattleGameState::ITEM_REPLACE);
    screen->sectionPressedCallback(corner, 0, 0);
    // Cell 8 is off the large robo's cells as well and still empty, so it can receive the small
    // robo.
    SectionSprite& free = *screen->getSectionByIndex(true, 8);
    ASSERT_FALSE(free.isRoboAvailable());
    screen->sectionPressedCallback(free, 0, 0);
    EXPECT_EQ(screen->getReplaceMode(), BattleGameState::REPLACEMODE_NONE);
    EXPECT_EQ(screen->getArranger().getUsedBattleItemNum(BattleGameState::ITEM_REPLACE), used + 1);
    EXPECT_TRUE(free.isRoboAvailable());
    EXPECT_FALSE(corner.isRoboAvailable());
}
