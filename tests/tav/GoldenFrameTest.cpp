// The kept-frame comparison: a blend's rounding passes, and the small real changes that kept
// frames fallen behind the program used to hide fail — a panel's fill a few steps lighter, a
// small mark where there was none, a single pixel's alpha.
#include "support/GoldenFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using strelltest::GoldenFrame;

namespace {

// The colours stay at or below 252 (x 63 * 4) and 235 (y 47 * 5), so the shifts of 2 and 3 used
// below never reach the clamp and the reported difference is exact. Each pixel starts opaque.
plat::Bitmap pattern()
{
    plat::Bitmap frame(64, 48);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel32(x, y, 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x40u);
    return frame;
}

// Moves the three colour bytes of each pixel in the area and leaves the fourth, alpha, as it was.
// The sum is made in int and clamped before it is narrowed, so it cannot wrap round.
void shiftChannels(plat::Bitmap& frame, const plat::PixelRect& area, int by)
{
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            uint8_t* p = frame.row(y) + x * 4;
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(std::clamp(p[c] + by, 0, 255));
        }
}

} // namespace

TEST(GoldenFrame, OnlyABlendsRoundingPassesAndTheFailureSaysWhere)
{
    struct Case {
        const char* what;
        std::function<void(plat::Bitmap&)> change;
        const char* says; // nullptr: the frames match
        // A region is given by its corners, not by a size: {8, 10, 38, 30} covers columns 8 to 37.
        // An area 31 wide reaches column 38, so its 20 rows there are reported as 20 pixels.
        std::vector<GoldenFrame::Region> moving = {};
    };
    const Case cases[] = {
        {"the same frame", [](plat::Bitmap&) {}, nullptr},
        {"every channel two steps up", [](plat::Bitmap& f) { shiftChannels(f, f.rect(), 2); }, nullptr},
        {"a panel's fill three steps lighter", [](plat::Bitmap& f) { shiftChannels(f, {8, 10, 30, 20}, 3); },
         "600 pixels differ, by up to 3 in a channel, within (8,10)-(37,29)"},
        {"a small mark where there was none",
         [](plat::Bitmap& f) {
             const plat::Bitmap mark(4, 6, 0xFFFFFFFF);
             f.copyPixels(mark, mark.rect(), 40, 22);
         },
         "within (40,22)-(43,27)"},
        {"one pixel's alpha", [](plat::Bitmap& f) { f.row(47)[63 * 4 + 3] = 0x80; }, "1 pixels differ, by up to 127 in a channel, within (63,47)-(63,47)"},
        {"a swing inside the region left moving", [](plat::Bitmap& f) { shiftChannels(f, {8, 10, 30, 20}, 60); }, nullptr,
         {{8, 10, 38, 30}}},
        {"a swing one column past the region left moving", [](plat::Bitmap& f) { shiftChannels(f, {8, 10, 31, 20}, 60); },
         "20 pixels differ, by up to 60 in a channel, within (38,10)-(38,29)", {{8, 10, 38, 30}}},
    };
    // The kept frame is built once, while each case changes a new copy of the pattern, so no
    // change carries over into the next case.
    const plat::Bitmap kept = pattern();
    for (const Case& c : cases) {
        plat::Bitmap frame = pattern();
        c.change(frame);
        const auto result = GoldenFrame::same(frame, kept, c.moving);
        if (!c.says) {
            EXPECT_TRUE(result) << c.what;
            continue;
        }
        EXPECT_FALSE(result) << c.what;
        // The box in the message includes its last column and row: an area at (8,10) of 30 x 20
        // ends at (37,29) and holds 600 pixels.
        EXPECT_NE(std::string(result.message()).find(c.says), std::string::npos) << c.what << ": " << result.message();
    }
}

TEST(GoldenFrame, AFrameOfAnotherSizeNeverMatches)
{
    // One row less is enough to fail, and the message gives both sizes instead of a pixel count.
    const auto result = GoldenFrame::same(plat::Bitmap(64, 47), plat::Bitmap(64, 48));
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("the frame is 64x47, the kept one 64x48"), std::string::npos);
}
