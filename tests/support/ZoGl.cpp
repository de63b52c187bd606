/*
 * Starts the engine on the offscreen GL runtime with a small canvas, and checks single pixels of a
 * frame read back from it.
 */
#include "support/ZoGl.h"

namespace strelltest {

ZoGl::ZoGl()
{
    zokr::ZoOptions options;
    options.width = 128;
    options.height = 128;
    // The lambda reads the member state through this, so the ZoGl object must outlive the engine's
    // use of it.
    options.initialState = [this] { return state; };
    zokr::Zo::start(offscreenRuntime(), options);
}

::testing::AssertionResult pixelIs(const plat::Bitmap& shot, int x, int y, Rgba expected, int tolerance)
{
    const Rgba p = pixelAt(shot.pixels(), shot.width(), x, y);
    if (near(p, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << p.r << "," << p.g << "," << p.b
                                         << "," << p.a << " not " << expected.r << "," << expected.g << ","
                                         << expected.b << "," << expected.a;
}

} // namespace strelltest
