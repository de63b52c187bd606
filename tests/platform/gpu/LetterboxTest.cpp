/*
 * Checks that Letterbox scales the canvas by the smaller of the two window-to-canvas ratios,
 * centres it, and maps window positions back to canvas ones.
 */
#include "platform/app/CanvasSize.h"
#include "platform/gpu/Letterbox.h"

#include <gtest/gtest.h>

TEST(Letterbox, ThePictureFillsTheWindowsSmallerSideCentredWithBarsOnTheOther)
{
    struct Case {
        int windowWidth, windowHeight;
        double scale;
        int x, y, width, height;
    };
    // For 800 x 600 the width decides: 800 / 1136 is about 0.704, so 640 rows shrink to 450.7,
    // rounded to 451, and half of the 149 left over gives 74, rounded down. A window of zero width
    // falls back to scale 1 with no bars.
    const Case cases[] = {
        {plat::CanvasSize::width, plat::CanvasSize::height, 1, 0, 0, plat::CanvasSize::width, plat::CanvasSize::height},
        {2272, 1280, 2, 0, 0, 2272, 1280},
        {1704, 640, 1, 284, 0, plat::CanvasSize::width, plat::CanvasSize::height},
        {568, 640, 0.5, 0, 160, 568, 320},
        {800, 600, 800.0 / plat::CanvasSize::width, 0, 74, 800, 451},
        {0, 640, 1, 0, 0, plat::CanvasSize::width, plat::CanvasSize::height},
    };
    for (const Case& c : cases) {
        const auto box = plat::Letterbox::of(plat::CanvasSize::width, plat::CanvasSize::height, c.windowWidth, c.windowHeight);
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        EXPECT_DOUBLE_EQ(box.scale, c.scale);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
    }
    const auto bars = plat::Letterbox::of(plat::CanvasSize::width, plat::CanvasSize::height, 1704, 640);
    EXPECT_DOUBLE_EQ(bars.toPictureX(284), 0);
    EXPECT_DOUBLE_EQ(bars.toPictureX(284 + plat::CanvasSize::width), plat::CanvasSize::width);
}
