/*
 * Compares whole rendered frames to show that merging still layers into one sprite changes no
 * pixel. Each frame is drawn twice in separate rigs, with and without the merge, from the same
 * pictures. The merge is accepted over an opaque ground and declined over a translucent one, and
 * in the second case the sprites must come out untouched.
 */
#include "support/UiRig.h"

#include "tav/ui/StillLayers.h"

#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Canvas = strelltest::RenderStage;

std::shared_ptr<zokr::ZoSprite> layer(const plat::Bitmap& picture, double x = 0, double y = 0)
{
    auto sprite = std::make_shared<zokr::ZoSprite>(x, y);
    sprite->load(picture);
    return sprite;
}

// A striped ground, a veil of a colour that blends with rounding, and a half-opaque title on it.
std::vector<plat::Bitmap> pictures(uint32_t groundAlpha)
{
    // The shift binds tighter than the bitwise or, so the alpha lands in the top byte above the
    // RGB value. 0xFF makes the ground opaque, 0xC0 leaves it translucent.
    plat::Bitmap ground(Canvas::W, Canvas::H, groundAlpha << 24 | 0x336699);
    for (int y = 0; y < Canvas::H; y += 5)
        ground.fillRect({0, y, Canvas::W, 2}, groundAlpha << 24 | 0xCC9900);
    plat::Bitmap veil(Canvas::W, Canvas::H, 0x66000010);
    veil.fillRect({200, 6, 300, 40}, 0x80F0E0D0);
    return {ground, veil};
}

TEST(StillLayersRenderTest, TheFlattenedLayersShowTheSamePixelsAsTheLayers)
{
    // In the flattened run the veil never joins the screen, so its pixels can reach the shot only
    // through the ground sprite.
    auto frameOf = [](bool flattened) {
        strelltest::UiRenderRig r;
        const auto shown = pictures(0xFF);
        auto ground = layer(shown[0]);
        auto veil = layer(shown[1]);
        r.screen->add(ground);
        if (!flattened)
            r.screen->add(veil);
        else
            EXPECT_TRUE(tav::flattenStillLayers(*ground, {ground, veil}));
        // What the screen draws over them afterwards.
        r.screen->add(layer(plat::Bitmap(100, 60, 0xA040C040), 33, 77));
        r.step();
        return r.shot();
    };
    EXPECT_TRUE(frameOf(true) == frameOf(false));
}

TEST(StillLayersRenderTest, LayersThatLeaveTheCanvasSeeThroughStayAsTheyWere)
{
    // The declined attempt comes before both sprites are added; a change it had made to either
    // would show up in the shot.
    auto frameOf = [](bool tried) {
        strelltest::UiRenderRig r;
        const auto shown = pictures(0xC0);
        auto ground = layer(shown[0]);
        auto veil = layer(shown[1]);
        if (tried)
            EXPECT_FALSE(tav::flattenStillLayers(*ground, {ground, veil}));
        r.screen->add(ground);
        r.screen->add(veil);
        r.step();
        return r.shot();
    };
    EXPECT_TRUE(frameOf(true) == frameOf(false));
}

} // namespace
