// The raid list's state machine: the own slot and pages of three rescue requests, page turns with
// wrap, the selection a turn, a press or an expiry leaves, the count-down text, and the expiry
// that takes raids out of the lobby's array while the list is shown; and an entry's lines, which
// stand inside its banner.
#include "support/ShowRig.h"
#include "support/TextLines.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/lobby/RaidList.h"
#include "tav/ui/PictureButton.h"

#include <gtest/gtest.h>

using strelltest::ShowRig;
using tav::RaidBattleInfoWrapper;
using tav::RaidList;
using tav::RaidListItem;

namespace {

// Milliseconds, like each rest time in these tests. HOUR * 100, the largest one used, is
// 360,000,000 and still fits an int32_t.
constexpr int32_t HOUR = 3600 * 1000;

// One raid of a test case. The flag decides which count-down restMs fills: restTime for the own
// raid, rescueRestTime for a request. Key 0 must stay unused, as slots(), selected() and told all
// write 0 for no raid.
struct Raid {
    int32_t key;
    bool own;
    int32_t restMs;
};

// Shows a RaidList on a fresh screen and records each selection it reports. The clock given to
// TimeZoneUtil is a pointer without ownership into rig, so it is good only as long as this object
// lives. The list's callback holds this, so a ListRig must stay where it was built.
struct ListRig {
    explicit ListRig(const std::vector<Raid>& raids)
    {
        // The raids count down on the rig's clock.
        tav::TimeZoneUtil::setClock(std::shared_ptr<const plat::Clock>(std::shared_ptr<void>(), &rig.clock));
        // The robo comes before the raids because each boss below names roboId 220. The texts
        // likewise have to be there before the list is set up.
        rig.addRobo(220);
        rig.login();
        rig.text("raid.info.from", "From %1");
        rig.text("raid.info.level.1", "Lv. %1");
        rig.startScreen();
        auto shared = std::make_shared<RaidList::Raids>();
        for (const Raid& r : raids) {
            auto info = std::make_shared<tav::RaidBattleInfo>();
            info->uniqueKey = r.key;
            info->isMaster = r.own;
            info->isCountTime = true;
            info->masterName = "P" + std::to_string(r.key);
            info->level = 3;
            info->raidGroup = std::make_shared<tav::RaidGroupDef>();
            info->raidGroup->boss = std::make_shared<tav::CampaignEnemyParam>();
            info->raidGroup->boss->roboId = 220;
            (r.own ? info->restTime : info->rescueRestTime) = r.restMs;
            shared->push_back(RaidBattleInfoWrapper::getRaidInfoWrapper(info));
        }
        // With no raids the list gets a null array, not an empty one, so a test may read array
        // only when it gave at least one raid.
        array = raids.empty() ? nullptr : shared;
        // A null info is recorded as 0, the same value selected() gives, so the two can be
        // compared directly.
        list = std::make_shared<RaidList>(array, [this](const std::shared_ptr<RaidBattleInfoWrapper>& info) {
            told.push_back(info ? info->uniqueKey() : 0);
        });
        rig.screen->add(list);
        list->setup();
        rig.frame();
    }
    // The keys of the own slot and the three rescue slots (0 for empty), and the selected key.
    std::vector<int32_t> slots() const
    {
        std::vector<int32_t> keys{list->masterItem()->info ? list->masterItem()->info->uniqueKey() : 0};
        for (const auto& item : list->rescueList()->items())
            keys.push_back(item->info ? item->info->uniqueKey() : 0);
        return keys;
    }
    int32_t selected() const { return list->selectedInfo() ? list->selectedInfo()->uniqueKey() : 0; }
    void press(const RaidListItem& item)
    {
        rig.tap(*item.canvas());
        rig.frame();
    }
    // Taps a pager button and lets 200 ms pass. That time also counts against the raids' rest, so
    // a raid meant to expire after a turn needs more than that.
    void turn(bool forward)
    {
        rig.tap(forward ? *list->nextButton() : *list->backButton());
        rig.runFor(200);
    }

    // Declared before the list and so destroyed after it: members go in reverse order, and the
    // screen and clock outlive what uses them.
    ShowRig rig;
    std::shared_ptr<RaidList::Raids> array;
    std::shared_ptr<RaidList> list;
    std::vector<int32_t> told;
};

} // namespace

