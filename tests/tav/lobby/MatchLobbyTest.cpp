// The match lobby's rules: the own row put into the league's top list, competition places, the
// prize brackets, the next streak reward, the ranking rows pooled on refill, the acquired marks of
// the reward tables.
#include "support/UiRig.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/LeagueDef.h"
#include "tav/data/compati/LeagueWinsRewardDef.h"
#include "tav/data/compati/MatchBattlePrizeDef.h"
#include "tav/data/compati/RankingRecord.h"
#include "tav/data/compati/StepDataTableDef.h"
#include "tav/lobby/ChainVictoryRewardItem.h"
#include "tav/lobby/MatchBattleState.h"
#include "tav/lobby/RankingListGroup.h"
#include "tav/lobby/RankingListItem.h"
#include "tav/ui/CommonUIDesc.h"

#include <gtest/gtest.h>

using tav::MatchBattleState;
using tav::RankingListGroup;
using tav::RankingRecord;

namespace {

// The first tests feed hand-made ranking records to the static rules of RankingListGroup and
// MatchBattleState, with no screen involved. The fixture tests start a UI rig with a logged-in
// player; those about prizes and streaks install a single league as index 0, while the rest set
// the player's data or build list rows directly. This uid marks the player's own row: pointsOf
// shows it as a negative number, and the list test gives the same uid to the logged-in player.
constexpr int32_t OWN_UID = 77;

std::shared_ptr<RankingRecord> row(int32_t point, int32_t uid = 0)
{
    auto record = std::make_shared<RankingRecord>();
    record->point = point;
    record->uid = uid;
    // The name follows from the points alone, so two rows with equal points also carry equal
    // names.
    record->playerName = "p" + std::to_string(point);
    return record;
}

// The uids count up from 1000, so a generated row is never taken for the own row with uid 77.
std::vector<std::shared_ptr<RankingRecord>> rows(const std::vector<int32_t>& points, int32_t firstUid = 1000)
{
    std::vector<std::shared_ptr<RankingRecord>> list;
    for (int32_t point : points)
        list.push_back(row(point, firstUid++));
    return list;
}

// The own row's points are negated so that a plain list of numbers shows both order and ownership:
// {500, -300, 100} has the own row second. It needs points other than 0, since 0 has no negative.
std::vector<int32_t> pointsOf(const std::vector<std::shared_ptr<RankingRecord>>& list)
{
    std::vector<int32_t> points;
    for (const auto& record : list)
        points.push_back(record->uid == OWN_UID ? -record->point : record->point);
    return points;
}

// The first value is from and the last is from - step * (n - 1): descending(20, 1000, 10) ends at
// 810.
std::vector<int32_t> descending(int n, int32_t from, int32_t step)
{
    std::vector<int32_t> points;
    for (int i = 0; i < n; ++i)
        points.push_back(from - step * i);
    return points;
}

} // namespace

TEST(MatchLobbyRules, CompetitionPlacesShareAPlaceOnlyWithTheRowBefore)
{
    // In the third case the last row has 100 points like the first but gets place 3, as only the
    // neighbour before it counts. The rows are taken in the order given and not sorted.
    const std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> cases{
        {{100, 90, 90, 80}, {1, 2, 2, 4}},
        {{100, 100, 100}, {1, 1, 1}},
        {{100, 90, 100}, {1, 2, 3}},
        {{}, {}},
    };
    for (const auto& [points, places] : cases)
        EXPECT_EQ(RankingListGroup::placesOf(rows(points)), places) << ::testing::PrintToString(points);
}

