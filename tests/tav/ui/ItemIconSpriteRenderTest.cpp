/*
 * Renders a reward cell and a money panel and checks, pixel by pixel, which layer ends up on top.
 * The sample points are chosen where the layers overlap or where just one of them reaches, so a
 * changed drawing order or offset changes a colour. Definitions and assets are shared global
 * state, set before the sprites that read them are built.
 */
#include "support/UiRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MoneyPanel.h"
#include "tav/ui/RewardIcon.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using strelltest::Rgba;

namespace {

constexpr Rgba WHITE{255, 255, 255, 255};

TEST(ItemIconSpriteRenderTest, ASpecialRewardIsPinkUnderItsIconMarkAndFrame)
{
    strelltest::UiRenderRig r;
    tav::CommonUIDesc::init();
    auto settings = std::make_shared<tav::GameDef>();
    auto robo = std::make_shared<tav::RoboDef>();
    robo->id = 100;
    // The mark's picture number is the rarity plus one, so rarity 0 draws rare1.
    robo->rarity = 0;
    settings->roboTable.set(100, robo);
    tav::GameSetting::def = settings;
    r.assets->colors = {{"robo/rob100", 0xFF0000FF}, {"builtin/rare1", 0xFF00FF00}, {"builtin/specialframe", 0xFFFF0000}};
    // The sizes keep each layer visible somewhere. The mark covers x 20 to 39 and y 30 to 39 of
    // the 60 x 40 icon, and the frame is only 4 px high, so it touches just the top rows.
    r.assets->sizes = {{"robo/rob100", {60, 40}}, {"builtin/rare1", {20, 10}}, {"builtin/specialframe", {93, 4}}};

    tav::ItemParam param;
    param.kind = tav::ItemParam::KIND_ROBO;
    param.id = 100;
    param.bgtype = 1;
    auto special = std::make_shared<tav::RewardIcon>(param);
    special->make(200, 200);
    param.bgtype = 0;
    param.kind = tav::ItemParam::KIND_MATERIAL;
    auto plain = std::make_shared<tav::RewardIcon>(param);
    plain->make(400, 200);
    r.screen->add(special);
    r.screen->add(plain);
    r.step();
    const auto shot = r.shot();
    EXPECT_TRUE(r.shows(shot, 200 + 80, 200 + 60, Rgba{255, 178, 229, 255})) << "the pink of a special reward";
    // Left of the mark and below the frame, where the icon is the top layer.
    EXPECT_TRUE(r.shows(shot, 200 + 10, 200 + 20, Rgba{0, 0, 255, 255})) << "the icon over it";
    EXPECT_TRUE(r.shows(shot, 200 + 30, 200 + 35, Rgba{0, 255, 0, 255})) << "the rarity mark over the icon";
    EXPECT_TRUE(r.shows(shot, 200 + 30, 200 + 1, Rgba{255, 0, 0, 255})) << "the frame over everything";
    // Half-transparent white over the white screen stays white; the pink does not leak onto plain cells.
    EXPECT_TRUE(r.shows(shot, 400 + 80, 200 + 60, WHITE));
}

TEST(ItemIconSpriteRenderTest, APanelsBarIsANineSliceRightAlignedBehindItsIcon)
{
    // A black frame with a grey middle: the stretched centre is grey, the kept 10 px borders black.
    struct FramedBar : strelltest::FakeUiAssets {
        std::optional<plat::Bitmap> readBuiltIn(const std::string& name) override
        {
            // The other names, the money icon among them, still come from the colours and sizes
            // set on the rig.
            if (name != "mat_black1")
                return FakeUiAssets::readBuiltIn(name);
            plat::Bitmap bar(24, 24, 0xFF000000);
            bar.fillRect(plat::PixelRect{10, 10, 4, 4}, 0xFF808080);
            return bar;
        }
    };
    strelltest::UiRenderRig r;
    // The new assets go into both the rig and the port, and before init and the panel, so that
    // both read the framed bar. The sizes and colours are set afterwards because they belong to
    // this new object.
    r.assets = std::make_shared<FramedBar>();
    tav::UiPorts::assets = r.assets;
    tav::CommonUIDesc::init();
    r.assets->sizes = {{"builtin/money", {30, 30}}};
    r.assets->colors = {{"builtin/money", 0xFFFFD700}};
    auto panel = std::make_shared<tav::MoneyPanel>(tav::MoneyPanel::TYPE_CASH, 100);
    r.screen->add(panel);
    panel->setValue(0);
    r.step();
    const auto shot = r.shot();
    const double x = panel->x;
    const double y = panel->y;
    // 196 px without its plus: a bar 186 x 32 from 10 px in, 7 px down.
    constexpr Rgba BLACK{0, 0, 0, 255};
    constexpr Rgba GREY{128, 128, 128, 255};
    // The bar covers x 10 to 195 and y 7 to 38. With 10 px kept on each side, the grey middle runs
    // from x 20 to 185 and y 17 to 28, which makes (100, 22) grey and (100, 10) and (193, 22)
    // black.
    EXPECT_TRUE(r.shows(shot, x + 100, y + 22, GREY)) << "the stretched middle";
    EXPECT_TRUE(r.shows(shot, x + 100, y + 10, BLACK)) << "the kept top border";
    EXPECT_TRUE(r.shows(shot, x + 193, y + 22, BLACK)) << "the kept right border";
    EXPECT_TRUE(r.shows(shot, x + 100, y + 4, WHITE)) << "above the bar";
    EXPECT_TRUE(r.shows(shot, x + 198, y + 22, WHITE)) << "right of the panel";
    EXPECT_TRUE(r.shows(shot, x + 15, y + 15, Rgba{255, 215, 0, 255})) << "the icon over the bar's left end";
    EXPECT_TRUE(r.shows(shot, x + 5, y + 40, WHITE)) << "left of the bar, below the icon";
}

} // namespace
