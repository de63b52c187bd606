#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoLockKey.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/input/ZoMouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using plat::AppEvent;
using plat::AppEventType;
using strelltest::ProbeState;
using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoMouse;

namespace {

void pointer(AppEventType type, float x = 0, float y = 0) { Zo::handleEvent(AppEvent::pointer(type, x, y)); }
void press(float x = 0, float y = 0) { pointer(AppEventType::PointerDown, x, y); }
void release(float x = 0, float y = 0) { pointer(AppEventType::PointerUp, x, y); }

ZoMouse& mouse() { return *dynamic_cast<ZoMouse*>(Zo::mouse()); }

struct MouseRig : ZoRig {
    MouseRig() { start(std::make_shared<ProbeState>("s", std::make_shared<std::vector<std::string>>())); }
};

} // namespace

// Every cell of the press machine: the state before, what happens, the state after and what the
// frame reports. Setups: d = pointer down, u = pointer up, a = frame advance.
TEST(ZoMouse, PressMachineFollowsItsTable)
{
    struct Case {
        const char* setup;
        char op;
        int32_t after;
        bool justPressed;
        bool justReleased;
    };
    const Case cases[] = {
        // up
        {"", 'd', 2, false, false},
        {"", 'u', 0, false, false},
        {"", 'a', 0, false, false},
        {"daauau", 'a', 0, false, false}, // up with last -1
        // just pressed
        {"da", 'd', 1, false, false},
        {"da", 'u', -1, false, false},
        {"da", 'a', 1, false, false},
        {"d", 'a', 2, true, false},
        // held
        {"daa", 'd', 1, false, false},
        {"daa", 'u', -1, false, false},
        {"daa", 'a', 1, false, false},
        {"dad", 'a', 1, false, false}, // held with last 2
        // just released
        {"daaua", 'd', 2, false, false},
        {"daaua", 'u', 0, false, false},
        {"daaua", 'a', 0, false, false},
        {"daau", 'a', -1, false, true},
    };
    for (const Case& c : cases) {
        ZoMouse m;
        auto apply = [&m](char op) {
            if (op == 'd')
                m.onMouseDown();
            else if (op == 'u')
                m.onMouseUp();
            else
                m.update(0, 0);
        };
        for (const char* p = c.setup; *p; ++p)
            apply(*p);
        apply(c.op);
        EXPECT_EQ(m.state(), c.after) << c.setup << " then " << c.op;
        EXPECT_EQ(m.isJustPressed(), c.justPressed) << c.setup << " then " << c.op;
        EXPECT_EQ(m.isJustReleased(), c.justReleased) << c.setup << " then " << c.op;
        EXPECT_EQ(m.isPressed(), c.after > 0) << c.setup << " then " << c.op;
    }
}

TEST(ZoMouse, StampsHoldForTheFirstFrameAfterTheirEvent)
{
    MouseRig rig;
    // Events before the first frame: then is still 0 in it, so no stamp counts there.
    press();
    rig.frameAt(16);
    EXPECT_TRUE(mouse().isJustPressed());
    EXPECT_FALSE(mouse().pressed());
    release();
    rig.frameAt(32);
    EXPECT_TRUE(mouse().isJustReleased());
    EXPECT_TRUE(mouse().released());

    press();
    rig.frameAt(48);
    EXPECT_TRUE(mouse().pressed());
    EXPECT_TRUE(mouse().down());
    EXPECT_TRUE(mouse().isJustPressed());
    rig.frameAt(64);
    EXPECT_FALSE(mouse().pressed());
    EXPECT_TRUE(mouse().down());
    EXPECT_TRUE(mouse().isPressed());
    EXPECT_FALSE(mouse().isJustPressed());
    release();
    rig.frameAt(80);
    EXPECT_TRUE(mouse().released());
    EXPECT_FALSE(mouse().down());
    EXPECT_TRUE(mouse().isJustReleased());
    rig.frameAt(96);
    EXPECT_FALSE(mouse().released());
    EXPECT_FALSE(mouse().isJustReleased());
    EXPECT_EQ(mouse().state(), ZoMouse::UP);
}

