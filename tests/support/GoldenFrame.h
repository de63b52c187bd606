// A frame compared with the picture kept for it under tests/fixtures/golden/. The offscreen GPU
// draws a frame to the same bytes every time, whatever ran before it in the process, so the match
// is exact but for a blend's rounding on another build of the renderer: a kept picture that has
// fallen behind the program fails at once instead of hiding a moved label or a new mark.
// STRELL_UPDATE_GOLDEN=1 writes the frame as the new kept picture instead; a frame that does not
// match is written beside the build as golden-failures/<name>.png for a look.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strelltest {

struct GoldenFrame {
    // A channel further off than this makes a pixel differ.
    static constexpr int CHANNEL_TOLERANCE = 2;

    // Pixels from left/top up to but not including right/bottom.
    struct Region {
        int left, top, right, bottom;
    };

    // `moving` names what a test cannot hold still: a swing whose phase depends on how many frames
    // ran while a reply was on its way. Its pixels are not compared.
    static ::testing::AssertionResult matches(const plat::Bitmap& frame, const std::string& name,
                                              const std::vector<Region>& moving = {});
    // The frame against the kept picture: the same size, and no pixel outside `moving` differs.
    static ::testing::AssertionResult same(const plat::Bitmap& frame, const plat::Bitmap& kept,
                                           const std::vector<Region>& moving = {});
};

} // namespace strelltest
