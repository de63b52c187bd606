/*
 * Lays lines of text out on pages and checks how they scroll in a message dialog's body. setup()
 * turns the lines into pages, setupPanel() puts the last of them on show, and swipes then move the
 * group that holds them. Each page has a base height of 58 px and 75 px for each line, and the
 * expected positions follow from these. Scrolling is driven by pointer events sent to the engine
 * with frames between them, so the order and timing of both decide whether a release is a drag or
 * a fling.
 */
#include "support/UiRig.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/MessageDialogBodyTextGroup.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using tav::MessageDialogBodyTextGroup;
using zokr::Zo;

namespace {

struct MessageDialogBodyTextGroupTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
    }
    // Builds a body of numbered lines and adds it to the screen. setup() comes before
    // setupPanel(), which places the pages that setup() made. The body covers x 278 to 838 and, at
    // the default height, y 225 to 375, so the presses at x = 500 land on it.
    std::shared_ptr<MessageDialogBodyTextGroup> body(size_t lines, double height = 150)
    {
        std::vector<std::string> text;
        for (size_t i = 0; i < lines; ++i)
            text.push_back("line " + std::to_string(i));
        auto group = std::make_shared<MessageDialogBodyTextGroup>(560, height);
        group->setup(text);
        group->setupPanel();
        group->x = 278;
        group->y = 225;
        rig.screen->add(group);
        return group;
    }
    static void pointer(plat::AppEventType type, double x, double y)
    {
        Zo::handleEvent(plat::AppEvent::pointer(type, float(x), float(y)));
    }
    // Presses at y, moves to each point with a frame between, and releases there.
    void drag(double y, std::initializer_list<double> to)
    {
        pointer(plat::AppEventType::PointerDown, 500, y);
        rig.frame();
        // The release repeats the last point of the drag, so it adds no movement. With an empty
        // list it falls where the press was.
        double last = y;
        for (double p : to) {
            pointer(plat::AppEventType::PointerMove, 500, p);
            rig.frame();
            last = p;
        }
        pointer(plat::AppEventType::PointerUp, 500, last);
        rig.frame();
    }

    strelltest::UiRig rig;
};

TEST_F(MessageDialogBodyTextGroupTest, BlankLinesTakeNoSpaceAndPagesBreakPastEighteenHundred)
{
    auto group = std::make_shared<MessageDialogBodyTextGroup>(560, 150);
    group->setup(std::vector<std::string>{"first", "", "second", ""});
    ASSERT_EQ(group->material().size(), 1u);
    // The two blank lines are dropped, so the height counts two lines: 58 + 150 = 208.
    EXPECT_EQ(group->material()[0]->lines(), (std::vector<std::string>{"first", "second"}));
    EXPECT_DOUBLE_EQ(group->material()[0]->height, 58 + 2 * 75);

    // 58 + 23 x 75 = 1783 still takes a line; past 1800 the next page begins.
    auto paged = body(25);
    ASSERT_EQ(paged->material().size(), 2u);
    // After 24 lines the height is 58 + 24 x 75 = 1858, past 1800, so the line with index 24 opens
    // the second page.
    EXPECT_EQ(paged->material()[0]->lines().size(), 24u);
    EXPECT_EQ(paged->material()[1]->lines(), std::vector<std::string>{"line 24"});
    EXPECT_DOUBLE_EQ(paged->material()[0]->y, -45) << "the first line shows 23 px below the top";
    // -45 + 1858 - 60 = 1753: the second page starts 60 px above the end of the first.
    EXPECT_DOUBLE_EQ(paged->material()[1]->y, -45 + 1858 - 60) << "pages overlap by 60 px";
    EXPECT_DOUBLE_EQ(paged->material()[1]->x, 10);

    group->setup(std::nullopt);
    EXPECT_EQ(group->material().size(), 1u) << "no lines add nothing";
}

TEST_F(MessageDialogBodyTextGroupTest, OnlyTheLastFifteenPagesShow)
{
    // 24 lines fill a page, so 385 lines make 16 full pages and a 17th with one line. Showing the
    // last 15 makes 17 - 15 = 2 the first index on show.
    auto group = body(24 * 16 + 1);
    ASSERT_EQ(group->material().size(), 17u);
    EXPECT_EQ(group->firstShownIndex(), 2u);
    EXPECT_EQ(group->entities().size(), 15u);
    EXPECT_EQ(group->entities().front(), group->material()[2]);
    EXPECT_TRUE(group->isLoaded());
    // Held here so that its state can still be read after the group has been disposed.
    auto unshown = group->material()[0];
    group->dispose();
    EXPECT_TRUE(unshown->disposed) << "pages never shown are freed too";
}

