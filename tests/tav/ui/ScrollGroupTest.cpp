/*
 * Puts plain boxes into a 200 by 40 px scroll group and follows their position and phase from
 * frame to frame. A member wider than the group rests, moves left by a fixed step, hides and
 * starts over, while one that fits is placed by the layout number and stays still unless the group
 * was made with `within`. Time passes only through the rig's frames.
 */
#include "support/UiRig.h"

#include "tav/ui/ScrollGroup.h"

#include "zokr/Zo.h"
#include "zokr/ZoEntity.h"

#include <gtest/gtest.h>

#include <memory>

using tav::ScrollGroup;

namespace {

std::shared_ptr<zokr::ZoEntity> box(double w, double h)
{
    auto member = std::make_shared<zokr::ZoEntity>();
    member->width = w;
    member->height = h;
    return member;
}

struct ScrollGroupTest : ::testing::Test {
    void SetUp() override { rig.startScreen(); }
    std::shared_ptr<ScrollGroup> marquee(int layout = 4, bool within = false)
    {
        // Moves 1.5 px to the left per frame and not at all vertically, after a rest of 2000 ms
        // and with 1000 ms hidden between rounds.
        auto group = std::make_shared<ScrollGroup>(200, 40, layout, -1.5, 0, 2000, 1000, within);
        rig.screen->add(group);
        return group;
    }
    strelltest::UiRig rig;
};

TEST_F(ScrollGroupTest, ALongTextRestsScrollsOutAtAFixedStepPerFrameHidesAndStartsAgain)
{
    auto group = marquee();
    auto text = box(300, 30);
    group->add(text);
    EXPECT_DOUBLE_EQ(text->x, 0) << "a text wider than the box starts at its left edge";
    rig.frame();
    // The phase is already PHASE_MOVE during the rest, so the position and not the phase tells
    // whether the text has set off.
    EXPECT_EQ(group->phaseOf(text), ScrollGroup::PHASE_MOVE);
    rig.runFor(1984);
    EXPECT_DOUBLE_EQ(text->x, 0) << "rests 2000 ms";
    rig.frame();
    EXPECT_DOUBLE_EQ(text->x, -1.5);

    // 1.5 px a frame whatever the frame's length: 200 frames until its right end passes the left edge.
    int frames = 1;
    // The limit of 1000 frames ends the loop if the text never leaves; the expected count is 300 /
    // 1.5 = 200, with the first step taken above.
    while (group->phaseOf(text) == ScrollGroup::PHASE_MOVE && frames < 1000) {
        rig.frame(33);
        ++frames;
    }
    EXPECT_EQ(frames, 200);
    EXPECT_DOUBLE_EQ(text->x, -300);
    // 30 frames of 33 ms make 990 ms, just short of the hidden time; the next frame reaches 1023
    // and brings the text back.
    rig.runFor(990, 33);
    EXPECT_DOUBLE_EQ(text->x, -300) << "hidden for 1000 ms";
    rig.frame(33);
    EXPECT_DOUBLE_EQ(text->x, 0) << "back at its start";
    EXPECT_EQ(group->phaseOf(text), ScrollGroup::PHASE_WAIT_BEGIN);
}

TEST_F(ScrollGroupTest, MembersThatFitStandWhereTheLayoutPutsThem)
{
    struct Case {
        int layout;
        double x;
        double y;
    };
    // The layout counts through a 3 by 3 grid row by row. 7 is the middle of the bottom row: x =
    // (200 - 100) / 2 = 50 and y = 40 - 20 = 20.
    for (const auto& c : std::vector<Case>{{0, 0, 0}, {4, 50, 10}, {8, 100, 20}, {7, 50, 20}, {3, 0, 10}}) {
        auto group = marquee(c.layout);
        auto text = box(100, 20);
        group->add(text);
        EXPECT_DOUBLE_EQ(text->x, c.x) << c.layout;
        EXPECT_DOUBLE_EQ(text->y, c.y) << c.layout;
        EXPECT_EQ(group->phaseOf(text), ScrollGroup::PHASE_NONE) << c.layout;
    }
    auto group = marquee();
    auto exact = box(200, 20);
    group->add(exact);
    rig.runFor(3000);
    EXPECT_DOUBLE_EQ(exact->x, 0) << "exactly as wide as the box: still";

    auto always = marquee(4, true);
    auto narrow = box(100, 20);
    always->add(narrow);
    rig.runFor(2100);
    // Centred, the box would stand at 50, so anything less means that it has moved.
    EXPECT_LT(narrow->x, 50) << "made with within, a fitting text scrolls too";
}

TEST_F(ScrollGroupTest, ARemovedMemberStopsAtOnce)
{
    auto group = marquee();
    auto text = box(300, 30);
    group->add(text);
    rig.runFor(2100);
    // The text has to be on its way, or standing still after the removal would prove nothing.
    ASSERT_LT(text->x, 0);
    group->remove(text);
    const double at = text->x;
    rig.runFor(500);
    EXPECT_DOUBLE_EQ(text->x, at);
    EXPECT_EQ(group->phaseOf(text), ScrollGroup::PHASE_NONE);
}

} // namespace