TEST(MatchLobbyRules, TheOwnRowGoesBeforeTheFirstRowWithEqualOrLowerPoints)
{
    struct Case {
        const char* name;
        std::vector<int32_t> received;
        bool played;
        int32_t myPoint;
        // The own row is written negative.
        std::vector<int32_t> shown;
        int32_t place;
    };
    std::vector<int32_t> twenty = descending(20, 1000, 10);
    std::vector<int32_t> twentyWithOwn = twenty;
    // The twentieth row has 810 points, so an own row with 810 goes in front of it at index 19,
    // which pushes the received row to position 21.
    twentyWithOwn.insert(twentyWithOwn.begin() + 19, -810);
    std::vector<int32_t> twelveWithOwn = descending(12, 500, 10);
    twelveWithOwn.push_back(-5);
    // A full list of twenty hides an own row that is below all of them, and the place is then the
    // 321 handed in. In the other played cases the place is worked out from the rows. A player who
    // has not played gets 0 even though 321 was handed in.
    const std::vector<Case> cases{
        {"not played: exactly as received", {500, 300}, false, 400, {500, 300}, 0},
        {"played, empty list: the own row alone", {}, true, 40, {-40}, 1},
        {"ties after the own row share its place", {500, 300, 300, 100}, true, 300, {500, -300, 300, 300, 100}, 2},
        {"short list, below every row: appended", descending(12, 500, 10), true, 5, twelveWithOwn, 13},
        {"twenty rows, below every row: not shown", twenty, true, 5, twenty, 321},
        {"twenty rows, equal to the twentieth: row 20 of 21", twenty, true, 810, twentyWithOwn, 20},
    };
    for (const auto& c : cases) {
        auto own = row(c.myPoint, OWN_UID);
        const auto arranged = MatchBattleState::arrangeMyRecord(rows(c.received), c.played, 321, own);
        EXPECT_EQ(pointsOf(arranged.rows), c.shown) << c.name;
        EXPECT_EQ(arranged.place, c.place) << c.name;
    }
    // The twentieth received row, now the 21st, shares place 20 with the own row.
    auto own = row(810, OWN_UID);
    const auto arranged = MatchBattleState::arrangeMyRecord(rows(twenty), true, 321, own);
    EXPECT_EQ(RankingListGroup::placesOf(arranged.rows).back(), 20);

    // The player's own row sent with old points is replaced, wherever it stood.
    auto received = rows({500, 300, 100});
    received.insert(received.begin(), row(900, OWN_UID));
    const auto replaced = MatchBattleState::arrangeMyRecord(received, true, 0, row(200, OWN_UID));
    // Had the old row with 900 points stayed, the place would be 4. It is removed first, and 200
    // then goes in between 300 and 100.
    EXPECT_EQ(pointsOf(replaced.rows), (std::vector<int32_t>{500, 300, -200, 100}));
    EXPECT_EQ(replaced.place, 3);
    // A list that was not received at all behaves like an empty one: the own row stands alone.
    const auto missing = MatchBattleState::arrangeMyRecord(std::nullopt, true, 0, row(10, OWN_UID));
    EXPECT_EQ(pointsOf(missing.rows), (std::vector<int32_t>{-10}));
}

