/*
 * Runs the engine on a render target that starts out covered by an opaque white sprite, so drawn
 * pixels can be compared against a known background. Time moves only when a test steps: the clock
 * advances first and one frame follows. A test calls start once, steps until its picture is drawn,
 * takes a shot and probes single points of it.
 */
#include "support/ShowRenderRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"

namespace strelltest {

ShowRenderRig::ShowRenderRig() = default;

void ShowRenderRig::start()
{
    zokr::ZoOptions options;
    options.width = W;
    options.height = H;
    screen = std::make_shared<zokr::ZoState>();
    const auto first = screen;
    options.initialState = [first] {
        auto white = std::make_shared<zokr::ZoSprite>();
        white->load(plat::Bitmap(W, H, 0xFFFFFFFF));
        first->add(white);
        return first;
    };
    zokr::Zo::start(runtime, options);
    step();
}

void ShowRenderRig::step(uint32_t ms)
{
    clock.advance(ms);
    zokr::Zo::frame();
}

void ShowRenderRig::runFor(uint32_t ms)
{
    // Rounds up to whole steps: 40 gives three (at 0, 16 and 32), and 0 gives none.
    for (uint32_t passed = 0; passed < ms; passed += 16)
        step();
}

std::vector<uint8_t> ShowRenderRig::shot() const { return zokr::Zo::context()->readBackBuffer(); }

::testing::AssertionResult ShowRenderRig::shows(const std::vector<uint8_t>& shot, double x, double y, Rgba expected,
                                                int tolerance)
{
    const Rgba actual = pixelAt(shot, W, int(x), int(y));
    if (near(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << actual.r << "," << actual.g << ","
                                         << actual.b << "," << actual.a << " instead of " << expected.r << ","
                                         << expected.g << "," << expected.b;
}

} // namespace strelltest
