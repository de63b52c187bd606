/*
 * Checks how the pointer's single press is given to one sprite and how it ends. In the frame that
 * reports a press, the sprites under the pointer put themselves on clickStack; the next frame
 * picks one as clickTarget and calls its press callback. From there the press ends in a release,
 * in a cancel when the pointer or sprite strays too far, or in a drag, which itself ends with a
 * cancel. All this state is static, and rig.events records the callbacks in order, so the tests
 * count frames exactly.
 */
#include "support/ZoClickRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoLockKey.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/ex/ZoMouseControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using strelltest::ClickRig;
using strelltest::ProbeState;
using zokr::Zo;
using zokr::ZoExtendedSprite;
using zokr::ZoMouseControl;

namespace {

using Events = std::vector<std::string>;

} // namespace

TEST(ZoMouseControl, OneCandidateWinsByHoverThenPriorityThenDistance)
{
    struct Box {
        double x, y;
        int w, h;
        uint32_t priority;
    };
    struct Case {
        const char* name;
        Box a, b;
        double px, py;
        int sortOrder;
        const char* winner;
    };
    // In the first case x 98 is inside a (0 to 100) and 4 short of b at 102, so a wins despite b's
    // priority of 10. In the middle two, x 160 is inside both boxes, a reaching to 200 and b
    // starting at 150. With equal priority the centres decide: a's at x 100 is 60 away, b's at 250
    // is 90 away. The last case repeats the first with the order turned round.
    const Case cases[] = {
        // b holds the pointer only within the desktop hover margin of 4.
        {"exact hover beats margin and priority", {0, 0, 100, 50, 0}, {102, 0, 100, 50, 10}, 98, 25,
         ZoMouseControl::ASCENDING, "a"},
        {"priority beats distance", {0, 0, 200, 100, 0}, {150, 0, 200, 100, 10}, 160, 50, ZoMouseControl::ASCENDING,
         "b"},
        {"the nearer centre wins", {0, 0, 200, 100, 0}, {150, 0, 200, 100, 0}, 160, 50, ZoMouseControl::ASCENDING,
         "a"},
        {"descending lets the worst win", {0, 0, 100, 50, 0}, {102, 0, 100, 50, 10}, 98, 25,
         ZoMouseControl::DESCENDING, "b"},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            ClickRig rig;
            // The order is static and shared by all sprites, so every run sets its own instead of
            // inheriting that of the case before.
            ZoMouseControl::sortOrder = c.sortOrder;
            // The order of registration plays no part.
            const Box& first = reversed ? c.b : c.a;
            const Box& second = reversed ? c.a : c.b;
            // The name goes with the box, not with the place in the order, so the expected winner
            // is the same in both runs.
            auto s1 = rig.sprite(reversed ? "b" : "a", first.x, first.y, first.w, first.h);
            auto s2 = rig.sprite(reversed ? "a" : "b", second.x, second.y, second.w, second.h);
            s1->priorityID = first.priority;
            s2->priorityID = second.priority;
            rig.frame();
            rig.press(c.px, c.py);
            rig.frame();
            // Both sprites are registered but nobody has been called: the choice waits for the
            // next frame, when every sprite has had its update.
            EXPECT_EQ(ZoMouseControl::clickStack.size(), 2u) << c.name;
            EXPECT_TRUE(rig.events.empty()) << c.name;
            rig.frame();
            EXPECT_EQ(rig.events, Events{std::string(c.winner) + ".press"}) << c.name << (reversed ? " reversed" : "");
        }
    }
}

