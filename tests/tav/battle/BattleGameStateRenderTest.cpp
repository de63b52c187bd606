// The battle screen mid-battle on the offscreen GPU, read back: the field drawn by its view over the
// background, with the robos' placeholder bodies, their HP gauges and the target
// curves between the grids.
#include "support/BattleScreenRig.h"
#include "support/OffscreenGpu.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/field/view/BattleFieldView.h"
#include "tav/battle/field/view/HpSpBar.h"
#include "tav/battle/field/view/RoboView.h"
#include "tav/battle/field/view/SectionMarkers.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tools/asset-gen/PlaceholderArt.h"

#include "platform/displaylist/DisplayShape.h"

#include <gtest/gtest.h>

using strelltest::BattleScreenRig;
using strelltest::Rgba;
using strelltest::TimedBattleDemo;

namespace {

Rgba rgbOf(uint32_t argb)
{
    return Rgba{int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), 255};
}

::testing::AssertionResult shows(const std::vector<uint8_t>& shot, double x, double y, Rgba expected, int tolerance)
{
    const Rgba actual = strelltest::pixelAt(shot, BattleScreenRig::W, int(x), int(y));
    if (strelltest::near(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << actual.r << "," << actual.g << ","
                                         << actual.b << " instead of " << expected.r << "," << expected.g << ","
                                         << expected.b;
}

// The fill of the placeholder armature of the art a robo shows.
uint32_t artColor(const tav::RoboSprite& robo)
{
    const tav::RoboDef& art = *(robo.model->rsrcDef ? robo.model->rsrcDef : robo.model->def);
    return assetgen::PlaceholderArt::fillColor("rsrc/robo/_" + std::to_string(art.rsrc >= 0 ? art.rsrc : art.id)
                                               + ".png");
}

} // namespace

TEST(BattleGameStateRender, MidBattleTheFieldShowsItsRobosBarsAndCurves)
{
    BattleScreenRig rig(BattleScreenRig::Gpu::Offscreen);
    TimedBattleDemo::playMs = 100;
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({10, 11, 20, 30, 40})));
    ASSERT_TRUE(rig.load(*screen));
    rig.show(screen);
    rig.runFor(3000);
    tav::SectionGroup& own = screen->getSectionGroup(true);
    tav::SectionGroup& foe = screen->getSectionGroup(false);
    screen->setRoboImmortal(true, true, false);
    screen->setRoboImmortal(false, true, false);
    // Cards onto the free cells of the player's grid until the first wave has come in.
    for (int frame = 0; frame < 12 * 60 && !(foe.getRoboNum() > 0 && own.getRoboNum() >= 2); ++frame) {
        if (frame % 60 == 0)
            BattleScreenRig::playCard(*screen);
        rig.frame(16);
    }
    ASSERT_GT(foe.getRoboNum(), 0);
    ASSERT_GE(own.getRoboNum(), 2);
    // The robos walk onto their cells and start to fire; the first of them aims at the first
    // enemy, its curve drawn in the frame of the shot.
    rig.runFor(3000);
    auto first = [](tav::SectionGroup& grid) -> tav::RoboSprite* {
        for (size_t i = 0; i < grid.getSize(); ++i)
            if (tav::RoboSprite* robo = grid.member(i).getRobo())
                return robo;
        return nullptr;
    };
    const tav::RoboSprite* player = first(own);
    const tav::RoboSprite* enemy = first(foe);
    ASSERT_TRUE(player && enemy);
    tav::BattleFieldView& view = screen->fieldView();
    view.markersOf(&player->getSection())->showTargetMarker(&enemy->getSection());
    rig.runFor(48);
    const auto shot = rig.shot();
    ASSERT_EQ(shot.size(), size_t(BattleScreenRig::W * BattleScreenRig::H * 4));

    ASSERT_TRUE(view.viewOf(*player));
    // A player robo's body in its placeholder colour, above the background.
    const double bodyX = player->x - player->offset.x;
    const double bodyY = player->y - player->offset.y - 30;
    EXPECT_TRUE(shows(shot, bodyX, bodyY, rgbOf(artColor(*player)), 12));

    // The left end of its HP gauge: the built-in gauge picture through the bar's colour.
    const tav::HpSpBar& bar = *view.viewOf(*player)->hpSpBar;
    ASSERT_TRUE(bar.visible);
    const auto gauge = tav::CommonUIDesc::builtIn("hpgauge");
    ASSERT_TRUE(gauge);
    const Rgba picture = rgbOf(gauge->bitmap.getPixel32(1, 1));
    const Rgba tint = rgbOf(tav::HpSpBar::HP_COLOR);
    const Rgba gaugeColor{picture.r * tint.r / 255, picture.g * tint.g / 255, picture.b * tint.b / 255, 255};
    EXPECT_TRUE(shows(shot, bar.hpSprite->globalX() + 1, bar.hpSprite->globalY() + 1, gaugeColor, 12));

    // The curve's canvas is cleared before the frame's members draw, not after.
    EXPECT_FALSE(view.layers.blendAdd->vertices().empty());
}
