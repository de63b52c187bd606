/*
 * Checks the search for the part of a picture that can be seen, and that drawing just that part
 * looks the same as drawing all of it. The first test compares rectangles on small bitmaps; the
 * second compares two full frames from separate rigs. Visibility depends on alpha alone, and a
 * picture with no visible pixel gives an empty rectangle at the origin.
 */
#include "support/UiRig.h"

#include "tav/ui/VisiblePart.h"

#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Canvas = strelltest::RenderStage;

TEST(VisiblePartRenderTest, TheRectangleHoldsEveryPixelThatIsNotFullyTransparent)
{
    struct Case {
        const char* name;
        std::function<void(plat::Bitmap&)> paint;
        plat::PixelRect expected;
    };
    const Case cases[] = {
        {"nothing", [](plat::Bitmap&) {}, {0, 0, 0, 0}},
        {"colour without alpha is not seen", [](plat::Bitmap& b) { b.fill(0x00FF8040); }, {0, 0, 0, 0}},
        {"one faint pixel", [](plat::Bitmap& b) { b.setPixel32(7, 3, 0x01000000); }, {7, 3, 1, 1}},
        {"two boxes apart",
            [](plat::Bitmap& b) {
                // The result is one rectangle around both boxes: x runs from 2 to 24 and y from 1
                // to 8, hence 22 x 7 including the gap between them.
                b.fillRect({2, 5, 3, 3}, 0xFF00FF00);
                b.fillRect({20, 1, 4, 2}, 0x80FF0000);
            },
            {2, 1, 22, 7}},
        {"the corners", [](plat::Bitmap& b) {
             b.setPixel32(0, 0, 0xFFFFFFFF);
             b.setPixel32(29, 19, 0xFFFFFFFF);
         },
            {0, 0, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bitmap starts out fully transparent; the "nothing" case depends on that.
        plat::Bitmap picture(30, 20);
        c.paint(picture);
        const plat::PixelRect rect = tav::visibleRect(picture);
        EXPECT_EQ(rect.x, c.expected.x);
        EXPECT_EQ(rect.y, c.expected.y);
        EXPECT_EQ(rect.width, c.expected.width);
        EXPECT_EQ(rect.height, c.expected.height);
    }
}

TEST(VisiblePartRenderTest, TheVisiblePartDrawsTheSamePixelsAsTheWholePicture)
{
    // Panels of several opacities and a text-like speck over a canvas-sized transparent picture,
    // drawn over a patterned background that a stray transparent pixel would change.
    plat::Bitmap picture(Canvas::W, Canvas::H);
    picture.fillRect({40, 60, 300, 200}, 0xA0102030);
    picture.fillRect({500, 100, 120, 300}, 0xFFE04040);
    // This pixel stretches the visible part to 861 x 441 px from (40, 60).
    picture.setPixel32(900, 500, 0x40FFFFFF);
    plat::Bitmap ground(Canvas::W, Canvas::H, 0xFF336699);
    for (int y = 0; y < Canvas::H; y += 7)
        ground.fillRect({0, y, Canvas::W, 2}, 0xFFCC9900);

    // Both runs name the same place, (3, 4), for the whole picture's corner. The trimmed sprite
    // must still put the pixel from (40, 60) at (43, 64); an offset lost in the trimming would
    // shift the picture and break the comparison.
    auto frameOf = [&](bool visiblePart) {
        strelltest::UiRenderRig r;
        auto back = std::make_shared<zokr::ZoSprite>(0, 0);
        back->load(ground);
        r.screen->add(back);
        auto front = std::make_shared<zokr::ZoSprite>(0, 0);
        if (visiblePart)
            tav::loadVisiblePart(*front, picture, 3, 4);
        else {
            // The whole picture carries its own transparent border, so the sprite's position is
            // simply the corner.
            front->load(picture);
            front->x = 3;
            front->y = 4;
        }
        r.screen->add(front);
        r.step();
        return r.shot();
    };
    EXPECT_TRUE(frameOf(true) == frameOf(false));
}

} // namespace