TEST(ZoMouse, PressesAndReleasesBetweenTwoFramesAreEachSeenByAFrameOfTheirOwn)
{
    // What each frame's update sees of the pointer; the events that wait come in at a frame's end.
    struct SeeingState : ProbeState {
        SeeingState() : ProbeState("s", std::make_shared<std::vector<std::string>>()) {}
        void update() override
        {
            const ZoMouse& m = mouse();
            seen.push_back(m.isJustPressed() ? "just pressed" : m.isJustReleased() ? "just released"
                           : m.isPressed()   ? "held"
                                             : "up");
        }
        std::vector<std::string> seen;
    };
    using Seen = std::vector<std::string>;
    struct Case {
        const char* name;
        const char* events; // d = pointer down, u = pointer up, all between the same two frames
        Seen seen;
    };
    const Case cases[] = {
        // A touchpad tap brings its press and release together.
        {"a tap", "du", {"just pressed", "just released", "up"}},
        {"two quick clicks", "dudu", {"just pressed", "just released", "just pressed", "just released", "up"}},
        // The second press comes in behind the first: the pointer is held, not pressed again.
        {"two presses", "dd", {"just pressed", "held", "held"}},
    };
    for (const Case& c : cases) {
        ZoRig rig;
        auto state = std::make_shared<SeeingState>();
        rig.start(state);
        rig.frameAt(16);
        state->seen.clear();
        for (const char* e = c.events; *e; ++e)
            (*e == 'd' ? press : release)(0, 0);
        for (size_t i = 0; i < c.seen.size(); ++i)
            rig.frameAt(32 + 16 * uint32_t(i));
        EXPECT_EQ(state->seen, c.seen) << c.name;
    }
}

TEST(ZoMouse, LocksDropPressesAndCutAHeldPressWithoutARelease)
{
    MouseRig rig;
    rig.frameAt(16);
    Zo::lockInput(zokr::ZoLockKey("dialog"));
    press();
    rig.frameAt(32);
    EXPECT_FALSE(mouse().isPressed());
    // The lock ends while the finger is still down: the pointer stays up until the next press.
    Zo::unlockInput(zokr::ZoLockKey("dialog"));
    rig.frameAt(48);
    EXPECT_FALSE(mouse().isPressed());
    press();
    rig.frameAt(64);
    EXPECT_TRUE(mouse().isJustPressed());

    // Taking a lock during a press leaves the pointer up; the release is dropped and none is reported.
    Zo::lockInput(zokr::ZoLockKey("dialog"));
    EXPECT_FALSE(mouse().isPressed());
    EXPECT_FALSE(mouse().down());
    release();
    rig.frameAt(80);
    EXPECT_FALSE(mouse().isJustReleased());
    EXPECT_FALSE(mouse().released());
    Zo::unlockInputAll();

    Zo::setMouseDownDisabled(true);
    press();
    rig.frameAt(96);
    EXPECT_FALSE(mouse().isPressed());
    Zo::setMouseDownDisabled(false);
    press();
    rig.frameAt(112);
    EXPECT_TRUE(mouse().isJustPressed());
    mouse().releaseMouse();
    EXPECT_EQ(mouse().state(), ZoMouse::JUST_RELEASED);
}

TEST(ZoMouse, StateChangesClearTheStampsButKeepTheHeldPress)
{
    MouseRig rig;
    rig.frameAt(16);
    press();
    rig.frameAt(32);
    Zo::pushState(std::make_shared<ProbeState>("dialog", std::make_shared<std::vector<std::string>>()));
    EXPECT_TRUE(mouse().isPressed());
    EXPECT_FALSE(mouse().down());
    rig.frameAt(48);
    press();
    Zo::popState();
    EXPECT_TRUE(mouse().isPressed());
    EXPECT_FALSE(mouse().down());
}

TEST(ZoMouse, StagePositionMapsThroughTheLetterboxAndTheZoom)
{
    struct Case {
        int32_t offsetX, offsetY;
        double zoom;
        float stageX, stageY;
        double screenX, screenY;
    };
    const Case cases[] = {
        {0, 0, 1, 100, 50, 100, 50},
        {40, 12, 1, 40, 12, 0, 0},
        {40, 12, 2, 240, 112, 100, 50},
        {0, 30, 0.5, 50, 30, 100, 0},
    };
    for (const Case& c : cases) {
        ZoRig rig;
        Zo::offsetX = c.offsetX;
        Zo::offsetY = c.offsetY;
        zokr::ZoOptions options;
        options.zoom = c.zoom;
        rig.start(std::make_shared<ProbeState>("s", std::make_shared<std::vector<std::string>>()), options);
        pointer(AppEventType::PointerMove, c.stageX, c.stageY);
        rig.frameAt(16);
        EXPECT_DOUBLE_EQ(mouse().screen.x, c.screenX);
        EXPECT_DOUBLE_EQ(mouse().screen.y, c.screenY);
        EXPECT_DOUBLE_EQ(Zo::mouse()->worldX(), c.screenX);
        EXPECT_DOUBLE_EQ(Zo::mouse()->worldY(), c.screenY);
        // With the camera moved, the world position moves with it from the next frame on.
        Zo::camera()->x = 300;
        Zo::camera()->y = 20;
        rig.frameAt(32);
        rig.frameAt(48);
        EXPECT_DOUBLE_EQ(Zo::mouse()->worldX(), c.screenX + 300);
        EXPECT_DOUBLE_EQ(Zo::mouse()->worldY(), c.screenY + 20);
        EXPECT_DOUBLE_EQ(mouse().screen.x, c.screenX);
    }
}