// Sets up the screen, the shared UI descriptions and a logged-in player before each test. league()
// has to be called before any rule that takes a league index, and that index is then 0.
struct MatchLobbyLeagueTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        rig.model().login();
    }
    // A league whose brackets start at these places, each with a prize of free premium currency.
    void league(const std::vector<int32_t>& heads, std::vector<int32_t> wins = {3, 6, 10},
                std::optional<std::vector<int32_t>> points = std::nullopt)
    {
        auto def = std::make_shared<tav::LeagueDef>();
        // Both lists are optional; emplace() turns them into empty lists that can be appended to.
        def->rankPrize.emplace();
        def->prize.emplace();
        for (size_t i = 0; i < heads.size(); ++i) {
            tav::StepDataTableDef step;
            step.key = heads[i];
            // The step's value is the id of the prize for that bracket, which is how the place
            // table and the prize list are tied together: bracket 2 points to prize 2.
            step.value = double(i + 1);
            def->rankPrize->push_back(step);
            auto prize = std::make_shared<tav::MatchBattlePrizeDef>();
            prize->id = int32_t(i + 1);
            prize->item = std::make_shared<tav::ItemParam>();
            // Only the first bracket pays coins, so one league covers both a prize with a stone
            // and one without.
            prize->item->kind = i == 0 ? tav::ItemParam::KIND_MONEY : tav::ItemParam::KIND_FREE_METAL;
            // For these kinds the item's id carries the amount: 100 for the first bracket, 200 for
            // the second.
            prize->item->id = 100 * int32_t(i + 1);
            def->prize->push_back(prize);
        }
        def->winsReward = rewards(wins);
        if (points)
            def->pointReward = rewards(*points);
        rig.settings().leagues = std::vector<std::shared_ptr<tav::LeagueDef>>{def};
    }
    // The wins field holds the threshold for both tables, so the same builder serves streak
    // rewards and point rewards.
    static std::vector<std::shared_ptr<tav::LeagueWinsRewardDef>> rewards(const std::vector<int32_t>& thresholds)
    {
        std::vector<std::shared_ptr<tav::LeagueWinsRewardDef>> list;
        for (int32_t wins : thresholds) {
            auto reward = std::make_shared<tav::LeagueWinsRewardDef>();
            reward->wins = wins;
            reward->item = std::make_shared<tav::ItemParam>();
            reward->item->kind = tav::ItemParam::KIND_MONEY;
            reward->item->id = 500;
            list.push_back(reward);
        }
        return list;
    }
    strelltest::UiRig rig;
};

TEST_F(MatchLobbyLeagueTest, PrizeBracketsReadAsRangesAndLightThePlayersOwn)
{
    struct Case {
        std::vector<int32_t> heads;
        int32_t place;
        std::vector<std::string> texts;
        // The lit row's head; 0 for none.
        int32_t lit;
    };
    // A bracket ends one before the next head, so heads 4 and 11 read "4~10", and a bracket of one
    // place shows a single number. Of six heads only five rows appear, the sixth closing "51~100";
    // with two heads the last row stays open as "11~". Place 7 lights the row with head 4, while
    // 150 lies beyond the rows shown and 0 is no place, so neither lights any.
    const std::vector<Case> cases{
        {{1, 2, 4, 11, 51, 101}, 7, {"1", "2~3", "4~10", "11~50", "51~100"}, 4},
        {{1, 2, 4, 11, 51, 101}, 150, {"1", "2~3", "4~10", "11~50", "51~100"}, 0},
        {{1, 2, 4, 11, 51, 101}, 0, {"1", "2~3", "4~10", "11~50", "51~100"}, 0},
        {{1, 11}, 1, {"1~10", "11~"}, 1},
        {{1, 11}, 40, {"1~10", "11~"}, 11},
    };
    for (const auto& c : cases) {
        league(c.heads);
        const auto prizes = MatchBattleState::prizeRows(0, c.place);
        std::vector<std::string> texts;
        int32_t lit = 0;
        for (const auto& prize : prizes) {
            texts.push_back(prize.text);
            if (prize.lit)
                lit = prize.head;
        }
        EXPECT_EQ(texts, c.texts) << "place " << c.place;
        EXPECT_EQ(lit, c.lit) << "place " << c.place;
    }
    league({1, 11});
    const auto prizes = MatchBattleState::prizeRows(0, 1);
    EXPECT_FALSE(prizes[0].stone) << "coins show no stone";
    EXPECT_EQ(prizes[0].amount, 0) << "a prize of another kind shows 0";
    EXPECT_TRUE(prizes[1].stone);
    // The second bracket's prize has the id 100 * 2.
    EXPECT_EQ(prizes[1].amount, 200);
}

