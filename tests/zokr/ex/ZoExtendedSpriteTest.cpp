/*
 * Checks dragging, snapping, click counting, throwing, gravity and pointer queries of one sprite
 * under a simulated pointer. Input goes through the rig, and a frame must run before its effect
 * can be read. A press needs two frames to reach its sprite, one to register it and one to choose
 * it, and a drag then needs a move past the drag margin. The drag state is static in
 * ZoMouseControl, so some tests check it beside the sprite's own fields.
 */
#include "support/ZoClickRig.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/ex/ZoMouseControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using strelltest::ClickRig;
using zokr::Zo;
using zokr::ZoExtendedSprite;
using zokr::ZoMouseControl;
using zokr::ZoRect;

namespace {

// Presses at (px, py), moves 20 to the right (the drag starts there) and on to (tx, ty).
void dragTo(ClickRig& rig, double px, double py, double tx, double ty)
{
    // The two frames make the sprite the click target; moving sooner would test another order of
    // events. The pointer is still down on return, so the caller decides how the drag ends.
    rig.press(px, py);
    rig.frames(2);
    // 20 units are more than the desktop drag margin of 15, so the drag starts at this point and
    // not at the press.
    rig.moveTo(px + 20, py);
    rig.frame();
    rig.moveTo(tx, ty);
    rig.frame();
}

} // namespace

