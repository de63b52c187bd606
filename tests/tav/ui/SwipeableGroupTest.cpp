/*
 * Simulates a finger on a scrolling list frame by frame and checks where the list ends up, how
 * fast it moves and whether a row counts a click. A press moves the list from pressed to dragging
 * once it leaves the slack, and a release either flings it, lets it spring back to its range or
 * leaves it standing. Pointer calls only queue input; a frame has to run before the list reacts,
 * so the timing of the frames is part of each case. The last tests cover the scroll bars, which
 * follow the content's offset.
 */
#include "support/UiRig.h"

#include "tav/ui/ScrollContainer.h"
#include "tav/ui/SwipeableGroup.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using strelltest::UiRig;
using tav::SwipeableGroup;
using zokr::Zo;

namespace {

constexpr double LIST_X = 100;
constexpr double LIST_Y = 100;
// Ten rows make 600 px and overflow the 200 px range; three make 180 px and fit.
constexpr double ROW = 60;

// A vertical list 300 x 200 at (100, 100) with rows 300 x 60 that count their clicks as list entries
// do: a release that was not cancelled, while the list has not become a drag.
struct SwipeRig {
    // The row callbacks capture this, so a rig must stay where it was built. The list's box and
    // range are set before the rows go in.
    explicit SwipeRig(int rows = 10)
    {
        rig.startScreen();
        list = std::make_shared<SwipeableGroup>(false);
        list->width = 300;
        list->height = 200;
        list->make(LIST_X, LIST_Y);
        list->setSwipeRange(0, 200);
        for (int i = 0; i < rows; ++i) {
            auto row = std::make_shared<zokr::ZoExtendedSprite>();
            row->width = 300;
            row->height = ROW;
            row->make(0, ROW * i);
            row->mouseReleasedCallback = [this](zokr::ZoExtendedSprite& entry, double, double) {
                if (!entry.canceledAfterPressed && !list->isSwipingWithOutPrecision(SwipeableGroup::STATE_PRESSED))
                    ++clicks;
            };
            list->add(row);
        }
        rig.screen->add(list);
        rig.frame();
    }
    // The content's offset inside the list: 0 at the start, negative once the rows have moved up.
    double top() const { return list->_entities->y; }
    // Down at (250, y); the list takes the press in the first frame, an entry in the second.
    void press(double y)
    {
        UiRig::pointerDown(250, y);
        rig.frame();
        rig.frame();
    }
    // The time passed here is the length of the frame that handles the move, and so it also sets
    // the speed the list measures.
    void move(double y, uint32_t ms = 16)
    {
        UiRig::pointerMove(250, y);
        rig.frame(ms);
    }
    void release(double y, uint32_t ms = 16)
    {
        UiRig::pointerUp(250, y);
        rig.frame(ms);
    }