TEST_F(MessageDialogBodyTextGroupTest, LongTextFlingsAndSpringsBackAtBothEnds)
{
    auto group = body(30);
    EXPECT_FALSE(group->isShortSwipeRange());
    // first and last refer into the group's own list of pages, so that list must not be rebuilt
    // while they are in use. The two lambdas work the edges out afresh at each call, as the group
    // moves between the checks.
    const auto& first = group->material().front();
    const auto& last = group->material().back();
    auto start = [&] { return group->_entities->y + first->y; };
    auto end = [&] { return group->_entities->y + last->y + last->height; };

    // Slowly past the top and let go: pulled back until the text starts at the range.
    pointer(plat::AppEventType::PointerDown, 500, 250);
    rig.frame();
    for (double y : {270.0, 330.0, 360.0}) {
        pointer(plat::AppEventType::PointerMove, 500, y);
        rig.frame();
    }
    // The finger has moved 110 px in all, from 250 to 360, but the group only 90: the first step,
    // to 270, starts the drag and is not added.
    EXPECT_DOUBLE_EQ(group->_entities->y, 90) << "the drag follows the finger past the end";
    // The pause before the release takes the speed out of the drag, so what follows is the spring
    // and not a fling.
    rig.frame(300);
    pointer(plat::AppEventType::PointerUp, 500, 360);
    rig.frame();
    rig.runFor(3000);
    EXPECT_NEAR(start(), group->swipeRangeMin(), 2);

    // A quick flick upwards flies on after the release, and the end springs back too.
    drag(350, {330, 250});
    const double released = group->_entities->y;
    rig.runFor(100);
    EXPECT_LT(group->_entities->y, released) << "flung";
    // Far past the end: the second page begins at 1753 and is 58 + 6 x 75 = 508 high, so the text
    // ends at 2261 - 5000 = -2739 until the spring pulls it back.
    group->setGroupPosition(-5000);
    rig.runFor(3000);
    EXPECT_NEAR(end(), group->swipeRangeMax(), 2);
}

TEST_F(MessageDialogBodyTextGroupTest, TheDialogGivesItsScrollingBodyABar)
{
    // Thirty lines go past one page, so this body has to scroll. The one-line dialog below is the
    // opposite case, where the bar stays hidden.
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line " + std::to_string(i) + "\n";
    auto dialog = std::make_shared<tav::MessageDialog>(tav::MessageDialog::TYPE_MESSAGE, text, nullptr, std::string(),
                                                       nullptr, 0, std::nullopt, true);
    Zo::pushState(dialog);
    rig.frame();
    const auto& bodyGroup = dialog->bodyGroup();
    ASSERT_TRUE(bodyGroup);
    ASSERT_TRUE(bodyGroup->scrollBar());
    EXPECT_TRUE(bodyGroup->isBarVisible());
    const auto& members = dialog->members();
    EXPECT_NE(std::find(members.begin(), members.end(), bodyGroup->scrollBar()), members.end()) << "held by the dialog";
    EXPECT_DOUBLE_EQ(bodyGroup->scrollBar()->x, 560 - bodyGroup->scrollBar()->width) << "along the body's right edge";

    auto shortDialog = std::make_shared<tav::MessageDialog>(tav::MessageDialog::TYPE_MESSAGE, "one line", nullptr,
                                                            std::string(), nullptr, 0, std::nullopt, true);
    Zo::pushState(shortDialog);
    rig.frame();
    EXPECT_FALSE(shortDialog->bodyGroup()->isBarVisible());
}

TEST_F(MessageDialogBodyTextGroupTest, ShortTextIgnoresSwipes)
{
    auto group = body(1);
    EXPECT_TRUE(group->isShortSwipeRange());
    drag(300, {280, 200});
    EXPECT_DOUBLE_EQ(group->_entities->y, 0);
    // Clearing empties the stored pages and the ones on show alike.
    group->clearList();
    EXPECT_TRUE(group->material().empty());
    EXPECT_TRUE(group->entities().empty());
}

} // namespace
