// The raid ranking screen and its prize table: which bracket a place lights and where the table
// scrolls, the bracket labels, the tabs of the ranking kinds spread and pooled, the event rows
// and their taps, what the panel shows with and without a standing or a prize table, and the
// switch of ranking whose rows load late.
#include "support/ShowRig.h"

#include "tav/data/RaidRankingDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RankPrizeDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/lobby/RaidRankingDialog.h"
#include "tav/lobby/RaidRankingKindGroup.h"
#include "tav/lobby/RaidRankingRewardDialog.h"
#include "tav/lobby/RankingListItem.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/TextButton.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::ShowRig;
using tav::RaidRankingDataWrapper;
using tav::RaidRankingRewardGroup;
using tav::RaidRankingRewardItem;

namespace {

// Builds a prize of money items whose ids count 1000, 2000, 3000 and so on, so a prize asked for
// four items ends at 4000. The item list is optional and must be emplaced before the loop pushes
// into it; with zero items the list is present but empty, not absent.
std::shared_ptr<tav::RankPrizeItemDef> prize(int32_t id, size_t items = 1)
{
    auto def = std::make_shared<tav::RankPrizeItemDef>();
    def->id = id;
    def->item.emplace();
    for (size_t i = 0; i < items; ++i) {
        auto item = std::make_shared<tav::ItemParam>();
        item->kind = tav::ItemParam::KIND_MONEY;
        item->id = int32_t(1000 * (i + 1));
        def->item->push_back(item);
    }
    return def;
}

// Brackets from their first places; a first place below 0 marks a bracket without a prize.
RaidRankingRewardGroup::Brackets brackets(const std::vector<int32_t>& heads)
{
    RaidRankingRewardGroup::Brackets list;
    for (size_t i = 0; i < heads.size(); ++i) {
        tav::RankPrizeDefWrapper::Bracket bracket;
        bracket.from = std::abs(heads[i]);
        // A bracket ends one place before the next head, taken without its sign, and the last one
        // gets -1, which stands for an open end. Heads {1, -4, 11} therefore give 1 to 3, 4 to 10
        // without a prize, and 11 onwards.
        bracket.to = i + 1 < heads.size() ? std::abs(heads[i + 1]) - 1 : -1;
        // The prize id follows the position in the list, not a count of prizes, so in {1, -4, 11}
        // the two prizes have ids 1 and 3.
        if (heads[i] > 0)
            bracket.prize = prize(int32_t(i + 1));
        list.push_back(bracket);
    }
    return list;
}

// The name follows the uid, and every row packs the same parameter values, so rows differ only in
// uid, name and point.
std::shared_ptr<tav::RankingRecord> record(int32_t uid, int32_t point)
{
    auto row = std::make_shared<tav::RankingRecord>();
    row->uid = uid;
    row->point = point;
    row->playerName = "P" + std::to_string(uid);
    row->param = tav::RankingRecord::packParam(10, 10);
    return row;
}

// Makes a standing whose top rows fall by 1,000 points from 900,000. With the default three rows
// the lowest holds 898,000, which decides where the player's own points put him: 67,890 lies below
// them all, 950,000 above. Uids mix event, ranking and row, so ranking 3 of event 1 starts at 9310
// and event 3's ranking 1 at 9130; they stay distinct for the small numbers used here.
std::shared_ptr<tav::RaidRankingData> standing(int32_t event, int32_t ranking, int32_t place, int32_t point, int rows = 3)
{
    auto data = std::make_shared<tav::RaidRankingData>();
    data->battleId = event;
    data->rankingId = int8_t(ranking);
    data->place = place;
    data->point = point;
    data->topRecords.emplace();
    for (int i = 0; i < rows; ++i)
        data->topRecords->push_back(record(9000 + 10 * event + ranking * 100 + i, 900000 - 1000 * i));
    return data;
}

// Each inner list of the ranking parameter starts with the ranking's id and may go on with the id
// of its prize table: {1, 3} is ranking 1 with table 3, {2} is ranking 2 with no table. An empty
// outer list means an event without rankings.
std::shared_ptr<tav::RaidBattleData> event(int32_t id, std::vector<std::vector<int32_t>> rankingParam)
{
    auto data = std::make_shared<tav::RaidBattleData>();
    data->id = id;
    data->name = "Event " + std::to_string(id);
    data->bannerId = id;
    data->rankingParam = std::move(rankingParam);
    return data;
}

// Gives the screen tests a logged-in player, a started screen, one prize table and the rule for
// the number of top rows. Most texts are set to their own keys, so a test can compare what the
// panel shows with the key it must have asked for.
struct RankingRig {
    RankingRig()
    {
        rig.login();
        rig.startScreen();
        for (const char* key : {"match.label.rank", "match.label.point", "match.label.not_played", "raid.ranking.1", "raid.ranking.2",
                                "raid.ranking.3", "raid.ranking.title", "raid.ranking.button.prize", "raid.ranking.title.prize"})
            rig.text(key, key);
        rig.text("raid.ranking.label.rank", "No. %1");
        rig.text("raid.ranking.label.rank.range", "%1 - %2");
        auto table = std::make_shared<tav::RankPrizeDef>();
        table->id = 3;
        table->rankPrize.emplace();
        table->prize.emplace();
        // The table's brackets are 1, 2 to 3, 4 to 10 and 11 onwards. Four brackets put the last
        // one at index 3, which is where the expected scroll of three rows in the screen test
        // comes from.
        for (int32_t head : {1, 2, 4, 11}) {
            tav::StepDataTableDef step;
            step.key = head;
            // The value is taken before the prize is pushed, so it is the one-based position, and
            // also the id, of the prize added two lines below: 1 for head 1, up to 4 for head 11.
            // Pushing first would shift every step by one prize.
            step.value = float(table->prize->size() + 1);
            table->rankPrize->push_back(step);
            table->prize->push_back(prize(int32_t(table->prize->size() + 1)));
        }
        rig.settings().rankPrizeTable.set(3, table);
        // A rule is created only when the settings have none, so an existing one keeps its other
        // values.
        if (!rig.settings().rule)
            rig.settings().rule = std::make_shared<tav::RuleDef>();
        // This matches the default row count of a standing, which makes those lists full; event
        // 3's standing has just two rows.
        rig.settings().rule->raidRankingDisplayTopRecordNum = 3;
    }
    // Event 1 keeps rankings 1 (prize table 3, the player 12,345th below the top rows), 2 (no
    // standing) and 3 (a standing, no prize table); event 2 keeps none; event 3 has ranking 1 with
    // table 3 in which the player has no place.
    RaidRankingDataWrapper::Wrappers sample()
    {
        auto list = RaidRankingDataWrapper::getRaidRankingDataWrapperList(
            {event(1, {{1, 3}, {2}, {3}}), event(3, {{1, 3}})},
            std::vector<std::shared_ptr<tav::RaidRankingData>>{standing(1, 1, 12345, 67890), standing(1, 3, 7, 950000),
                                                               standing(3, 1, 0, 0, 2)});
        // Event 2 is wrapped by hand and even gets a standing, so its empty ranking parameter is
        // the reason it has no row. It goes between events 1 and 3 to show that a skipped event in
        // the middle leaves the others in order.
        auto none = std::make_shared<RaidRankingDataWrapper>(event(2, {}));
        none->setRaidRankingData(standing(2, 1, 5, 5));
        list.insert(list.begin() + 1, none);
        return list;
    }
    // Pushed straight away: the banners, which the rig's assets do not serve, come as they may.
    std::shared_ptr<tav::RaidRankingDialog> open(const RaidRankingDataWrapper::Wrappers& list)
    {
        auto dialog = std::make_shared<tav::RaidRankingDialog>(list);
        zokr::Zo::pushState(dialog);
        rig.runFor(1000);
        return dialog;
    }
    std::shared_ptr<tav::RaidRankingDialog> open() { return open(sample()); }
    ShowRig rig;
};

} // namespace