TEST(RaidList, SetupSelectsTheOwnRaidElseTheFirstRequestElseNothing)
{
    struct Case {
        const char* name;
        std::vector<Raid> raids;
        std::vector<int32_t> slots;
        int32_t selected;
        bool pager;
    };
    // The own raid goes to the first slot wherever it stands in the array: {11, 1} shows as {1,
    // 11, 0, 0}. Only requests count toward the pager, which appears with the fourth.
    const Case cases[] = {
        {"no raids", {}, {0, 0, 0, 0}, 0, false},
        {"requests only", {{11, false, HOUR}, {12, false, HOUR}}, {0, 11, 12, 0}, 11, false},
        {"own raid after requests", {{11, false, HOUR}, {1, true, HOUR}}, {1, 11, 0, 0}, 1, false},
        {"three requests, one page", {{11, false, HOUR}, {12, false, HOUR}, {13, false, HOUR}}, {0, 11, 12, 13}, 11, false},
        {"four requests, two pages", {{11, false, HOUR}, {12, false, HOUR}, {13, false, HOUR}, {14, false, HOUR}},
         {0, 11, 12, 13}, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListRig l(c.raids);
        EXPECT_EQ(l.slots(), c.slots);
        EXPECT_EQ(l.selected(), c.selected);
        // Stops the test here if nothing was reported, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(l.told.empty());
        EXPECT_EQ(l.told.back(), c.selected) << "the lobby is told the first selection, none included";
        EXPECT_EQ(l.list->pagerShown(), c.pager);
    }
}

TEST(RaidList, PageTurnsWrapAndHandTheSelectionToTheNewPageUnlessTheOwnRaidIsSelected)
{
    // Four requests at three to a page leave 14 alone on page 2, which gives the turns below a
    // part-filled page to land on.
    const std::vector<Raid> requests{{11, false, HOUR}, {12, false, HOUR}, {13, false, HOUR}, {14, false, HOUR}};
    {
        ListRig l(requests);
        EXPECT_EQ(l.list->pageLabel(), "1/2");
        l.turn(true);
        EXPECT_EQ(l.list->pageLabel(), "2/2");
        EXPECT_EQ(l.slots(), (std::vector<int32_t>{0, 14, 0, 0})) << "one raid and two empty slots";
        EXPECT_EQ(l.selected(), 14);
        EXPECT_EQ(l.told.back(), 14) << "the lobby shows the new page's first request";
        l.turn(true);
        EXPECT_EQ(l.list->pageLabel(), "1/2") << "forward on the last page wraps to the first";
        EXPECT_EQ(l.selected(), 11);
        l.turn(false);
        EXPECT_EQ(l.list->pageLabel(), "2/2") << "back on the first wraps to the last";
        // An empty slot ignores presses.
        l.press(*l.list->rescueList()->items()[1]);
        EXPECT_EQ(l.selected(), 14);
    }
    {
        // The own raid is added last but takes no request slot, so the pages stay {11, 12, 13} and
        // {14}.
        std::vector<Raid> withOwn = requests;
        withOwn.push_back({1, true, HOUR});
        ListRig l(withOwn);
        ASSERT_EQ(l.selected(), 1);
        // The count is compared because a repeated report of key 1 would leave told.back()
        // unchanged and go unnoticed.
        const size_t toldBefore = l.told.size();
        l.turn(true);
        EXPECT_EQ(l.selected(), 1) << "the own raid stays selected over a page turn";
        EXPECT_EQ(l.told.size(), toldBefore);
        // The turn has put page 2 on show, so the first rescue slot now holds 14 and the press
        // moves the selection off the own raid.
        l.press(*l.list->rescueList()->items()[0]);
        EXPECT_EQ(l.selected(), 14);
        const size_t toldAfterPress = l.told.size();
        l.press(*l.list->rescueList()->items()[0]);
        EXPECT_EQ(l.told.size(), toldAfterPress) << "a press on the selected entry does nothing";
    }
}

TEST(RaidList, ExpiryRemovesRaidsFromTheLobbysListAndMovesTheSelection)
{
    struct Case {
        const char* name;
        std::vector<Raid> raids;
        // Pressed before the clock runs: a rescue slot (0-2), -1 the own slot, -2 nothing; then a page turn.
        int press;
        bool turn;
        std::vector<int32_t> slotsAfter;
        int32_t selectedAfter;
        bool pagerAfter;
        size_t left;
    };
    // In the second case the press selects 13 and then 12 runs out. Although 13 is still listed,
    // the selection goes to 11, the first on the page. Only the expiry of the own raid leaves a
    // selected request alone. In the third case the loss of 14 leaves three requests, so page 2 is
    // gone and the list falls back to page 1.
    const Case cases[] = {
        {"the selected request at the top expires: the next moves in and is selected",
         {{11, false, 1000}, {12, false, HOUR}, {13, false, HOUR}}, 0, false, {0, 12, 13, 0}, 12, false, 2},
        {"another request expires: the selection moves to the page's first",
         {{11, false, HOUR}, {12, false, 1000}, {13, false, HOUR}}, 2, false, {0, 11, 13, 0}, 11, false, 2},
        {"the only request of the last page expires: page 1, no pager",
         {{11, false, HOUR}, {12, false, HOUR}, {13, false, HOUR}, {14, false, 1000}}, -2, true, {0, 11, 12, 13}, 11, false, 3},
        {"the own raid expires while a request is selected: the selection stays",
         {{1, true, 1000}, {11, false, HOUR}}, 0, false, {0, 11, 0, 0}, 11, false, 1},
        {"the selected own raid expires: the first request takes the selection",
         {{1, true, 1000}, {11, false, HOUR}}, -1, false, {0, 11, 0, 0}, 11, false, 1},
        {"the last raid expires: nothing is selected", {{11, false, 1000}}, -2, false, {0, 0, 0, 0}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListRig l(c.raids);
        if (c.press >= 0)
            l.press(*l.list->rescueList()->items()[size_t(c.press)]);
        else if (c.press == -1)
            l.press(*l.list->masterItem());
        if (c.turn)
            l.turn(true);
        // Longer than the 1000 ms of the short raids and far below HOUR, so just the one marked
        // raid of each case runs out.
        l.rig.runFor(1200);
        EXPECT_EQ(l.slots(), c.slotsAfter);
        EXPECT_EQ(l.selected(), c.selectedAfter);
        EXPECT_EQ(l.told.back(), c.selectedAfter);
        EXPECT_EQ(l.list->pagerShown(), c.pagerAfter);
        // The rig and the list share this array, so the size read here shows removals made by the
        // list. Each case has a raid, so the pointer is not null.
        EXPECT_EQ(l.array->size(), c.left) << "expired raids leave the lobby's own array";
        EXPECT_EQ(l.list->pageIndex(), 0);
    }
}

TEST(RaidList, CountDownsRoundUpToWholeSecondsAndSlideTheSelectedEntry)
{
    struct Case {
        int32_t ms;
        const char* shown;
    };
    // A started second counts as whole: 1 ms shows one second, 1001 ms shows two, and 3599999 ms
    // rounds up to 3600 s, a full hour. Hours run on past 24 and may take three digits.
    const Case cases[] = {{1, "00:00:01"}, {1000, "00:00:01"}, {1001, "00:00:02"}, {3599999, "01:00:00"}, {HOUR * 100, "100:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(RaidListItem::countDownText(c.ms), c.shown) << c.ms;

    // The frame run by the rig has already taken a little off the 65 s, but rounding up still
    // shows 00:01:05. After another 1000 ms just under 64 s remain, shown as 00:01:04.
    ListRig l({{1, true, 65 * 1000}, {11, false, HOUR}});
    EXPECT_EQ(l.list->masterItem()->shownTexts().at(1), "00:01:05");
    l.rig.runFor(1000);
    EXPECT_EQ(l.list->masterItem()->shownTexts().at(1), "00:01:04") << "redrawn as the whole seconds change";
    EXPECT_EQ(l.list->masterItem()->slide(), RaidListItem::MOVE_WIDTH);
    l.press(*l.list->rescueList()->items()[0]);
    // 48 ms falls inside the 100 ms slide, so the offset must lie strictly between its two ends.
    // The further 100 ms below carry it past the end, where it has to rest at exactly 0.
    l.rig.runFor(48);
    EXPECT_GT(l.list->masterItem()->slide(), 0);
    EXPECT_LT(l.list->masterItem()->slide(), RaidListItem::MOVE_WIDTH) << "it slides back over 100 ms";
    l.rig.runFor(100);
    EXPECT_EQ(l.list->masterItem()->slide(), 0);
    EXPECT_EQ(l.list->rescueList()->items()[0]->slide(), RaidListItem::MOVE_WIDTH);
}

TEST(RaidList, EveryLineOfAnEntryStandsInsideItsBannerAndClearOfTheOthers)
{
    // The own raid and a request are both needed, as the two kinds of entry are checked in turn.
    // The request's 100 hours give the widest count-down.
    ListRig l({{1, true, HOUR}, {11, false, HOUR * 100}});
    // The longest of the sample game's texts at their own sizes: a boss name reaching its descenders,
    // three-digit hours and a level beside them.
    tav::GameSetting::getRoboDef(220)->name = "コロッサス Gyps";
    l.rig.text("raid.button.label.escape", "逃走まで");
    l.rig.text("raid.label.rest", "救援の残り時間");
    l.rig.text("raid.info.level.1", "Lv.%1");
    l.rig.text("raid.info.from", "%1からの依頼");
    // The banner is centred in the entry's height, so the same margin lies above and below it. The
    // two checks on top and bottom fail if the banner is made taller than the entry.
    const double top = (RaidListItem::HEIGHT - RaidListItem::BANNER_HEIGHT) / 2.0;
    const double bottom = top + RaidListItem::BANNER_HEIGHT;
    const double left = RaidListItem::BANNER_X;
    const double right = left + RaidListItem::BANNER_WIDTH;
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, RaidListItem::HEIGHT);
    for (const auto& item : {l.list->masterItem(), l.list->rescueList()->items()[0]}) {
        // The name and texts were changed after the list was set up, so the entry has to be
        // redrawn before its lines are measured.
        item->refresh();
        // Without this count a missing line would pass unnoticed, because only lines that are
        // drawn can be found outside the banner.
        ASSERT_EQ(item->shownLines().size(), 4u) << item->type;
        strelltest::expectLinesInside(item->shownLines(), item->shownTexts(), {left, top, right, bottom},
                                      std::to_string(item->type));
    }
}
