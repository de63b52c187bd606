// The engine on the offscreen GL context with a 128 x 128 canvas and one state to draw into, and
// the pixel probe that render tests read frames with.
#pragma once

#include "support/OffscreenGpu.h"
#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace strelltest {

struct ZoGl {
    ZoGl();
    // A whole frame, read back.
    plat::Bitmap frame() { return zokr::Zo::drawToBitmapData(); }

    ZoRig rig;
    std::shared_ptr<zokr::ZoState> state = std::make_shared<zokr::ZoState>();
};

// Whether the pixel is within `tolerance` of the expected colour; otherwise says what it is.
::testing::AssertionResult pixelIs(const plat::Bitmap& shot, int x, int y, Rgba expected, int tolerance = 2);

} // namespace strelltest