TEST_F(MatchLobbyLeagueTest, TheStreakLineCountsTheWinsLeftFromTheCurrentStreak)
{
    league({1}, {3, 6, 10}, std::vector<int32_t>{100, 500});
    struct Case {
        int32_t best, current;
        std::optional<int32_t> rest;
    };
    // The next reward is the first threshold above the best streak, and the wins left are counted
    // from the current one. Best 5 and current 2 aim at 6, so 4 are left; a losing streak of -3
    // counts as 0 and leaves 6. With a best of 10 no threshold remains, so there is no number.
    for (const Case& c : std::vector<Case>{{5, 2, 4}, {5, -3, 6}, {-1, 0, 3}, {10, 4, std::nullopt}, {2, 2, 1}})
        EXPECT_EQ(MatchBattleState::streakRest(0, c.best, c.current), c.rest) << c.best << " " << c.current;
    // 120 points have passed 100, so 500 is next. Exactly 500 has reached the last threshold, and
    // nothing follows.
    EXPECT_EQ(MatchBattleState::nextPointReward(0, 120), 500) << "the threshold itself";
    EXPECT_EQ(MatchBattleState::nextPointReward(0, 500), std::nullopt);
}

TEST_F(MatchLobbyLeagueTest, ARewardIsAcquiredOnceTheBestInTheLeagueReachedIt)
{
    auto& data = *tav::UserDataWrapper::data;
    const auto rows = rewards({3, 5, 10});
    struct Case {
        int type;
        int16_t bestStreak;
        int32_t bestPoint;
        std::vector<bool> acquired;
    };
    // The field that does not belong to the type holds a value that would give a different answer:
    // 99 points beside a streak of -1, and a streak of 99 beside 5 points. Reading the wrong field
    // would fail the case.
    for (const Case& c : std::vector<Case>{{tav::ChainVictoryRewardItem::TYPE_WINS, 5, 0, {true, true, false}},
                                           {tav::ChainVictoryRewardItem::TYPE_WINS, -1, 99, {false, false, false}},
                                           {tav::ChainVictoryRewardItem::TYPE_POINT, 99, 5, {true, true, false}}}) {
        data.maxLeagueSeriesVictories = c.bestStreak;
        data.maxLeaguePoint = c.bestPoint;
        std::vector<bool> acquired;
        for (const auto& reward : rows)
            acquired.push_back(tav::ChainVictoryRewardItem::isAcquired(c.type, *reward));
        EXPECT_EQ(acquired, c.acquired) << c.type << " " << c.bestStreak;
    }
}

