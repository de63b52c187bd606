/*
 * Checks the helpers that turn battle results into the texts and numbers of the result screens.
 * Most cases walk a table of inputs and expected outputs through direct static calls. The match
 * notes and prize types look their wording up by key, so those two cases make a ShowRig and
 * register the texts first.
 */
#include "support/ShowRig.h"

#include "tav/battle/result/ResultFormats.h"
#include "tav/data/compati/LeagueWinsRewardDef.h"

#include <gtest/gtest.h>

#include <map>

using tav::ResultFormats;

TEST(ResultFormatsTest, ClearTimeRoundsTheHundredthsUpAndCarries)
{
    // Any part of a hundredth counts as a whole one: 65432 ms is 1 min 5 s and 432 ms, and 43.2
    // hundredths become 44. 5995 ms gives 99.5, rounded up to 100, which carries into the seconds
    // as 06.00. Negative times read as zero.
    const std::vector<std::pair<int32_t, std::string>> cases{
        {65432, "01:05.44"},
        {3000, "00:03.00"},
        {5001, "00:05.01"},
        {5995, "00:06.00"},
        {59999, "01:00.00"},
        {0, "00:00.00"},
        {-5, "00:00.00"},
        {600000, "10:00.00"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(ResultFormats::clearTime(ms), text) << ms;
    // The limit is given in seconds, not milliseconds: 125 is 2 min 5 s.
    EXPECT_EQ(ResultFormats::timeLimit(125), "02 : 05 . 00");
}

TEST(ResultFormatsTest, MultiplierCutsTheHundredths)
{
    // 119 tells cutting from rounding: it gives x1.1, where rounding would give x1.2.
    const std::vector<std::pair<int32_t, std::string>> cases{
        {125, "x1.2"},
        {205, "x2.0"},
        {150, "x1.5"},
        {250, "x2.5"},
        {105, "x1.0"},
        {200, "x2.0"},
        {119, "x1.1"},
    };
    for (const auto& [percent, text] : cases)
        EXPECT_EQ(ResultFormats::multiplier(percent), text) << percent;
}

TEST(ResultFormatsTest, AGaugeEndingOnTheCapCountsOneWrapFewer)
{
    struct Case {
        int32_t from, to, cap, wraps;
    };
    // The count is to - from, less one when a moving gauge stops on the cap: 7 to 10 gives 3 - 1 =
    // 2, but 7 to 9 would lose nothing. A gauge that starts on the cap stays at 0 and does not
    // fall to -1.
    for (const Case& c :
        std::vector<Case>{{3, 3, 10, 0}, {3, 5, 10, 2}, {9, 10, 10, 0}, {7, 10, 10, 2}, {10, 10, 10, 0}})
        EXPECT_EQ(ResultFormats::wrapsBetween(c.from, c.to, c.cap), c.wraps) << c.from << "->" << c.to;
}

TEST(ResultFormatsTest, HintNumbersCoverOneToTheCountEvenly)
{
    // A count of 0 still gives hint 1, so the result is a usable number even without hints.
    EXPECT_EQ(ResultFormats::hintNumber(0, 0.99), 1);
    EXPECT_EQ(ResultFormats::hintNumber(1, 0.99), 1);
    std::map<int32_t, int> seen;
    // The fraction is scaled by the count and cut, then one is added: 0.99 * 5 = 4.95 gives 5, and
    // 0.19 * 5 = 0.95 gives 1.
    for (int i = 0; i < 100; ++i)
        ++seen[ResultFormats::hintNumber(5, i / 100.0)];
    EXPECT_EQ(seen, (std::map<int32_t, int>{{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}}));
}

TEST(ResultFormatsTest, PlaceholdersAreReplacedOnceAndValuesStayAsTheyAre)
{
    EXPECT_EQ(ResultFormats::fill("%1 follows you %1", "A %2"), "A %2 follows you %1");
    // A placeholder that arrives inside a value is plain text: the %2 in "boss %2" is not filled
    // with 7.
    EXPECT_EQ(ResultFormats::fill("%2 of %1", "boss %2", std::string("7")), "7 of boss %2");
    EXPECT_EQ(ResultFormats::fill("none", "x"), "none");
}

TEST(ResultFormatsTest, RepliesLeadWithTheirCode)
{
    using tav::Value;
    EXPECT_EQ(ResultFormats::replyCode(Value::list({Value::number(0)})), 0);
    // The code may sit one list deeper. Replies without one give nullopt and not 0, because 0 is
    // itself a code.
    EXPECT_EQ(ResultFormats::replyCode(Value::list({Value::list({Value::number(3)}), Value::text("x")})), 3);
    EXPECT_EQ(ResultFormats::replyCode(Value::text("refused")), std::nullopt);
    EXPECT_EQ(ResultFormats::replyCode(Value()), std::nullopt);
}

TEST(ResultFormatsTest, MatchNotesNameTheMarksThisBattleReachedFirst)
{
    strelltest::ShowRig rig;
    rig.text("battle.match.clear.wins.desc", "streak %1");
    rig.text("battle.match.clear.point.desc", "points %1");
    auto mark = [](int32_t wins) {
        auto def = std::make_shared<tav::LeagueWinsRewardDef>();
        def->wins = wins;
        return def;
    };
    tav::LeagueDef league;
    league.winsReward = std::vector<std::shared_ptr<tav::LeagueWinsRewardDef>>{mark(3), mark(5)};
    league.pointReward = std::vector<std::shared_ptr<tav::LeagueWinsRewardDef>>{mark(100), mark(200), mark(300)};
    struct Case {
        ResultFormats::MatchMarks marks;
        std::vector<std::string> notes;
    };
    // The values are positional: the third is the best streak before, the fourth the best points
    // before, the last two the points and their change. In the fourth case 150 + 50 = 200 reaches
    // the mark at 200.
    const std::vector<Case> cases{
        // A streak of 3 beating a best of 2, points 90 to 110 past the mark at 100.
        {{3, 3, 2, 0, 90, 20}, {"streak 3", "points 100"}},
        // The same streak that does not beat the best: no streak note.
        {{3, 3, 3, 0, 90, 5}, {}},
        // One battle crossing two marks lists both, in the league's order.
        {{1, 1, 1, 0, 90, 120}, {"points 100", "points 200"}},
        // A mark equal to the best before gives none; one equal to the new points does.
        {{1, 1, 1, 100, 150, 50}, {"points 200"}},
        // A best streak that is no mark.
        {{4, 4, 3, 0, 0, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultFormats::matchNotes(&league, c.marks), c.notes);
    EXPECT_TRUE(ResultFormats::matchNotes(nullptr, cases[0].marks).empty());
}

TEST(ResultFormatsTest, PrizeTypesAreDistinctInOrderOfFirstAppearance)
{
    strelltest::ShowRig rig;
    rig.text("raid.label.prize.defeat.1", "escape");
    rig.text("raid.label.prize.defeat.2", "defeat Lv%1");
    rig.text("raid.label.prize.rescue", "rescue");
    // Repeats are dropped by value, so 1, 0, 2 remain in that order. The value is not the key's
    // suffix: 1 takes the text of defeat.2 and 2 that of defeat.1.
    EXPECT_EQ(ResultFormats::prizeTypes(std::vector<uint8_t>{1, 0, 1, 2, 0}, 30), "defeat Lv30 / rescue / escape");
    // An unknown value such as 9 falls back to the rescue text.
    EXPECT_EQ(ResultFormats::prizeTypes(std::vector<uint8_t>{9, 0}, 30), "rescue / rescue") << "distinct values, each named";
    EXPECT_EQ(ResultFormats::prizeTypes(std::nullopt, 30), "");
}