TEST(RaidRankingReward, ThePlaceLightsItsBracketAndWithoutAPlaceTheLastPrize)
{
    struct Case {
        const char* name;
        std::vector<int32_t> heads;
        int32_t place;
        std::optional<int> offset;
    };
    // A row is 145 high, so the offset is -145 times the bracket's index: place 7 falls into 4 to
    // 10, index 2, and gives -290. A place of zero or below picks the last bracket that has a
    // prize, index 4 here, because 101 onwards has none. A real place that hits no bracket, or one
    // without a prize, gives no offset at all rather than 0, which would mean the first row.
    const Case cases[] = {
        {"place 7 in 4~10", {1, 2, 4, 11, 51, -101}, 7, -145 * 2},
        {"place 1", {1, 2, 4, 11, 51, -101}, 1, 0},
        {"place 3 in 2~3", {1, 2, 4, 11, 51, -101}, 3, -145},
        {"place 100 in 51~100", {1, 2, 4, 11, 51, -101}, 100, -145 * 4},
        {"place 150 past the prizes", {1, 2, 4, 11, 51, -101}, 150, std::nullopt},
        {"no place: the last prize", {1, 2, 4, 11, 51, -101}, 0, -145 * 4},
        {"a negative place is none", {1, 2, 4, 11, 51, -101}, -3, -145 * 4},
        {"place 500 in the open end", {1, 2, 4, 11, 101}, 500, -145 * 4},
        {"before the first bracket", {5, 11}, 2, std::nullopt},
        {"its bracket without a prize", {1, -4, 11}, 7, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaidRankingRewardGroup::focusOffset(c.place, brackets(c.heads)), c.offset) << c.name;
}

// The texts must be set before any label is built. A single place uses the plain label, while a
// range puts a full label on each side of the range text and leaves the right side blank when the
// end is -1.
TEST(RaidRankingReward, RowsKeepTheirEntrysPlaceAndReadTheirPlaces)
{
    ShowRig rig;
    rig.login();
    rig.startScreen();
    rig.text("raid.ranking.label.rank", "No. %1");
    rig.text("raid.ranking.label.rank.range", "%1 - %2");
    EXPECT_EQ(RaidRankingRewardItem::bracketLabel(1, 1), "No. 1");
    EXPECT_EQ(RaidRankingRewardItem::bracketLabel(4, 10), "No. 4 - No. 10");
    EXPECT_EQ(RaidRankingRewardItem::bracketLabel(101, -1), "No. 101 - ");

    RaidRankingRewardGroup group(532, 448, 0, brackets({1, -2, 4, 11}));
    group.setup();
    ASSERT_EQ(group.rows().size(), 3u) << "the bracket without a prize has no row";
    EXPECT_EQ(group.rows()[0]->y, 0);
    // The row's y comes from its index among all brackets, 2 * 145 = 290, not from its index in
    // the row list. This keeps rows in step with the scroll offset, which counts the empty bracket
    // too.
    EXPECT_EQ(group.rows()[1]->y, 290) << "its slot stays empty";
    EXPECT_EQ(group.rows()[2]->y, 435);

    auto many = brackets({1});
    many[0].prize = prize(1, 4);
    RaidRankingRewardGroup four(532, 448, 1, many);
    four.setup();
    EXPECT_EQ(four.rows()[0]->shownNames().size(), 3u) << "the main prize and the next two";
}

TEST(RaidRankingReward, TheTableScrollsToThePlayersBracketWhileTouchesWait)
{
    ShowRig rig;
    rig.login();
    rig.startScreen();
    // Eleven single places and an open end: place 7 is the seventh row.
    auto dialog = tav::RaidRankingRewardDialog::show(7, brackets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Two frames are enough to start the move but not to finish it, so the touch lock can be seen
    // while it still holds.
    rig.frames(2);
    EXPECT_FALSE(dialog->focused());
    EXPECT_TRUE(zokr::Zo::isMouseDownDisabled()) << "no touches while the table moves in and scrolls";
    rig.runFor(2000);
    EXPECT_TRUE(dialog->focused());
    EXPECT_FALSE(zokr::Zo::isMouseDownDisabled());
    const auto& rows = dialog->listGroup()->rows();
    // Row 7 starts at 6 * 145 = 870 in the table, so it reaches the top only after a scroll of
    // -870. The tolerance of 2 allows for a scroll that ends slightly off.
    EXPECT_NEAR(rows[6]->globalY() - dialog->listGroup()->globalY(), 0, 2) << "bracket 7 at the top";
    rig.tap(*dialog->closeButton());
    rig.runFor(300);
    EXPECT_NE(zokr::Zo::state(), dialog);

    // Place 3 lies in the second bracket, whose offset alone would be -145. The first row must
    // nevertheless stay at the top, since three rows fit without scrolling.
    auto shortList = tav::RaidRankingRewardDialog::show(3, brackets({1, 2, 4}));
    rig.runFor(700);
    EXPECT_TRUE(shortList->focused()) << "a table that fits comes back right after moving in";
    EXPECT_NEAR(shortList->listGroup()->rows()[0]->globalY() - shortList->listGroup()->globalY(), 0, 2);
}

TEST(RaidRankingKinds, TabsSpreadOverTheWidthArePooledAndTheFirstIsSelected)
{
    ShowRig rig;
    rig.login();
    rig.startScreen();
    std::vector<int32_t> told;
    auto group = std::make_shared<tav::RaidRankingKindGroup>(596, 79, [&](int32_t id) { told.push_back(id); });
    rig.screen->add(group);
    // The call returns the id of the first ranking, the one it selects. With the flag set the
    // callback does not run, so the caller has to use the returned id; the later setups without it
    // report through the callback as well.
    EXPECT_EQ(group->setup(std::vector<std::vector<int32_t>>{{1, 3}, {2}, {3, 4}}, true), 1);
    EXPECT_TRUE(told.empty()) << "the first setup is silent";
    // This is a copy on purpose: the comparison after the second setup needs the tabs as they were
    // now, and a reference would compare the list with itself.
    const auto pool = group->buttonList();
    ASSERT_EQ(pool.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Each tab is centred in its third of the width: 596 / 3 is about 198.7, so the centres
        // lie near 99.3, 298 and 496.7.
        EXPECT_NEAR(pool[i]->x + pool[i]->width / 2, 596.0 / 3 * (double(i) + 0.5), 0.5) << i;
        EXPECT_EQ(pool[i]->selected(), i == 0) << i;
    }

    rig.tap(*pool[0]);
    rig.runFor(300);
    EXPECT_TRUE(told.empty()) << "the selected tab takes no press";
    rig.tap(*pool[2]);
    rig.runFor(300);
    EXPECT_EQ(told, std::vector<int32_t>{3});
    EXPECT_TRUE(pool[2]->selected());
    EXPECT_FALSE(pool[0]->selected());

    told.clear();
    EXPECT_EQ(group->setup(std::vector<std::vector<int32_t>>{{2}, {1, 3}}), 2);
    EXPECT_EQ(told, std::vector<int32_t>{2}) << "a later setup switches to its first tab";
    // Shown tabs and pooled tabs differ from here on: two are shown while the pool still holds
    // three.
    EXPECT_EQ(group->shownCount(), 2u);
    EXPECT_EQ(group->buttonList(), pool) << "the tabs made before are relabelled, none made";
    EXPECT_TRUE(pool[0]->selected());
    EXPECT_EQ(pool[1]->rankingId(), 1);
    group->setup(std::vector<std::vector<int32_t>>{{1}, {2}, {3}, {4}});
    EXPECT_EQ(group->buttonList().size(), 4u) << "one more kind than ever: one tab more";

    // The setup with four kinds has reported its own first tab, so the record is emptied before
    // the next check.
    told.clear();
    // Without any ranking parameter the id is -1, and it is also reported, so a listener can clear
    // what it shows.
    EXPECT_EQ(group->setup(std::nullopt), -1);
    EXPECT_EQ(told, std::vector<int32_t>{-1});
    EXPECT_EQ(group->shownCount(), 0u);
}

TEST(RaidRankingScreen, EventRowsTabsAndTheOwnStandingAsThePanelShowsThem)
{
    RankingRig r;
    auto dialog = r.open();
    ASSERT_EQ(zokr::Zo::state(), dialog);
    const auto& rows = dialog->listGroup()->rows();
    ASSERT_EQ(rows.size(), 2u) << "the event without rankings has no row";
    EXPECT_EQ(rows[1]->raidRankingDataWrapper->name(), "Event 3");
    // Event 3 follows event 1 directly, 100 below it: a skipped event leaves no gap, unlike a
    // bracket without a prize.
    EXPECT_EQ(rows[1]->y - rows[0]->y, 100);
    EXPECT_EQ(rows[0]->item()->x, 20) << "the first event is selected and slid out";
    EXPECT_EQ(rows[1]->item()->x, 0);

    const auto& panel = dialog->rankingPanel();
    const auto& tabs = panel->rankingKindGroup()->buttonList();
    EXPECT_EQ(panel->shownRankingId(), 1);
    EXPECT_EQ(panel->shownTexts(), (std::vector<std::string>{"raid.ranking.1", "match.label.rank 12,345", "raid.ranking.1 67,890"}));
    EXPECT_EQ(panel->rankingList()->shownCount(), 3u) << "a full list with every row above the own one shows no own row";
    EXPECT_TRUE(panel->rankingButton()->mouseAccessible());

    // A ranking without a standing: the plain header, the not-played text and no prizes.
    r.rig.tap(*tabs[1]);
    r.rig.runFor(300);
    EXPECT_EQ(panel->shownTexts(), (std::vector<std::string>{"match.label.point", "match.label.not_played"}));
    EXPECT_EQ(panel->rankingList()->shownCount(), 0u);
    EXPECT_FALSE(panel->rankingButton()->mouseAccessible());
    // A standing without a prize table: the own row leads its list, and no prizes.
    r.rig.tap(*tabs[2]);
    r.rig.runFor(300);
    EXPECT_EQ(panel->shownRankingId(), 3);
    EXPECT_EQ(panel->shownTexts(), (std::vector<std::string>{"raid.ranking.3", "match.label.rank 7", "raid.ranking.3 950,000"}));
    EXPECT_EQ(panel->rankingList()->shownCount(), 4u);
    EXPECT_FALSE(panel->rankingButton()->mouseAccessible());

    // The selected event again: nothing; a press that moves 5 px: nothing.
    r.rig.audio->clearCalls();
    r.rig.tap(*rows[0]->item());
    r.rig.frames(3);
    EXPECT_EQ(panel->shownRankingId(), 3);
    EXPECT_TRUE(r.rig.plays().empty());
    const double x = rows[1]->item()->globalX() + 40;
    const double y = rows[1]->item()->globalY() + 40;
    // Press, move and release are spread over frames so that the list sees a drag, not a tap.
    ShowRig::pointerDown(x, y);
    r.rig.frames(2);
    ShowRig::pointerMove(x, y + 5);
    r.rig.frame();
    ShowRig::pointerUp(x, y + 5);
    r.rig.frames(3);
    EXPECT_EQ(dialog->listGroup()->selected(), 0) << "a scroll selects nothing";

    // Another event: its first tab, the not-ranked standing, but its prize table still opens at
    // the last bracket.
    r.rig.tap(*rows[1]->item());
    r.rig.runFor(500);
    EXPECT_EQ(dialog->listGroup()->selected(), 1);
    EXPECT_FALSE(r.rig.plays().empty()) << "the open sound";
    // Event 3 does have a standing, so the header stays that of its ranking, yet place 0 reads as
    // not played.
    EXPECT_EQ(panel->shownTexts(), (std::vector<std::string>{"raid.ranking.1", "match.label.not_played"}));
    EXPECT_EQ(panel->rankingList()->shownCount(), 2u) << "no own row without a place";
    EXPECT_TRUE(tabs[0]->selected());
    ASSERT_TRUE(panel->rankingButton()->mouseAccessible());
    r.rig.tap(*panel->rankingButton());
    r.rig.runFor(1500);
    auto prizes = std::dynamic_pointer_cast<tav::RaidRankingRewardDialog>(zokr::Zo::state());
    ASSERT_TRUE(prizes);
    // Place 0 falls back to the last bracket with a prize, index 3 of the four, hence -435.
    EXPECT_EQ(prizes->listGroup()->offset(), -145 * 3) << "the last bracket";
    r.rig.tap(*prizes->closeButton());
    r.rig.runFor(300);
    EXPECT_EQ(zokr::Zo::state(), dialog);
    r.rig.tap(*dialog->closeButton());
    r.rig.runFor(300);
    EXPECT_NE(zokr::Zo::state(), dialog);
}

TEST(RaidRankingScreen, AnEmptyListShowsNoEventsNoTabsAndNoPrizes)
{
    RankingRig r;
    auto dialog = r.open({});
    ASSERT_EQ(zokr::Zo::state(), dialog);
    EXPECT_TRUE(dialog->listGroup()->rows().empty());
    const auto& panel = dialog->rankingPanel();
    EXPECT_EQ(panel->rankingKindGroup()->shownCount(), 0u);
    // With no event at all the panel reads the same as for a ranking without a standing.
    EXPECT_EQ(panel->shownTexts(), (std::vector<std::string>{"match.label.point", "match.label.not_played"}));
    EXPECT_FALSE(panel->rankingButton()->mouseAccessible());
}

TEST(RaidRankingScreen, ALateLoadNeverOverwritesANewerSwitchAndOneThatNeverLoadsEndsEmpty)
{
    RankingRig r;
    auto dialog = r.open();
    const auto& panel = dialog->rankingPanel();
    // The filter is set before holding starts, so only paths matching it wait and other pictures
    // still load.
    r.rig.assets->holdOnly = {"robo/"};
    r.rig.assets->hold = true;

    // The rows of ranking 3 wait for their pictures; the lock runs out and ranking 2 (no
    // standing) is chosen; the late pictures must not bring ranking 3 back.
    panel->pressKindButtonCallback(3);
    r.rig.frames(3);
    EXPECT_TRUE(panel->switching());
    EXPECT_TRUE(zokr::Zo::isMouseDownDisabled());
    panel->pressKindButtonCallback(2);
    r.rig.frames(3);
    // Holding is turned off before the release, so the waiting pictures arrive and later ones are
    // not caught again.
    r.rig.assets->hold = false;
    r.rig.assets->release();
    r.rig.frames(5);
    EXPECT_EQ(panel->shownRankingId(), -1);
    EXPECT_EQ(panel->rankingList()->shownCount(), 0u);
    EXPECT_FALSE(zokr::Zo::isMouseDownDisabled());

    // Rows that never load: the empty state when the lock's time is up, and input comes back.
    r.rig.assets->hold = true;
    panel->pressKindButtonCallback(1);
    // The run goes 500 ms past the input lock's limit, in steps of 100 ms, so that the time-out
    // itself has to end the switch.
    r.rig.runFor(zokr::Zo::INPUT_LOCK_LIMIT_MS + 500, 100);
    EXPECT_FALSE(panel->switching());
    EXPECT_EQ(panel->shownRankingId(), -1);
    EXPECT_EQ(panel->rankingList()->shownCount(), 0u);
    EXPECT_FALSE(zokr::Zo::isMouseDownDisabled());
}
