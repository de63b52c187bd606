#include "support/UiRig.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialogBodyTextGroup.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using tav::MessageDialogBodyTextGroup;
using zokr::Zo;

namespace {

struct MessageDialogBodyTextGroupTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
    }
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
    EXPECT_EQ(group->material()[0]->lines(), (std::vector<std::string>{"first", "second"}));
    EXPECT_DOUBLE_EQ(group->material()[0]->height, 58 + 2 * 75);

    // 58 + 23 x 75 = 1783 still takes a line; past 1800 the next page begins.
    auto paged = body(25);
    ASSERT_EQ(paged->material().size(), 2u);
    EXPECT_EQ(paged->material()[0]->lines().size(), 24u);
    EXPECT_EQ(paged->material()[1]->lines(), std::vector<std::string>{"line 24"});
    EXPECT_DOUBLE_EQ(paged->material()[0]->y, -45) << "the first line shows 23 px below the top";
    EXPECT_DOUBLE_EQ(paged->material()[1]->y, -45 + 1858 - 60) << "pages overlap by 60 px";
    EXPECT_DOUBLE_EQ(paged->material()[1]->x, 10);

    group->setup(std::nullopt);
    EXPECT_EQ(group->material().size(), 1u) << "no lines add nothing";
}

TEST_F(MessageDialogBodyTextGroupTest, OnlyTheLastFifteenPagesShow)
{
    auto group = body(24 * 16 + 1);
    ASSERT_EQ(group->material().size(), 17u);
    EXPECT_EQ(group->firstShownIndex(), 2u);
    EXPECT_EQ(group->entities()->members().size(), 15u);
    EXPECT_EQ(group->entities()->members().front(), group->material()[2]);
    EXPECT_TRUE(group->isLoaded());
    auto unshown = group->material()[0];
    group->dispose();
    EXPECT_TRUE(unshown->disposed) << "pages never shown are freed too";
}

TEST_F(MessageDialogBodyTextGroupTest, LongTextFollowsTheFingerWithinItsEnds)
{
    auto group = body(30);
    EXPECT_FALSE(group->isShortSwipeRange());
    // The first 14 px are a tap's slack; the list moves with the finger after that.
    drag(300, {290, 280, 180});
    EXPECT_DOUBLE_EQ(group->entities()->y, -100);
    EXPECT_EQ(group->swipeState(), 0);
    drag(300, {330, 500});
    EXPECT_DOUBLE_EQ(group->entities()->y, 0) << "not past the top";
    drag(300, {280, -5000});
    const auto& last = group->material().back();
    EXPECT_DOUBLE_EQ(group->entities()->y, 150 - (last->y + last->height)) << "not past the end";
    const double end = group->entities()->y;
    drag(100, {80, 0}) ;
    EXPECT_DOUBLE_EQ(group->entities()->y, end) << "a press outside the text moves nothing";
}

TEST_F(MessageDialogBodyTextGroupTest, ShortTextIgnoresSwipes)
{
    auto group = body(1);
    EXPECT_TRUE(group->isShortSwipeRange());
    drag(300, {280, 200});
    EXPECT_DOUBLE_EQ(group->entities()->y, 0);
    group->clearList();
    EXPECT_TRUE(group->material().empty());
    EXPECT_TRUE(group->entities()->members().empty());
}

} // namespace
