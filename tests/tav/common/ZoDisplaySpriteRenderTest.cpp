/*
 * Renders one offscreen frame with three overlapping squares and reads single pixels back to prove
 * the drawing order. The engine's two layers are drawn by Zo, and the display list is tied in
 * through hooks that are installed before the engine starts. Each sprite gets its layer from a
 * global default, so the order of the set-up steps matters.
 */
#include "tav/ports/DisplayListHook.h"
#include "tav/ports/SkeletonClockHook.h"
#include "tav/common/ZoDisplaySprite.h"
#include "tav/common/ZoDisplaySpriteGroup.h"

#include "platform/displaylist/DisplayImage.h"
#include "platform/displaylist/DisplayList.h"
#include "support/OffscreenGpu.h"
#include "support/ZoRig.h"
#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using strelltest::near;
using strelltest::Rgba;
using zokr::Zo;

namespace {

Rgba at(const plat::Bitmap& shot, int x, int y)
{
    return strelltest::pixelAt(shot.pixels(), shot.width(), x, y);
}

} // namespace

// A back-layer engine sprite lies under a display-list image, which lies under a fore-layer
// sprite: the display list renders between the engine's two layers.
TEST(ZoDisplaySpriteRender, TheDisplayListDrawsBetweenTheBackAndTheForeLayer)
{
    strelltest::ZoRig rig;
    plat::DisplayList::resetForTests();
    zokr::ZoHooks::displayList = std::make_shared<tav::DisplayListHook>();
    zokr::ZoHooks::skeletonClock = std::make_shared<tav::SkeletonClockHook>();
    auto state = std::make_shared<zokr::ZoState>();
    zokr::ZoOptions options;
    options.width = 64;
    options.height = 64;
    // The engine is handed the test's own state object, so sprites added to it later are part of
    // the running scene.
    options.initialState = [&] { return state; };
    Zo::start(strelltest::offscreenRuntime(), options);
    tav::DisplayListHook::start(*strelltest::offscreenRuntime().gpu(), 64, 64, 1);

    // The default layer is global, so it is remembered here and put back once the last sprite has
    // been added. Sprites made in between go to the layer set at that moment.
    const int previous = Zo::defaultDrawingLayer;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(plat::Bitmap(40, 40, 0xFFFF0000));
    state->add(back);
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    auto group = std::make_shared<tav::ZoDisplaySpriteGroup>();
    state->add(group);
    auto middle = std::make_shared<tav::ZoDisplaySprite>();
    middle->x = 12;
    middle->y = 12;
    group->add(middle);
    middle->setupByDisplayObject(
        std::make_shared<plat::DisplayImage>(std::make_shared<plat::DisplayTexture>(plat::Bitmap(40, 40, 0xFF00FF00))));
    auto fore = std::make_shared<zokr::ZoSprite>(24, 24);
    fore->load(plat::Bitmap(40, 40, 0xFF0000FF));
    state->add(fore);
    Zo::defaultDrawingLayer = previous;

    rig.frameAfter(16);
    const plat::Bitmap shot = Zo::drawToBitmapData();
    // Each square is 40 wide and they start at 0, 12 and 24. So (6, 6) lies in the red one alone,
    // (18, 18) in red and green, (30, 30) in all three, and (60, 60) in blue alone. Green at 18
    // puts the display list above the back layer, and blue at 30 puts the fore layer on top.
    EXPECT_TRUE(near(at(shot, 6, 6), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(shot, 18, 18), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(shot, 30, 30), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(shot, 60, 60), {0, 0, 255, 255}));
    // The display list is process-wide, so it is cleared again for the tests that follow.
    plat::DisplayList::resetForTests();
}