TEST(ZoMouseControl, AClickIsChosenInTheNextFrameAndReleasedOnce)
{
    ClickRig rig;
    auto a = rig.sprite("a", 100, 100, 100, 50);
    rig.frame();
    rig.press(150, 125);
    rig.frame();
    EXPECT_TRUE(rig.events.empty());
    rig.frame();
    EXPECT_EQ(rig.events, Events{"a.press"});
    EXPECT_TRUE(a->isClickTarget());
    EXPECT_TRUE(a->mousePressed);
    ASSERT_TRUE(ZoMouseControl::getMousePressedPoint());
    EXPECT_DOUBLE_EQ(ZoMouseControl::getMousePressedPoint()->x, 150);
    // Holding the button must not repeat the press callback.
    rig.frames(3);
    rig.release(150, 125);
    // The target was chosen long ago, so here the release is delivered in the very frame that
    // reports it, unlike in the two shorter clicks below.
    rig.frame();
    EXPECT_EQ(rig.events, (Events{"a.press", "a.release"}));
    EXPECT_FALSE(a->mousePressed);
    EXPECT_FALSE(ZoMouseControl::hasClickTarget);
    // Idle frames show that the release is not delivered again.
    rig.frames(3);
    EXPECT_EQ(rig.events.size(), 2u);

    // A press and its release between the same two frames (a tap): the press is seen by the next
    // frame, the target chosen in the one that sees the release and released in the one after.
    rig.events.clear();
    rig.press(150, 125);
    rig.release(150, 125);
    rig.frames(2);
    EXPECT_EQ(rig.events, Events{"a.press"});
    rig.frame();
    EXPECT_EQ(rig.events, (Events{"a.press", "a.release"}));
    rig.frames(3);
    EXPECT_EQ(rig.events.size(), 2u);
    rig.events.clear();

    // A release right after the frame that reported the press: the target is chosen in the frame
    // that reports the release and released, not cancelled, in the one after.
    rig.press(150, 125);
    rig.frame();
    rig.release(150, 125);
    rig.frame();
    EXPECT_EQ(rig.events, Events{"a.press"});
    rig.frame();
    EXPECT_EQ(rig.events, (Events{"a.press", "a.release"}));
}

TEST(ZoMouseControl, APressOutsideTheClickZoneRegistersOnlyWithForceStack)
{
    struct Case {
        double py;
        bool forceStack;
        bool pressed;
    };
    // The list's view is (0, 100) to (200, 200); the row reaches up to 80, out of view.
    const Case cases[] = {{90, false, false}, {90, true, true}, {110, false, true}};
    for (const Case& c : cases) {
        ClickRig rig;
        auto list = std::make_shared<zokr::ZoGroup>(0, 100);
        list->width = 200;
        list->height = 100;
        list->setScissorEnabled(true);
        rig.screen->add(list);
        // At local y -20 in a list at 100, the row covers 80 to 120 on the screen. A press at 90
        // is on the row but 10 above the view, more than the hover margin of 4; one at 110 is on
        // both.
        auto row = rig.sprite("row", 0, -20, 200, 40, list.get());
        row->forceStack = c.forceStack;
        rig.frame();
        rig.press(50, c.py);
        rig.frames(2);
        // Compares with the exact list, so a second press or any other event would also count as
        // not pressed.
        EXPECT_EQ(rig.events == Events{"row.press"}, c.pressed) << c.py << " " << c.forceStack;
        // The zone is the clipping group's only while its members update.
        EXPECT_EQ(ZoMouseControl::mouseZone, nullptr);
    }
}

TEST(ZoMouseControl, LeavingBeyondTheMarginOrTheSpriteMovingCancelsThePress)
{
    struct Case {
        const char* platform;
        // Counted from the sprite's right edge at 200. On desktop the press survives x 240 and is
        // cancelled at 241; on phones the limits are 300 and 301.
        double leave;
    };
    const Case cases[] = {{"", 40}, {"ios", 100}, {"android", 100}};
    for (const Case& c : cases) {
        ClickRig rig(c.platform);
        auto a = rig.sprite("a", 100, 100, 100, 50);
        rig.frame();
        rig.press(150, 125);
        rig.frames(2);
        rig.moveTo(200 + c.leave, 125);
        rig.frame();
        EXPECT_EQ(rig.events, Events{"a.press"}) << c.platform;
        rig.moveTo(200 + c.leave + 1, 125);
        rig.frame();
        EXPECT_EQ(rig.events, (Events{"a.press", "a.cancel"})) << c.platform;
        // A cancelled press is over, so going back to the sprite and letting go must add no event.
        rig.release(150, 125);
        rig.frames(2);
        EXPECT_EQ(rig.events.size(), 2u) << c.platform;

        // The sprite itself moving more than 15 units (its list scrolled) cancels too.
        rig.events.clear();
        rig.press(150, 125);
        rig.frames(2);
        // The pointer stays at 150, inside the sprite before and after, so only the sprite's own
        // movement can cancel here.
        a->x += 15;
        rig.frame();
        EXPECT_EQ(rig.events, Events{"a.press"}) << c.platform;
        // This step is only 1 unit, but the distance is taken from where the sprite was when
        // pressed: 15 + 1 = 16 is over the limit.
        a->x += 1;
        rig.frame();
        EXPECT_EQ(rig.events, (Events{"a.press", "a.cancel"})) << c.platform;
        rig.release(150, 125);
        rig.frame();

        // Unless the sprite asks to keep its press.
        rig.events.clear();
        a->releaseOnLeftDisabled = true;
        rig.press(150, 125);
        rig.frames(2);
        // Breaks both limits at once. The sprite starts at 116 and moves 30, so its right edge is
        // at 246; the desktop pointer at 290 is 44 beyond it and the phone pointer at 350 is 104
        // beyond. The press must still end in a release.
        rig.moveTo(200 + c.leave + 50, 125);
        a->x += 30;
        rig.frame();
        rig.release(200 + c.leave + 50, 125);
        rig.frame();
        EXPECT_EQ(rig.events, (Events{"a.press", "a.release"})) << c.platform;
    }
}

