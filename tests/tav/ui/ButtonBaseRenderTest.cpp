/*
 * Draws a real button on an offscreen GPU and reads pixels back to check its size and tint. The
 * fixture starts the engine on a manual clock, puts a white square in the middle of a clear
 * canvas, and steps 16 ms frames. A pixel just outside the resting square tells whether the button
 * is swollen.
 */
#include "support/OffscreenGpu.h"
#include "support/ZoRig.h"

#include "tav/ui/PictureButton.h"

#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "zokr/Zo.h"
#include "zokr/ZoState.h"

#include <gtest/gtest.h>

using strelltest::Rgba;
using zokr::Zo;

namespace {

constexpr int SIZE = 128;
constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba CLEAR{0, 0, 0, 0};
constexpr Rgba GREY{0x70, 0x70, 0x70, 255};

// A white 40 x 40 button in the middle of a clear canvas, on a manual clock.
struct ButtonBaseRenderTest : ::testing::Test {
    strelltest::ZoRig rig;
    plat::ManualClock clock;
    // The runtime is given the clock, so the clock has to be declared, and thus constructed,
    // before it.
    plat::ScriptedAppRuntime runtime{clock, &strelltest::offscreenGpu(SIZE, SIZE), {SIZE, SIZE, SIZE, SIZE}};
    std::shared_ptr<zokr::ZoState> screen = std::make_shared<zokr::ZoState>();
    std::shared_ptr<tav::PictureButton> button;

    ButtonBaseRenderTest()
    {
        zokr::ZoOptions options;
        options.width = SIZE;
        options.height = SIZE;
        options.initialState = [this] { return screen; };
        Zo::start(runtime, options);
        button = std::make_shared<tav::PictureButton>(plat::Bitmap(40, 40, 0xFFFFFFFF), 40, 40);
        // (128 - 40) / 2 is 44, so the button covers pixels 44 to 83 and the pointer at 64, 64
        // hits its middle.
        button->make(44, 44);
        button->setButtonCallback([] { });
        screen->add(button);
        run(32);
    }

    void run(uint32_t ms)
    {
        // Time moves in whole frames, so a span that is no multiple of 16 is rounded up.
        for (uint32_t t = 0; t < ms; t += 16) {
            clock.advance(16);
            Zo::frame();
        }
    }
    static void pointer(plat::AppEventType type) { Zo::handleEvent(plat::AppEvent::pointer(type, 64, 64)); }
    Rgba at(int x, int y) { return strelltest::pixelAt(Zo::context()->readBackBuffer(), SIZE, x, y); }
};

::testing::AssertionResult shows(Rgba actual, Rgba expected)
{
    // Each comparison allows a difference of 3, since blending and scaling may round colours
    // slightly.
    if (strelltest::near(actual, expected, 3))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.r << "," << actual.g << "," << actual.b << "," << actual.a;
}

} // namespace

TEST_F(ButtonBaseRenderTest, AHeldButtonIsDrawnLargerAboutItsCentre)
{
    EXPECT_TRUE(shows(at(64, 64), WHITE));
    EXPECT_TRUE(shows(at(40, 64), CLEAR));
    pointer(plat::AppEventType::PointerDown);
    run(112);
    // 1 + 15 / 40 of 40 px is 55 px: from 36.5 to 91.5.
    EXPECT_TRUE(shows(at(40, 64), WHITE));
    // This point lies outside the resting square on both axes, so it proves growth in height as
    // well as width.
    EXPECT_TRUE(shows(at(88, 40), WHITE));
    EXPECT_TRUE(shows(at(34, 64), CLEAR));
    pointer(plat::AppEventType::PointerUp);
    run(64);
    EXPECT_TRUE(shows(at(40, 64), CLEAR)) << "back to its size within 40 ms of the release";
    EXPECT_TRUE(shows(at(44, 44), WHITE));

    // The tap's delayed action gets time to finish before the button is disabled.
    run(160);
    button->disable();
    run(16);
    EXPECT_TRUE(shows(at(64, 64), GREY)) << "a disabled button is tinted 0xFF707070";
}
