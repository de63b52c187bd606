#include "support/ShowRenderRig.h"

#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/EvolutionInfo.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"

#include <gtest/gtest.h>

using strelltest::Rgba;
using strelltest::ShowRenderRig;
using tav::EvolutionInfo;

TEST(EvolutionInfoRender, PanelBandsMarksArrowsAndButtonInPlace)
{
    ShowRenderRig rig;
    rig.show.addRobo(100, 2);
    rig.show.assets->colors = {{"builtin/mat_unit", 0xFF0000FF},     {"builtin/mat_black", 0xFF000000},
                               {"builtin/status_arrow1", 0xFF00FF00}, {"builtin/diamond_0", 0xFF808000},
                               {"builtin/diamond_1", 0xFFFF00FF},     {"builtin/btn_matorange", 0xFFFF8000},
                               {"builtin/mat_unit_black2", 0xFF000000}, {"locale/txt_close", 0x00000000}};
    rig.show.assets->sizes = {{"builtin/mat_unit", {64, 64}},       {"builtin/mat_black", {32, 32}},
                              {"builtin/status_arrow1", {24, 24}}, {"builtin/diamond_0", {20, 28}},
                              {"builtin/diamond_1", {20, 28}},     {"builtin/btn_matorange", {64, 64}},
                              {"builtin/mat_unit_black2", {64, 64}}};
    rig.start();
    auto before = rig.show.wrap(rig.show.own(1, 100, 10, 0));
    auto after = rig.show.wrap(rig.show.own(2, 100, 10, 1));
    auto panel = std::make_shared<EvolutionInfo>(EvolutionInfo::TYPE_CLOSE, after, before, nullptr);
    panel->x = 100;
    panel->y = 100;
    ASSERT_TRUE(panel->isLoaded());
    rig.screen->add(panel);
    panel->setup();
    rig.runFor(64);
    const auto shot = rig.shot();
    const double px = 100;
    const double py = 100;
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 5, py + 200, Rgba{0, 0, 255, 255})) << "the window";
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 94, py + 170, Rgba{0, 0, 217, 255})) << "a bar at 0.15";
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 495, py + 60, Rgba{0, 0, 217, 255})) << "the band beside the strip";
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 298 + 12, py + 158 + 12, Rgba{0, 255, 0, 255})) << "an arrow";
    // Old grade 0: four empty marks; new grade 1: the rightmost filled.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 206 + 66 + 10, py + 102 + 14, Rgba{128, 128, 0, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 325 + 66 + 10, py + 102 + 14, Rgba{255, 0, 255, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 325 + 10, py + 102 + 14, Rgba{128, 128, 0, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 254, py + 429 - 13 - 10, Rgba{255, 128, 0, 255})) << "the button";
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 600, py + 200, Rgba{255, 255, 255, 255})) << "beside the panel";
}

TEST(EvolutionInfoRender, AWideBonusStaysClearOfTheWindowsEdge)
{
    ShowRenderRig rig;
    rig.show.addRobo(100, 2);
    rig.show.text("evolution.bonus", "%UP MORE");
    rig.show.assets->colors = {{"builtin/mat_unit", 0xFF0000FF}, {"builtin/mat_black", 0x00000000},
                               {"builtin/mat_unit_black2", 0x00000000}, {"builtin/btn_matorange", 0xFFFF8000},
                               {"locale/txt_close", 0x00000000}};
    rig.show.assets->sizes = {{"builtin/mat_unit", {64, 64}}, {"builtin/btn_matorange", {64, 64}}};
    rig.start();
    auto before = rig.show.wrap(rig.show.own(1, 100, 10, 0));
    auto after = rig.show.wrap(rig.show.own(2, 100, 10, 1));
    auto panel = std::make_shared<EvolutionInfo>(EvolutionInfo::TYPE_CLOSE, after, before, nullptr);
    ASSERT_TRUE(panel->isLoaded());
    rig.screen->add(panel);
    panel->setup();
    rig.runFor(64);
    const auto shot = rig.shot();
    // The bonus row's words end before the last 6 px of the window, which show the window alone.
    int touched = 0;
    for (double x = EvolutionInfo::WIDTH - 6; x < EvolutionInfo::WIDTH; ++x)
        for (double y = 234; y < 262; y += 2)
            touched += ShowRenderRig::shows(shot, x + 0.5, y + 0.5, Rgba{0, 0, 255, 255}) ? 0 : 1;
    EXPECT_EQ(touched, 0);
    bool wordsInRow = false;
    for (double x = 400; x < EvolutionInfo::WIDTH - 6 && !wordsInRow; x += 1)
        wordsInRow = !ShowRenderRig::shows(shot, x + 0.5, 247.5, Rgba{0, 0, 255, 255});
    EXPECT_TRUE(wordsInRow) << "the bonus is drawn";
}