TEST(ZoMouseControl, ASpriteFlyingInAlongItsOwnPathKeepsThePressTakenOnTheWay)
{
    // As the title's buttons come in: 25 below their place, up along a path in 300 ms.
    ClickRig rig;
    auto a = rig.sprite("a", 100, 125, 100, 50);
    rig.frame();
    auto path = std::make_shared<zokr::ZoPath>();
    // The points give the sprite's centre: 120 takes its top to y 95, slightly past its place, and
    // 125 brings it back to 100. The total travel is more than the 15 units that cancel a press
    // when the sprite is moved directly.
    path->add(150, 120, 200).add(150, 125, 100);
    a->followPath(path, 0, zokr::ZoEntity::PATH_FORWARD, false, true);
    rig.frame();
    // y 140 is inside the sprite both at its start (125 to 175) and at its place (100 to 150), so
    // the pointer never leaves it for good.
    rig.press(150, 140);
    rig.frames(25);
    // Proves that the sprite really moved; standing still it would keep its press anyway.
    ASSERT_LE(a->y, 101) << "the sprite has come to its place";
    rig.release(150, 140);
    rig.frames(2);
    EXPECT_EQ(rig.events, (Events{"a.press", "a.release"}));
}

TEST(ZoMouseControl, ADragStartsExactlyAtTheDragMargin)
{
    struct Case {
        const char* platform;
        int margin;
    };
    const Case cases[] = {{"", 15}, {"ios", 30}, {"android", 30}};
    for (const Case& c : cases) {
        ClickRig rig(c.platform);
        auto card = rig.sprite("card", 100, 100, 100, 100);
        card->enableMouseDrag();
        std::vector<std::string> drags;
        // The started and finished callbacks receive the sprite's x, hence 100 and 600, while the
        // pointer is at 150 and 650.
        card->mouseDragStartedCallback = [&](ZoExtendedSprite&, double x, double) {
            drags.push_back("start@" + std::to_string(int(x)));
        };
        card->mouseDragFinishedCallback = [&](ZoExtendedSprite&, double x, double) {
            drags.push_back("finish@" + std::to_string(int(x)));
        };
        rig.frame();
        // Kept to compare with the index during the drag, which is raised by a fixed 1000.
        const int32_t idle = card->sortIndex();
        rig.press(150, 125);
        rig.frames(2);
        // One unit short of the margin: still an ordinary press that could end in a release.
        rig.moveTo(150, 125 + c.margin - 1);
        rig.frame();
        EXPECT_FALSE(ZoMouseControl::dragging) << c.platform;
        EXPECT_FALSE(card->canceledAfterPressed) << c.platform;
        rig.moveTo(150, 125 + c.margin);
        rig.frame();
        EXPECT_TRUE(ZoMouseControl::dragging) << c.platform;
        EXPECT_EQ(ZoMouseControl::dragTarget, card) << c.platform;
        EXPECT_TRUE(card->mouseDragging) << c.platform;
        EXPECT_TRUE(card->canceledAfterPressed) << c.platform;
        // Sorted in front; the grip is where the drag started, so the card has not moved yet.
        EXPECT_EQ(card->sortIndex(), idle + 1000) << c.platform;
        // It follows the pointer, keeping the grip, and far beyond the leave margin it is not cancelled.
        rig.moveTo(650, 425);
        rig.frame();
        // The grip is 50 across and 25 plus the margin down, as the drag started that much below
        // the press. On desktop this gives 650 - 50 = 600 and 425 - 40 = 385.
        EXPECT_DOUBLE_EQ(card->x, 600) << c.platform;
        EXPECT_DOUBLE_EQ(card->y, 400 - c.margin) << c.platform;
        EXPECT_EQ(rig.events, Events{"card.press"}) << c.platform;
        rig.release(650, 425);
        rig.frame();
        // Starting the drag already gave up the click, so the release arrives as a cancel.
        EXPECT_EQ(rig.events, (Events{"card.press", "card.cancel"})) << c.platform;
        EXPECT_EQ(drags, (std::vector<std::string>{"start@100", "finish@600"})) << c.platform;
        EXPECT_FALSE(card->mouseDragging);
        EXPECT_FALSE(ZoMouseControl::dragging);
        // The raise is gone and the index equals the card's new y again, 385 on desktop and 370 on
        // phones.
        EXPECT_EQ(card->sortIndex(), 400 - c.margin);
    }
}