TEST_F(MatchLobbyLeagueTest, ARefillReusesThePooledRowsAndKeepsTheOnesBeyondIt)
{
    tav::UserDataWrapper::data->uid = OWN_UID;
    auto twenty = rows(descending(20, 1000, 10));
    // Two rows get the player's uid to show that the colour is decided for each row by its uid.
    twenty[3]->uid = OWN_UID;
    twenty[7]->uid = OWN_UID;
    auto list = std::make_shared<RankingListGroup>(614, 326, twenty);
    ASSERT_TRUE(list->isLoaded());
    list->setup();
    // This is a copy of the list of shared pointers, so it keeps the original row objects for the
    // comparison by identity at the end.
    const auto pool = list->rankingItemList();
    ASSERT_EQ(pool.size(), 20u);
    for (size_t i = 0; i < pool.size(); ++i) {
        // Rows are 68 high with a gap of 5, hence the step of 73; row 19 starts at 5 + 73 * 19 =
        // 1392.
        EXPECT_EQ(pool[i]->y, 5 + 73 * double(i)) << i;
        EXPECT_EQ(pool[i]->width, 614 - 24);
        EXPECT_EQ(pool[i]->height, 68);
        const bool own = i == 3 || i == 7;
        EXPECT_EQ(pool[i]->drawnNameColor(), own ? tav::RankingListItem::OWN_NAME_COLOR : tav::RankingListItem::NAME_COLOR) << i;
    }

    // init takes the new records and setup must follow it, as on the first fill, before the rows
    // are checked.
    list->init(rows({50, 40, 40, 30, 20, 10, 9, 8, 7, 6}));
    list->setup();
    EXPECT_EQ(list->shownCount(), 10u);
    EXPECT_EQ(list->entities().size(), 10u) << "rows 11 to 20 leave the list";
    ASSERT_EQ(list->rankingItemList().size(), 20u) << "but stay pooled";
    EXPECT_EQ(list->rankingItemList()[2]->drawnPlace(), 2) << "a tie drawn after the refill";
    EXPECT_EQ(list->rankingItemList()[3]->drawnPlace(), 4);
    // A reused row keeps the pictures of texts that did not change: it must still draw exactly
    // what a new row of the same record draws, own colour, place, rank, name and points.
    auto renamed = rows({50, 40, 40, 30});
    // Each row changes something different: row 0 takes the name another row had, row 1 becomes
    // the player's own, and rows 2 and 3 get new packed params. Points and places stay the same,
    // so this is where an outdated picture could survive.
    renamed[0]->playerName = "p40";
    renamed[1]->uid = OWN_UID;
    renamed[2]->param = RankingRecord::packParam(123, 0);
    renamed[3]->param = RankingRecord::packParam(5, 10);
    list->init(renamed);
    list->setup();
    for (size_t i = 0; i < renamed.size(); ++i) {
        // The new row is built with the same size, place and record as the pooled one, so any
        // difference between the canvases comes from the reuse.
        auto fresh = std::make_shared<tav::RankingListItem>(614 - 24, 68, RankingListGroup::placesOf(renamed)[i], renamed[i]);
        ASSERT_TRUE(fresh->isLoaded());
        fresh->setup();
        EXPECT_TRUE(list->rankingItemList()[i]->canvas() == fresh->canvas()) << "row " << i << " after its refill";
        fresh->dispose();
    }

    list->init(twenty);
    // The list has just shown only 4 rows, yet the comparison of pointers finds the same 20
    // objects in the same order.
    EXPECT_EQ(list->rankingItemList(), pool) << "a refill of 20 reuses all 20 objects";

    // A ranking that was not received gives a list without rows, and setup must cope with that.
    auto empty = std::make_shared<RankingListGroup>(614, 326, std::nullopt);
    empty->setup();
    EXPECT_TRUE(empty->entities().empty());
    EXPECT_TRUE(empty->isShortSwipeRange()) << "nothing to scroll";
}

TEST_F(MatchLobbyLeagueTest, ARewardRowShowsItsThresholdWithCommasAndAPictureOnlyForKindsThatHaveOne)
{
    struct Case {
        int type;
        int32_t kind;
        int32_t wins;
        std::string threshold;
        bool picture;
    };
    // The two cases with a picture also cover both threshold types; kinds 4 and 8 still show their
    // threshold but draw no picture.
    for (const Case& c : std::vector<Case>{{tav::ChainVictoryRewardItem::TYPE_POINT, tav::ItemParam::KIND_MONEY, 100000, "100,000", true},
                                           {tav::ChainVictoryRewardItem::TYPE_WINS, tav::ItemParam::KIND_BATTLE, 3, "3", true},
                                           {tav::ChainVictoryRewardItem::TYPE_WINS, 4, 5, "5", false},
                                           {tav::ChainVictoryRewardItem::TYPE_WINS, 8, 5, "5", false}}) {
        auto reward = rewards({c.wins})[0];
        reward->item->kind = c.kind;
        reward->item->id = 1;
        auto row = std::make_shared<tav::ChainVictoryRewardItem>(c.type, tav::ChainVictoryRewardItem::WIDTH,
                                                                 tav::ChainVictoryRewardItem::HEIGHT, reward);
        ASSERT_TRUE(row->isLoaded());
        row->setup();
        EXPECT_EQ(row->thresholdText(), c.threshold) << c.kind;
        EXPECT_EQ(row->hasItemPicture(), c.picture) << c.kind;
        // A name is required only where there is a picture; for kinds 4 and 8 an empty name passes
        // as well.
        EXPECT_FALSE(row->nameText().empty() && c.picture) << c.kind;
    }
}
