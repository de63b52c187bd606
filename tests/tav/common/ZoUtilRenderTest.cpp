/*
 * Runs screen changes on an offscreen GL context and judges them by the colour of the centre
 * pixel. The engine starts on a red screen, a test asks for a change to a blue one, and the manual
 * clock then moves on in 10 ms frames between the checks. ZoUtil keeps static state, so it is
 * reset before and after each test.
 */
#include "tav/common/ZoUtil.h"

#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "support/OffscreenGpu.h"
#include "support/ZoRig.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"

#include <gtest/gtest.h>

using strelltest::Rgba;
using zokr::Zo;

namespace {

constexpr int SIZE = 64;
constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba BLUE{0, 0, 255, 255};
constexpr Rgba BLACK{0, 0, 0, 255};

std::shared_ptr<zokr::ZoState> filled(uint32_t argb)
{
    auto state = std::make_shared<zokr::ZoState>();
    auto sprite = std::make_shared<zokr::ZoSprite>();
    sprite->load(plat::Bitmap(SIZE, SIZE, argb));
    state->add(sprite);
    return state;
}

// The engine on the offscreen GL context with a manual clock, so frames land on exact times.
struct ZoUtilRenderTest : ::testing::Test {
    strelltest::ZoRig rig;
    // Declared before runtime, which is constructed from it.
    plat::ManualClock clock;
    plat::ScriptedAppRuntime runtime{clock, &strelltest::offscreenGpu(SIZE, SIZE), {SIZE, SIZE, SIZE, SIZE}};

    ZoUtilRenderTest()
    {
        tav::ZoUtil::resetForTests();
        zokr::ZoOptions options;
        options.width = SIZE;
        options.height = SIZE;
        options.initialState = [] { return filled(0xFFFF0000); };
        Zo::start(runtime, options);
        step(16);
        step(16);
    }
    ~ZoUtilRenderTest() override { tav::ZoUtil::resetForTests(); }

    void step(uint32_t ms)
    {
        clock.advance(ms);
        Zo::frame();
    }
    // Frames of 10 ms for `ms`, then the centre pixel of the last one.
    Rgba after(uint32_t ms)
    {
        // Rounds up to whole frames: 190 gives 19 of them, and 5 would still give one.
        for (uint32_t t = 0; t < ms; t += 10)
            step(10);
        return strelltest::pixelAt(Zo::context()->readBackBuffer(), SIZE, SIZE / 2, SIZE / 2);
    }
};

::testing::AssertionResult shows(Rgba actual, Rgba expected)
{
    if (strelltest::near(actual, expected, 3))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.r << "," << actual.g << "," << actual.b << "," << actual.a;
}

} // namespace

TEST_F(ZoUtilRenderTest, TheFramesOfAScreenChangeShowTheOldScreenThenBlackThenTheNewOne)
{
    tav::ZoUtil::switchState(filled(0xFF0000FF));
    // The waits add up: red at 190 ms, half faded at 300, black at 410 and still at 490, blue at
    // 710. The bounds for the half-faded red are wide because they have to prove a mix, not an
    // exact shade.
    EXPECT_TRUE(shows(after(190), RED));
    const Rgba halfway = after(110);
    EXPECT_GT(halfway.r, 40);
    EXPECT_LT(halfway.r, 215);
    EXPECT_TRUE(shows(after(110), BLACK));
    EXPECT_TRUE(shows(after(80), BLACK));
    EXPECT_TRUE(shows(after(220), BLUE));
}

TEST_F(ZoUtilRenderTest, TheBlankStepShowsTheStillPictureWithoutGoingBlack)
{
    // Green occurs in neither screen, so a green pixel can come from the still picture alone.
    plat::Bitmap still(SIZE, SIZE, 0xFF00FF00);
    tav::ZoUtil::switchStatePathBlank(filled(0xFF0000FF), still);
    // Each of the first 55 frames must be pure red or pure green; a darker mix would mean that
    // this step fades. The assertion stops at the first frame that breaks this and names it.
    for (int i = 0; i < 55; ++i) {
        const Rgba pixel = after(10);
        ASSERT_TRUE(shows(pixel, RED) || shows(pixel, Rgba{0, 255, 0, 255})) << "frame " << i;
    }
    EXPECT_TRUE(shows(after(10), Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(shows(after(400), BLACK));
    EXPECT_TRUE(shows(after(300), BLUE));
}