TEST(ZoMouseControl, SkipReleaseCancelsOnlyTheCurrentPress)
{
    ClickRig rig;
    rig.sprite("a", 100, 100, 100, 50);
    rig.frame();
    rig.press(150, 125);
    rig.frames(2);
    // Called while the press is held; it turns the coming release into a cancel and is then used
    // up, so the second press ends normally.
    ZoMouseControl::skipRelease();
    EXPECT_TRUE(ZoMouseControl::isReleaseSkipped());
    rig.release(150, 125);
    rig.frame();
    EXPECT_EQ(rig.events, (Events{"a.press", "a.cancel"}));
    EXPECT_FALSE(ZoMouseControl::isReleaseSkipped());
    rig.press(150, 125);
    rig.frames(2);
    rig.release(150, 125);
    rig.frame();
    EXPECT_EQ(rig.events, (Events{"a.press", "a.cancel", "a.press", "a.release"}));
}

TEST(ZoMouseControl, ForceStartDragHandsThePressToAnotherSprite)
{
    ClickRig rig;
    auto row = rig.sprite("row", 100, 100, 300, 50);
    rig.frame();
    rig.press(150, 125);
    rig.frames(2);
    // Created in the middle of the press, so it was never a candidate and gets no press callback
    // of its own.
    auto copy = rig.sprite("copy", 120, 100, 60, 60);
    bool finished = false;
    copy->mouseDragFinishedCallback = [&](ZoExtendedSprite&, double, double) { finished = true; };
    ZoMouseControl::forceStartDrag(copy);
    // No frame has run since the call: the row is cancelled and the copy takes over at once.
    EXPECT_EQ(rig.events, (Events{"row.press", "row.cancel"}));
    EXPECT_TRUE(copy->isClickTarget());
    EXPECT_TRUE(copy->mouseDragging);
    // The press point stays that of the row's press.
    EXPECT_DOUBLE_EQ(ZoMouseControl::getMousePressedPoint()->x, 150);
    rig.moveTo(250, 300);
    rig.frame();
    // The grip comes from the row's press point: 150 - 120 = 30 across and 125 - 100 = 25 down, so
    // the pointer at 250, 300 puts the copy at 220, 275.
    EXPECT_DOUBLE_EQ(copy->x, 220);
    EXPECT_DOUBLE_EQ(copy->y, 275);
    rig.release(250, 300);
    rig.frame();
    EXPECT_TRUE(finished);
    EXPECT_EQ(rig.events, (Events{"row.press", "row.cancel", "copy.cancel"}));
}

TEST(ZoMouseControl, ABlankPressIsReportedOncePerPress)
{
    ClickRig rig;
    rig.sprite("a", 100, 100, 100, 50);
    rig.frame();
    rig.press(600, 500);
    rig.frame();
    // The press has only just been reported. Whether it hit a sprite is known when the next frame
    // looks at the candidates.
    EXPECT_FALSE(ZoMouseControl::isBlankPressed());
    rig.frame();
    EXPECT_TRUE(ZoMouseControl::isBlankPressed());
    rig.frame();
    EXPECT_FALSE(ZoMouseControl::isBlankPressed());
    // The pointer reads as up although no release was sent, so the rest of this press cannot act
    // on anything.
    EXPECT_FALSE(Zo::mouse()->isPressed());

    // A press that found its sprite is not blank.
    rig.release(600, 500);
    rig.frame();
    rig.press(150, 125);
    rig.frames(2);
    EXPECT_FALSE(ZoMouseControl::isBlankPressed());
}

