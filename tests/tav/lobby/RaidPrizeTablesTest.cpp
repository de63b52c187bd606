// The raid's prize tables: which defeat prizes are marked won, which row the list scrolls to, the
// rows past the maximum level, and the random prizes gathered once each from their tables.
#include "support/ShowRig.h"

#include "tav/data/compati/BattleRewardDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/lobby/RaidDefeatRewardDialog.h"
#include "tav/lobby/RaidRandomRewardGroup.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::ShowRig;
using tav::RaidDefeatRewardGroup;
using tav::RaidDefeatRewardItem;
using tav::RaidRandomRewardGroup;

namespace {

// Builds one reward entry per level, in the order given, so a test can put levels out of order.
// Each entry gets prizes of kind 1 with the counts 100, 200 and so on: four items end at 400.
RaidDefeatRewardGroup::Rewards levels(std::vector<int32_t> values, size_t items = 1)
{
    RaidDefeatRewardGroup::Rewards out;
    for (int32_t level : values) {
        auto def = std::make_shared<tav::RaidDefeatRewardDef>();
        def->level = level;
        // The item list is optional and starts out unset, so it must be created before anything is
        // pushed into it.
        def->items.emplace();
        for (size_t i = 0; i < items; ++i) {
            auto item = std::make_shared<tav::ItemParam>();
            item->kind = 1;
            item->num = int32_t(100 * (i + 1));
            def->items->push_back(item);
        }
        out.push_back(def);
    }
    return out;
}

std::shared_ptr<tav::ProbableItemDef> probable(int32_t kind, int32_t id, int32_t num)
{
    auto p = std::make_shared<tav::ProbableItemDef>();
    p->item = std::make_shared<tav::ItemParam>();
    p->item->kind = kind;
    p->item->id = id;
    p->item->num = num;
    return p;
}

} // namespace