TEST(ZoExtendedSprite, DraggingFollowsThePointerWithinBoundsLocksAndSnaps)
{
    struct Case {
        const char* name;
        void (*configure)(ZoExtendedSprite&);
        double tx, ty;
        double x, y;
    };
    // With the grip at 70, 25, the pointer at 437.9, 263.2 is cut to 437, 263 and puts the sprite
    // at 367, 238. A locked centre gives 437 - 50 = 387 instead. Snapping to 32 takes 367 down to
    // 352 and 238 down to 224.
    const Case cases[] = {
        {"keeps the grip", [](ZoExtendedSprite&) {}, 437.9, 263.2, 367, 238},
        {"horizontal only", [](ZoExtendedSprite& s) { s.setDragLock(true, false); }, 437, 263, 367, 100},
        {"vertical only", [](ZoExtendedSprite& s) { s.setDragLock(false, true); }, 437, 263, 100, 238},
        {"inside a rectangle",
         [](ZoExtendedSprite& s) {
             // The rectangle ends at x 350, so a sprite 100 wide stops at 250; y would be 10 - 25
             // = -15 and is held at 50.
             s.enableMouseDrag(false, nullptr, false, false, 255, std::make_shared<ZoRect>(50, 50, 300, 200));
         },
         900, 10, 250, 50},
        {"inside a sprite",
         [](ZoExtendedSprite& s) {
             auto area = std::make_shared<zokr::ZoSprite>(0, 0);
             // The area ends at 400, 300; less the sprite's own 100 by 50, the furthest position
             // is 300, 250.
             area->width = 400;
             area->height = 300;
             s.enableMouseDrag(false, area);
         },
         900, 900, 300, 250},
        {"the centre locked to the pointer", [](ZoExtendedSprite& s) { s.enableMouseDrag(false, nullptr, true); }, 437,
         263, 387, 238},
        {"snapping while dragging", [](ZoExtendedSprite& s) { s.enableMouseSnap(32, 32); }, 437, 263, 352, 224},
    };
    for (const Case& c : cases) {
        ClickRig rig;
        auto s = rig.sprite("s", 100, 100, 100, 50);
        s->enableMouseDrag();
        // Runs after the plain enableMouseDrag, so a case that calls it again overrides the
        // defaults.
        c.configure(*s);
        rig.frame();
        // The grip is where the drag started, 70, 25 from the corner; a locked centre grips at 50, 25.
        dragTo(rig, 150, 125, c.tx, c.ty);
        EXPECT_DOUBLE_EQ(s->x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(s->y, c.y) << c.name;
    }
}

TEST(ZoExtendedSprite, ReleaseEndsTheDragWithItsSnapAndOneTimeDrags)
{
    ClickRig rig;
    auto s = rig.sprite("s", 100, 100, 100, 50);
    s->enableMouseDrag(true);
    // Snaps on release only: x stays 367 during the drag and becomes 350 afterwards. The position
    // is cut down to the grid, so 238 gives 200 and not the nearer 250.
    s->enableMouseSnap(50, 50, false, true);
    std::vector<double> dragging;
    // This callback is given the pointer's x, 437 at the end, not the sprite's 367.
    s->mouseDraggingCallback = [&](ZoExtendedSprite&, double px, double) { dragging.push_back(px); };
    rig.frame();
    dragTo(rig, 150, 125, 437, 263);
    EXPECT_DOUBLE_EQ(s->x, 367);
    EXPECT_FALSE(dragging.empty());
    EXPECT_DOUBLE_EQ(dragging.back(), 437);
    rig.release(437, 263);
    rig.frame();
    EXPECT_DOUBLE_EQ(s->x, 350);
    EXPECT_DOUBLE_EQ(s->y, 200);
    // The drag was enabled as a one-time drag, so its release also switches dragging off.
    EXPECT_FALSE(s->mouseDraggable);
    s->restorePosBeforeDrag();
    EXPECT_DOUBLE_EQ(s->x, 100);
    EXPECT_DOUBLE_EQ(s->y, 100);

    // A drag switched off while it runs ends without its finished callback.
    auto t = rig.sprite("t", 600, 100, 100, 50);
    t->enableMouseDrag();
    bool finished = false;
    t->mouseDragFinishedCallback = [&](ZoExtendedSprite&, double, double) { finished = true; };
    rig.frame();
    dragTo(rig, 650, 125, 700, 300);
    // Without a running drag the checks below would pass for the wrong reason.
    ASSERT_TRUE(t->mouseDragging);
    t->disableMouseDrag();
    // Checked before another frame: switching the drag off clears the shared state at once.
    EXPECT_FALSE(ZoMouseControl::dragging);
    EXPECT_FALSE(ZoMouseControl::dragTarget);
    rig.moveTo(800, 400);
    rig.frame();
    rig.release(800, 400);
    rig.frame();
    EXPECT_FALSE(finished);
    // The drag began at x 670 with a grip of 70, so 700 - 70 = 630; the later move to 800 no
    // longer counts.
    EXPECT_DOUBLE_EQ(t->x, 630);
}

TEST(ZoExtendedSprite, ClicksThrowsAndGravity)
{
    ClickRig rig;
    auto onPress = rig.sprite("p", 100, 100, 100, 50);
    onPress->enableMouseClicks();
    auto onRelease = rig.sprite("r", 300, 100, 100, 50);
    onRelease->enableMouseClicks(true);
    rig.frame();
    for (auto target : {onPress, onRelease}) {
        const double cx = target->x + 50;
        rig.press(cx, 125);
        rig.frames(2);
        // The first sprite counts as soon as it is pressed, the second still has 0 until its press
        // ends.
        EXPECT_EQ(target->clicks(), target == onPress ? 1u : 0u);
        // A cancelled release still counts for a sprite that counts releases.
        rig.moveTo(cx, 400);
        // y 400 is 250 below the sprite's bottom edge, far past the desktop leave margin of 40, so
        // the press is cancelled before the button goes up.
        rig.frame();
        rig.release(cx, 400);
        rig.frame();
        EXPECT_EQ(target->clicks(), 1u);
    }
    // Switching clicks off drops the callbacks, so the sprite is no candidate any more.
    onPress->disableMouseClicks();
    EXPECT_FALSE(onPress->clickable);
    EXPECT_FALSE(onPress->mousePressedCallback);

    // A thrown sprite takes the pointer's last movement times its factors.
    auto ball = rig.sprite("ball", 600, 100, 100, 50);
    ball->enableMouseThrow(10, -2);
    EXPECT_TRUE(ball->clickable);
    rig.frame();
    rig.press(650, 125);
    rig.frames(2);
    // Move and release come before the same frame. The movement of 5, 3 times the factors 10, -2
    // gives a velocity of 50, -6.
    rig.moveTo(655, 128);
    rig.release(655, 128);
    rig.frame();
    EXPECT_DOUBLE_EQ(ball->velocity.x, 50);
    EXPECT_DOUBLE_EQ(ball->velocity.y, -6);

    ball->setGravity(0, 300);
    EXPECT_TRUE(ball->hasGravity);
    EXPECT_DOUBLE_EQ(ball->acceleration.y, 300);
    ball->flipGravity();
    EXPECT_EQ(ball->gravityY, -300);
    EXPECT_DOUBLE_EQ(ball->acceleration.y, -300);
    EXPECT_DOUBLE_EQ(ball->acceleration.x, 0);
    // Zero on both axes turns hasGravity off.
    ball->setGravity(0, 0);
    EXPECT_FALSE(ball->hasGravity);
}

TEST(ZoExtendedSprite, PointerQueriesWorkInWholeUnits)
{
    ClickRig rig;
    auto s = rig.sprite("s", 100.7, 100.2, 100, 50);
    rig.moveTo(99.5, 150.9);
    rig.frame();
    // Cut to 100, 100 and 99, 150: one unit out on the left, on the bottom edge.
    EXPECT_FALSE(s->isMouseOver());
    EXPECT_TRUE(s->isMouseOver(1));
    // Measured from the cut values: 99 - 100 = -1 and 150 - 100 = 50, while point() keeps the
    // fraction.
    EXPECT_EQ(s->mouseX(), -1);
    EXPECT_EQ(s->mouseY(), 50);
    EXPECT_DOUBLE_EQ(s->point().x, 100.7);
    // A negative size reaches from the position the other way.
    s->width = -100;
    // With width -100 the sprite reaches from 100 back to 0, so x 10 is over it and x 101 is just
    // past its end.
    rig.moveTo(10, 120);
    rig.frame();
    EXPECT_TRUE(s->isMouseOver());
    rig.moveTo(101, 120);
    rig.frame();
    EXPECT_FALSE(s->isMouseOver());
}

TEST(ZoExtendedSprite, EveryClickBetweenTwoFramesPressesAndReleasesInTurn)
{
    // A touchpad tap brings its press and release together; quick clicks bring several.
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> clicks;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"one tap", {{150, 125}}, {"s.press", "s.release"}},
        {"three quick clicks", {{150, 125}, {160, 130}, {150, 125}},
         {"s.press", "s.release", "s.press", "s.release", "s.press", "s.release"}},
        {"a click beside, then one on it", {{20, 20}, {150, 125}}, {"s.press", "s.release"}},
    };
    for (const Case& c : cases) {
        ClickRig rig;
        auto s = rig.sprite("s", 100, 100, 100, 50);
        rig.frame();
        // No frame runs inside this loop, so all the clicks are waiting when the next one starts.
        for (const auto& [x, y] : c.clicks) {
            rig.press(x, y);
            rig.release(x, y);
        }
        // Each click takes two frames, one for the press and one for the release; the last release
        // reaches the sprite one frame later, and one frame is spare. Three clicks get 8 frames.
        rig.frames(int(c.clicks.size()) * 2 + 2);
        EXPECT_EQ(rig.events, c.events) << c.name;
    }
}