    UiRig rig;
    std::shared_ptr<SwipeableGroup> list;
    int clicks = 0;
};

TEST(SwipeableGroupTest, ContentThatFitsItsRangeIgnoresPressesAndNeverSpringsBack)
{
    SwipeRig s(3);
    EXPECT_TRUE(s.list->isShortSwipeRange());
    // Puts the content 50 px off its start, so that a spring, if one acted, would be seen in the
    // final position.
    s.list->moveItems(50);
    s.press(250);
    EXPECT_FALSE(s.list->isSwiping());
    s.move(200);
    s.move(150);
    s.release(150);
    s.rig.runFor(1000);
    EXPECT_DOUBLE_EQ(s.top(), 50) << "not dragged, not pulled back";
}

TEST(SwipeableGroupTest, OnlyAPressInsideTheListsBoxStartsASwipe)
{
    struct Case {
        const char* name;
        double width;
        double x;
        double y;
        bool swipes;
    };
    // The bottom edge itself, 100 + 200 = 300, still belongs to the list, and 301 does not. With
    // no width, the first row spans x from 100 to 400.
    const std::vector<Case> cases{
        {"inside", 300, 250, 250, true},
        {"on the bottom edge", 300, 250, LIST_Y + 200, true},
        {"below", 300, 250, LIST_Y + 201, false},
        {"left of it", 300, 99, 250, false},
        // Without a width the first entry's extent across the axis counts.
        {"no width, over the first entry", 0, 390, 250, true},
        {"no width, beside the first entry", 0, 401, 250, false},
    };
    for (const auto& c : cases) {
        SwipeRig s;
        s.list->width = c.width;
        UiRig::pointerDown(c.x, c.y);
        // One frame is enough here, because only the list has to take the press, not a row.
        s.rig.frame();
        EXPECT_EQ(s.list->isSwiping(), c.swipes) << c.name;
    }
}

TEST(SwipeableGroupTest, TheFirstFourteenPixelsAreATapsSlack)
{
    struct Case {
        int pull;
        int clicks;
        int dragState;
    };
    // At 14 px the press still ends as a click; at 15 it has become a drag and the row's click is
    // lost.
    for (const auto& c : std::vector<Case>{{14, 1, SwipeableGroup::STATE_PRESSED}, {15, 0, SwipeableGroup::STATE_DRAGGING}}) {
        SwipeRig s;
        s.press(250);
        s.move(250 - c.pull);
        EXPECT_EQ(s.list->swipeState(), c.dragState) << c.pull;
        EXPECT_DOUBLE_EQ(s.top(), 0) << "nothing moves while the press becomes a drag: " << c.pull;
        s.release(250 - c.pull);
        EXPECT_EQ(s.clicks, c.clicks) << c.pull;
    }
    // Past the slack the list follows the finger one to one.
    SwipeRig s;
    s.press(250);
    // These 20 px pass the slack and are used up by the change to a drag. The next 40 px, from 230
    // to 190, move the list by -40.
    s.move(230);
    s.move(190);
    EXPECT_DOUBLE_EQ(s.top(), -40);
}

TEST(SwipeableGroupTest, APressStopsAListFasterThan25PxPerSecondAndThenClicksNothing)
{
    struct Case {
        int speed;
        int clicks;
    };
    // The limit is the same in both directions. At 25 px/s the press still counts as a tap; at 26
    // it is spent on stopping the list, although the velocity is 0 afterwards in either case.
    for (const auto& c : std::vector<Case>{{26, 0}, {-26, 0}, {25, 1}, {-25, 1}}) {
        SwipeRig s;
        s.list->setItemsVelocity(c.speed);
        s.press(250);
        EXPECT_EQ(s.list->_entities->velocity.y, 0) << c.speed;
        s.release(250);
        EXPECT_EQ(s.clicks, c.clicks) << c.speed;
    }
}

TEST(SwipeableGroupTest, AReleaseFlingsOnlyWithin200MsOfTheLastSample)
{
    struct Case {
        uint32_t held;
        bool flies;
    };
    for (const auto& c : std::vector<Case>{{199, true}, {200, false}}) {
        SwipeRig s;
        s.press(280);
        s.move(260);
        // The drag's first move is its first sample; 30 px more make the next one, 16 ms later.
        s.move(230);
        ASSERT_DOUBLE_EQ(s.top(), -30);
        // The release adds its own frame of 16 ms, so the time since the last sample comes to
        // exactly the held value: 183 + 16 = 199.
        s.rig.frame(c.held - 16);
        s.release(230);
        EXPECT_EQ(s.list->_entities->velocity.y != 0, c.flies) << c.held;
        s.rig.runFor(500);
        if (c.flies)
            EXPECT_LT(s.top(), -200) << "-30 px in 16 ms is 1875 px/s";
        else
            EXPECT_DOUBLE_EQ(s.top(), -30);
    }
}

TEST(SwipeableGroupTest, AFlickTooShortForASampleMeasuresFromThePressToTheLastPressedPosition)
{
    struct Case {
        int pull;
        double speed;
    };
    // 48 ms from the press to the release; 1 px in that time is under 0.05 px/ms and dropped.
    for (const auto& c : std::vector<Case>{{12, -250}, {-12, 250}, {1, 0}}) {
        // A pull of 12 px in 48 ms is 0.25 px/ms, or 250 px/s, negative because the finger moves
        // up. One pixel gives about 0.02 px/ms.
        SwipeRig s;
        s.press(250);
        s.move(250 - c.pull);
        // Sent without release(), so that the offset can be read between the finger lifting and
        // the frame that handles it.
        UiRig::pointerUp(250, 250 - c.pull);
        const double before = s.list->_entities->y;
        s.rig.frame();
        // The release frame's own step has already taken the drag off the speed.
        const double drag = c.speed == 0 ? 0 : (c.speed < 0 ? 1 : -1) * SwipeableGroup::DRAG * 0.016;
        // The drag works against the motion, so it is added to a negative speed and taken from a
        // positive one.
        EXPECT_NEAR(s.list->_entities->velocity.y, c.speed + drag, 1e-9) << c.pull;
        EXPECT_EQ(s.top() != before, c.speed != 0) << c.pull;
    }
}

TEST(SwipeableGroupTest, ADragPastTheStartSpringsBackFromTwoPixelsOn)
{
    struct Case {
        int beyond;
        bool springs;
    };
    for (const auto& c : std::vector<Case>{{1, false}, {2, true}, {100, true}}) {
        SwipeRig s;
        // The target offset, counted from the range's start. The 15 px to 265 just pass the slack,
        // so the following move shifts the list by exactly this amount.
        const int start = s.list->swipeRangeMin() + c.beyond;
        s.press(250);
        s.move(265);
        s.move(265 + start);
        ASSERT_DOUBLE_EQ(s.top(), start);
        // Held past the fling window, so only the spring acts.
        s.rig.frame(300);
        s.release(265 + start);
        s.rig.runFor(3000);
        if (c.springs) {
            // The spring need not land exactly on the range: it may rest a little before it or
            // overshoot by less than 2 px.
            EXPECT_LT(s.top(), s.list->swipeRangeMin() + 1.5) << "back to under 2 px from the range: " << c.beyond;
            EXPECT_GT(s.top(), s.list->swipeRangeMin() - 2) << c.beyond;
        } else {
            EXPECT_DOUBLE_EQ(s.top(), start) << c.beyond;
        }
    }
    // And past the end: pulled until the last entry's end is back at the range's end.
    SwipeRig s;
    s.press(280);
    s.move(260);
    // Of the 440 px pulled, 20 go to the slack. Moving the rest one to one puts the end of the
    // rows at 600 - 420 = 180, short of the range's end at 200.
    s.move(-160);
    ASSERT_LT(s.top() + 10 * ROW, s.list->swipeRangeMax());
    s.rig.frame(300);
    s.release(-160);
    s.rig.runFor(3000);
    EXPECT_NEAR(s.top() + 10 * ROW, s.list->swipeRangeMax(), 2);
}

TEST(SwipeableGroupTest, AProgrammaticMoveTakes300MsWhateverItsDistance)
{
    struct Case {
        int offset;
        int time;
    };
    for (const auto& c : std::vector<Case>{{0, 0}, {-100, 300}, {-300, 300}}) {
        SwipeRig s;
        int arrivals = 0;
        uint32_t arrivedAt = 0;
        // Zo::now is the frame clock, so arrival can be measured only to the frame; the check
        // below allows 32 ms, two plain frames.
        const uint32_t started = Zo::now;
        EXPECT_EQ(s.list->setItemsPositionFollowPath(c.offset, [&] {
            ++arrivals;
            arrivedAt = Zo::now;
        }),
                  c.time)
            << c.offset;
        // Twice the length of the motion, so a second arrival would be counted too.
        s.rig.runFor(600);
        // A move to the current offset returns 0 and never calls back, so a caller must not wait
        // for the arrival in that case.
        if (c.time == 0) {
            EXPECT_EQ(arrivals, 0) << "no motion, so no arrival";
            EXPECT_DOUBLE_EQ(s.top(), 0);
            continue;
        }
        EXPECT_EQ(arrivals, 1) << c.offset;
        EXPECT_NEAR(double(arrivedAt - started), 300, 32) << c.offset;
        EXPECT_NEAR(s.top(), c.offset, 1) << c.offset;
    }
}

TEST(SwipeableGroupTest, TheScrollBarMeasuresOnAddAndFollowsTheOffset)
{
    SwipeRig s;
    s.list->initScrollBar(s.rig.screen);
    const auto& bar = s.list->scrollBar();
    // 600 px of rows and twice the margin, in a view of 200.
    EXPECT_DOUBLE_EQ(s.list->getListLength(), 606);
    EXPECT_NEAR(bar->height, 200.0 * 200 / 606, 1);
    EXPECT_DOUBLE_EQ(s.list->outOfRange(), 406);
    EXPECT_TRUE(s.list->isBarVisible());
    EXPECT_DOUBLE_EQ(bar->x, 300 - bar->width) << "along the right edge";
    // Half of the 406 px that can be scrolled, so the bar stands halfway along its own way.
    s.list->setGroupPosition(-203);
    s.rig.frame();
    EXPECT_NEAR(bar->y, 203 * s.list->movableRange() / 406, 1e-9);
    s.list->setGroupPosition(-1000);
    s.rig.frame();
    EXPECT_DOUBLE_EQ(bar->y, s.list->movableRange()) << "held at its end";

    // Entries added with the measuring off change nothing until the list is measured again.
    s.list->updateScrollBarAddTiming = false;
    auto extra = std::make_shared<zokr::ZoExtendedSprite>();
    extra->width = 300;
    extra->height = ROW;
    extra->make(0, 600);
    s.list->add(extra);
    EXPECT_DOUBLE_EQ(s.list->getListLength(), 606);
    // The eleventh row brings the length to 660 + 6 = 666.
    s.list->setupScrollBar();
    EXPECT_DOUBLE_EQ(s.list->getListLength(), 666);

    // 180 + 6 = 186 px stays under the 200 px view.
    SwipeRig fits(3);
    fits.list->initScrollBar(fits.rig.screen);
    EXPECT_FALSE(fits.list->isBarVisible()) << "nothing to scroll, no bar";
}

TEST(SwipeableGroupTest, AScrollContainerShowsWhereTheScrolledGroupStands)
{
    UiRig rig;
    rig.startScreen();
    auto first = std::make_shared<zokr::ZoEntity>(0, 0);
    auto last = std::make_shared<zokr::ZoEntity>(900, 0);
    last->width = 100;
    auto scrolled = std::make_shared<zokr::ZoEntity>();
    auto bar = std::make_shared<tav::ScrollContainer>(200);
    // The bar joins the screen first and is then told what to follow; it reads the group's offset
    // again in later frames.
    rig.screen->add(bar);
    // 1000 px of content in a view of 500: a bar of 40 px with 160 px to travel over 500 px.
    bar->setup(first, last, scrolled, 500);
    EXPECT_DOUBLE_EQ(bar->bar()->width, 40);
    // -250 is half of the 500 px of scroll, so the bar covers half of its 160 px. At -900 the
    // offset exceeds the scroll and the bar stops at the end of its way.
    scrolled->x = -250;
    rig.frame();
    EXPECT_DOUBLE_EQ(bar->bar()->x, 80);
    scrolled->x = -900;
    rig.frame();
    EXPECT_DOUBLE_EQ(bar->bar()->x, 160);

    // The content now ends at 300 + 100 = 400, inside the view of 500. The bar goes to 0 even
    // though the group still stands at -900.
    last->x = 300;
    bar->setup(first, last, scrolled, 500);
    rig.frame();
    EXPECT_DOUBLE_EQ(bar->bar()->x, 0) << "content no wider than the view";
}

} // namespace