TEST(RaidDefeatReward, MarksFollowTheCurrentLevelAndTheAcquiredFlag)
{
    struct Case {
        int32_t entry, level;
        bool acquired, disabled, marked;
    };
    // An entry below the current level is marked, one above it is not, and the acquired flag
    // decides only when the two are equal: 3 at 3 is marked once acquired. The disabled flag
    // overrides all of this, even for entry 1 at level 3.
    const Case cases[] = {
        {1, 3, false, false, true}, {2, 3, false, false, true}, {3, 3, false, false, false}, {3, 3, true, false, true},
        {4, 3, true, false, false}, {1, 3, true, true, false},  {3, 3, true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaidDefeatRewardItem::marked(c.entry, c.level, c.acquired, c.disabled), c.marked)
            << c.entry << " at " << c.level << (c.acquired ? " acquired" : "") << (c.disabled ? " unchecked" : "");
}

TEST(RaidDefeatReward, TheFocusIsTheLastListedLevelAtOrBelowTheCurrentOne)
{
    struct Case {
        const char* name;
        std::vector<int32_t> levels;
        int32_t level, maxLevel;
        std::optional<int> offset;
    };
    // The offset is -145 for each row above the focus: level 3 has index 2, hence -290. With {10,
    // 20, 60} at level 70, 60 lies past the maximum of 50, so 20 at index 1 is the focus and gives
    // -145. No value means that no entry qualifies.
    const Case cases[] = {
        {"levels 1 to 10 at 3", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3, 50, -290},
        {"below every level", {10, 20, 30}, 5, 50, std::nullopt},
        {"an entry past the maximum level is no focus", {10, 20, 60}, 70, 50, -145},
        {"the sample group at level 30", {10, 20, 30, 60}, 30, 50, -290},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaidDefeatRewardGroup::focusOffset(levels(c.levels), c.level, c.maxLevel), c.offset) << c.name;
}

TEST(RaidDefeatReward, RowsKeepTheirEntrysPlaceAndNameAtMostThreePrizes)
{
    ShowRig rig;
    rig.login();
    rig.startScreen();
    // The current level is 15 and the maximum 50. Level 60 in the middle is dropped without
    // closing the gap: 20 has index 2 and stands at 2 * 145 = 290, the spacing that focusOffset
    // also counts in.
    RaidDefeatRewardGroup group(532, 448, levels({10, 60, 20}, 4), 15, 50, false, false);
    group.setup();
    ASSERT_EQ(group.rows().size(), 2u) << "level 60 is past the maximum";
    EXPECT_EQ(group.rows()[0]->y, 0);
    EXPECT_EQ(group.rows()[1]->y, 290) << "level 20 keeps the place of its index";
    EXPECT_TRUE(group.rows()[0]->isMarked());
    EXPECT_FALSE(group.rows()[1]->isMarked());
    EXPECT_EQ(group.rows()[0]->shownNames().size(), 3u) << "four prizes, three named";

    RaidDefeatRewardGroup one(532, 448, levels({10}, 1), 15, 50, false, false);
    one.setup();
    EXPECT_EQ(one.rows()[0]->shownNames().size(), 1u);
}

TEST(RaidDefeatReward, TheRescueVariantMarksNothingAndScrollsToTheCurrentLevelWhileTouchesWait)
{
    ShowRig rig;
    rig.login();
    rig.startScreen();
    rig.text("raid.dialog.rescue.defeat.rewaed.desc", "Helpers share these prizes.\nSecond line.\nThird line.");
    for (bool rescue : {false, true}) {
        SCOPED_TRACE(rescue ? "rescue" : "owner");
        auto dialog = tav::RaidDefeatRewardDialog::show(levels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 3, 50, false, false, rescue);
        rig.frames(2);
        // Rows above y 290 are levels 1 and 2. Level 3 stands at 290 and is the current level, not
        // yet acquired, so it stays unmarked for the owner too.
        for (const auto& row : dialog->listGroup()->rows())
            EXPECT_EQ(row->isMarked(), !rescue && row->y < 290) << row->y;
        EXPECT_EQ(dialog->allowance() > 0, rescue);
        // Leaves time for the scroll to end. Both the focus and the row's place are read only
        // after it.
        rig.runFor(2000);
        EXPECT_TRUE(dialog->focused()) << "touches are back once the list has scrolled";
        // Measured against the list's own top, so the result doesn't depend on where the dialog
        // puts the list in either variant.
        const double top = dialog->listGroup()->rows()[2]->globalY() - dialog->listGroup()->globalY();
        EXPECT_NEAR(top, 0, 2) << "row 3 stands at the top of the list";
        rig.tap(*dialog->closeButton());
        rig.runFor(300);
        EXPECT_NE(zokr::Zo::state(), dialog);
    }
}

TEST(RaidRandomReward, ItemsAreGatheredOnceInFirstOrderAndUnknownTablesArePassedBy)
{
    ShowRig rig;
    auto& table = rig.settings().battleRewardTable;
    auto first = std::make_shared<tav::BattleRewardDef>();
    first->id = 8;
    first->items = std::vector<std::shared_ptr<tav::ProbableItemDef>>{probable(1, 0, 100), probable(2, 1, 1)};
    auto second = std::make_shared<tav::BattleRewardDef>();
    second->id = 9;
    // Repeats both prizes of table 8 and adds one that differs from the coins there only in its
    // count, 200 instead of 100.
    second->items = std::vector<std::shared_ptr<tav::ProbableItemDef>>{probable(2, 1, 1), probable(1, 0, 200), probable(1, 0, 100)};
    table.set(8, first);
    table.set(9, second);
    RaidRandomRewardGroup::Steps steps;
    // The step's value names the table with its fraction dropped, so 8.7 reads table 8. There is
    // no table 404, and it must not keep 9 from being read after it.
    for (float value : {8.7f, 404.0f, 9.0f}) {
        tav::StepDataTableDef step;
        step.value = value;
        steps.push_back(step);
    }
    // Table 8 gives 100 coins and the kind 2 item. From table 9 only the 200 coins are new, which
    // makes three, in the order first met.
    const auto gathered = RaidRandomRewardGroup::gather(steps);
    ASSERT_EQ(gathered.size(), 3u);
    EXPECT_EQ(gathered[0]->item->num, 100);
    EXPECT_EQ(gathered[1]->item->kind, 2);
    EXPECT_EQ(gathered[2]->item->num, 200) << "the same coins in another count are listed again";
    EXPECT_TRUE(RaidRandomRewardGroup::gather({}).empty());
}
