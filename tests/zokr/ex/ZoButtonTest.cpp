/*
 * Drives a button with a simulated pointer and checks which frame it shows, when its callback
 * fires and what becomes of its label. Each step queues pointer input on the rig, runs a frame and
 * only then reads the result, since the button reacts in its update. The platform given to the rig
 * decides how far outside the box the pointer still counts.
 */
#include "support/ZoClickRig.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using strelltest::ClickRig;
using zokr::ZoButton;

namespace {

// Guards the case of no current animation, so a missing frame shows up as a failed comparison and
// not as a null dereference.
std::string shown(const ZoButton& button) { return button.animation ? button.animation->name : ""; }

} // namespace

TEST(ZoButton, FramesFollowThePointerAndTheCallbackFiresOnRelease)
{
    ClickRig rig;
    auto button = std::make_shared<ZoButton>(100, 100);
    rig.screen->add(button);
    int clicks = 0;
    button->onClick([&] { ++clicks; });
    EXPECT_DOUBLE_EQ(button->width, 150);
    EXPECT_DOUBLE_EQ(button->height, 30);

    rig.moveTo(50, 50);
    rig.frame();
    EXPECT_EQ(shown(*button), "idle");
    // Within the hover margin of 4.
    rig.moveTo(97, 105);
    // x 97 is 3 units left of the edge at 100, and y 105 lies within the box's 100 to 130.
    rig.frame();
    EXPECT_EQ(shown(*button), "hover");
    rig.press(120, 110);
    rig.frame();
    EXPECT_EQ(shown(*button), "down");
    EXPECT_EQ(button->pressOffset(), 1u);
    EXPECT_EQ(clicks, 0);
    rig.frame();
    EXPECT_EQ(shown(*button), "down");
    rig.release(120, 110);
    rig.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shown(*button), "hover");
    EXPECT_EQ(button->pressOffset(), 0u);
    // Further frames without input show that one release fires the callback once.
    rig.frames(2);
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click.
    rig.press(120, 110);
    rig.frame();
    rig.release(400, 400);
    rig.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shown(*button), "idle");

    // Firing on the press instead.
    button->onClick([&] { clicks += 10; }, false);
    // The second onClick replaces the first callback: the count goes from 1 to 11, not 12, and the
    // release adds nothing.
    rig.press(120, 110);
    rig.frame();
    EXPECT_EQ(clicks, 11);
    rig.release(120, 110);
    rig.frame();
    EXPECT_EQ(clicks, 11);
}

TEST(ZoButton, TheLabelSinksWhileHeldAndGoesWithTheButton)
{
    ClickRig rig;
    auto button = std::make_shared<ZoButton>(100, 100);
    rig.screen->add(button);
    button->text("OK");
    ASSERT_TRUE(button->label);
    EXPECT_EQ(button->label->text(), "OK");
    EXPECT_EQ(button->label->parent(), button);
    EXPECT_EQ(button->label->align, "center");
    EXPECT_DOUBLE_EQ(button->label->colorComponent.red, 0.113);
    rig.frame();
    // The label's y is relative to the button, so it stays 6 although the button is at 100.
    EXPECT_DOUBLE_EQ(button->label->y, 6);
    EXPECT_DOUBLE_EQ(button->label->globalX(), 100);
    rig.press(120, 110);
    rig.frame();
    EXPECT_DOUBLE_EQ(button->label->y, 7);
    rig.release(120, 110);
    rig.frame();
    EXPECT_DOUBLE_EQ(button->label->y, 6);

    // A new label replaces the old one, which is disposed; so is the label with the button.
    const auto first = button->label;
    button->text("Cancel", nullptr, 8, 2);
    EXPECT_TRUE(first->disposed);
    EXPECT_DOUBLE_EQ(button->label->x, 2);
    button->dispose();
    EXPECT_TRUE(button->label->disposed);
}

TEST(ZoButton, HoversAndClicksWithinTheHoverMarginOfThePlatform)
{
    struct Case {
        const char* platform;
        double margin;
    };
    const Case cases[] = {{"", 4}, {"android", 26}};
    for (const Case& c : cases) {
        ClickRig rig(c.platform);
        auto button = std::make_shared<ZoButton>(100, 100);
        rig.screen->add(button);
        int clicks = 0;
        button->onClick([&] { ++clicks; });
        // On android the reach is 100 - 26 = 74: x 73 leaves the button idle, and x 74 makes it
        // hover.
        rig.moveTo(100 - c.margin - 1, 105);
        rig.frame();
        EXPECT_EQ(shown(*button), "idle") << c.platform;
        rig.moveTo(100 - c.margin, 105);
        rig.frame();
        EXPECT_EQ(shown(*button), "hover") << c.platform;
        // Pressed at the margin, outside the box itself, the button must still click.
        rig.press(100 - c.margin, 105);
        rig.frame();
        rig.release(100 - c.margin, 105);
        rig.frame();
        EXPECT_EQ(clicks, 1) << c.platform;
    }
}
