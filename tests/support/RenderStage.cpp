/*
 * Runs the engine on an offscreen GPU with a manual clock, so game time moves only through step().
 * start() must come first, as it makes the screen and starts the engine on it. After that, frames
 * are stepped, read back with shot() and probed by pixel.
 */
#include "support/RenderStage.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"

namespace strelltest {

RenderStage::RenderStage()
    : runtime(clock, &offscreenGpu(W, H), {W, H, W, H})
{
}

void RenderStage::start()
{
    zokr::ZoOptions options;
    options.width = W;
    options.height = H;
    // Made here, inside the rig's fresh process.
    screen = std::make_shared<zokr::ZoState>();
    // The lambda holds its own shared pointer, so the engine receives the very state that `screen`
    // names.
    const auto first = screen;
    options.initialState = [first] {
        // Textures need the context that the start has made.
        auto white = std::make_shared<zokr::ZoSprite>();
        white->load(plat::Bitmap(W, H, 0xFFFFFFFF));
        first->add(white);
        return first;
    };
    zokr::Zo::start(runtime, options);
    step();
}

void RenderStage::step(uint32_t ms)
{
    // The clock moves first, so the frame sees the new time.
    clock.advance(ms);
    zokr::Zo::frame();
}

void RenderStage::runFor(uint32_t ms)
{
    // Rounds up to whole frames: 100 ms runs 7 frames, 112 ms.
    for (uint32_t passed = 0; passed < ms; passed += 16)
        step();
}

std::vector<uint8_t> RenderStage::shot() const { return zokr::Zo::context()->readBackBuffer(); }

Rgba RenderStage::at(const std::vector<uint8_t>& shot, double x, double y) { return pixelAt(shot, W, int(x), int(y)); }

::testing::AssertionResult RenderStage::shows(const std::vector<uint8_t>& shot, double x, double y, Rgba expected,
                                              int tolerance)
{
    const Rgba actual = at(shot, x, y);
    if (near(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << actual.r << "," << actual.g << ","
                                         << actual.b << "," << actual.a << " instead of " << expected.r << ","
                                         << expected.g << "," << expected.b;
}

} // namespace strelltest
