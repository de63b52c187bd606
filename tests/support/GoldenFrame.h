// A frame compared with the picture kept for it under tests/fixtures/golden/: it matches while
// few pixels stray far from the kept one (a font's hinting or a blend's rounding moves a few,
// a moved panel or a missing picture moves many). STRELL_UPDATE_GOLDEN=1 writes the frame as the
// new kept picture instead; a frame that does not match is written beside the build as
// golden-failures/<name>.png for a look.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace strelltest {

struct GoldenFrame {
    // A channel this far off makes a pixel stray.
    static constexpr int CHANNEL_TOLERANCE = 40;
    // The share of stray pixels a match allows.
    static constexpr double STRAY_SHARE = 0.004;

    static ::testing::AssertionResult matches(const plat::Bitmap& frame, const std::string& name);
};

} // namespace strelltest