TEST(ZoMouseControl, LocksAndLowerStatesTakeNoPresses)
{
    ClickRig rig;
    rig.sprite("a", 100, 100, 100, 50);
    rig.frame();
    // A full press and release runs under the input lock, then another with the pointer disabled;
    // the check that no event arrived covers both.
    Zo::lockInput(zokr::ZoLockKey("busy"));
    rig.press(150, 125);
    rig.frames(2);
    rig.release(150, 125);
    rig.frame();
    Zo::unlockInputAll();
    Zo::setMouseDownDisabled(true);
    rig.press(150, 125);
    rig.frames(2);
    rig.release(150, 125);
    rig.frame();
    Zo::setMouseDownDisabled(false);
    EXPECT_TRUE(rig.events.empty());

    // A lock taken during a press leaves the pointer up: the target is released, not cancelled.
    rig.press(150, 125);
    rig.frames(2);
    Zo::lockInput(zokr::ZoLockKey("busy"));
    // The rig sends no release here; the lock alone ends the press.
    rig.frame();
    EXPECT_EQ(rig.events, (Events{"a.press", "a.release"}));
    Zo::unlockInputAll();

    // A dialog above: the screen still updates, but with clicks off.
    rig.events.clear();
    Zo::pushState(std::make_shared<ProbeState>("dialog", rig.trace));
    rig.frame();
    rig.press(150, 125);
    rig.frames(2);
    EXPECT_TRUE(rig.events.empty());
    // Clicks are off only while the lower state updates; between frames the shared switch is back
    // to false.
    EXPECT_FALSE(ZoMouseControl::clickDisabled);
}

TEST(ZoMouseControl, ATargetDisposedWhileHeldIsClearedWithoutACall)
{
    ClickRig rig;
    auto a = rig.sprite("a", 100, 100, 100, 50);
    rig.frame();
    rig.press(150, 125);
    rig.frames(2);
    // The sprite goes while it is the target. Its release callback must not run, and the next
    // release only clears the target.
    a->dispose();
    rig.release(150, 125);
    rig.frame();
    EXPECT_EQ(rig.events, Events{"a.press"});
    EXPECT_FALSE(ZoMouseControl::clickTarget);

    // dispose ends a held press and a drag with cancels.
    auto card = rig.sprite("card", 300, 100, 100, 50);
    card->enableMouseDrag();
    rig.frame();
    rig.press(350, 125);
    rig.frames(2);
    // 75 units down is well past the drag margin of 15, so this ends up as a running drag.
    rig.moveTo(350, 200);
    rig.frame();
    ASSERT_TRUE(card->mouseDragging);
    ZoMouseControl::dispose();
    // Checked without another frame: dispose delivers the cancel itself. The first sprite adds
    // nothing after its press.
    EXPECT_EQ(rig.events, (Events{"a.press", "card.press", "card.cancel"}));
    EXPECT_FALSE(card->mouseDragging);
    EXPECT_FALSE(ZoMouseControl::dragging);
}

TEST(ZoMouseControl, APressRegistersWithinTheHoverMarginOfThePlatform)
{
    struct Case {
        const char* platform;
        double margin;
    };
    const Case cases[] = {{"", 4}, {"ios", 26}, {"android", 26}};
    for (const Case& c : cases) {
        // Beyond each edge of the box (100, 100)-(200, 150): at the margin it registers, a unit further not.
        struct Probe {
            double px, py;
        };
        // A point on each side in the order right, left, bottom, top; the table below gives the
        // matching direction away from the box.
        const Probe edges[] = {{200, 125}, {100, 125}, {150, 150}, {150, 100}};
        const Probe outward[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int side = 0; side < 4; ++side) {
            for (double extra : {0.0, 1.0}) {
                // A new rig for each probe, so that no earlier press or target can affect the
                // result.
                ClickRig rig(c.platform);
                rig.sprite("a", 100, 100, 100, 50);
                rig.frame();
                const double reach = c.margin + extra;
                // On android the left side is tried at x 100 - 26 = 74, which registers, and at
                // 73, which does not.
                rig.press(edges[side].px + outward[side].px * reach, edges[side].py + outward[side].py * reach);
                rig.frames(2);
                EXPECT_EQ(rig.events == Events{"a.press"}, extra == 0)
                    << c.platform << " side " << side << " +" << extra;
            }
        }
    }
}
