#include "support/ShowRenderRig.h"

#include "tav/ui/RoboInfo.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"

#include <gtest/gtest.h>

using strelltest::Rgba;
using strelltest::ShowRenderRig;
using tav::RoboInfo;

TEST(RoboInfoRender, PanelGaugeMarksAndButtonsInPlace)
{
    ShowRenderRig rig;
    rig.show.addRobo(100, 2);
    rig.show.login(10);
    // Colours are given as ARGB and probed as RGBA, so 0xFF808000 is looked for as 128, 128, 0.
    // The key icon and the two button captions are transparent, which lets the plate's own colour
    // show wherever it is probed.
    rig.show.assets->colors = {{"builtin/mat_unit", 0xFF0000FF},       {"builtin/diamond_0", 0xFF808000},
                               {"builtin/diamond_1", 0xFFFF00FF},       {"builtin/btn_matorange", 0xFFFF8000},
                               {"builtin/ico_key_off", 0x00000000},     {"locale/txt_combine", 0x00000000},
                               {"locale/txt_sale", 0x00000000},         {"builtin/btn_question", 0xFF00FF00}};
    rig.show.assets->sizes = {{"builtin/mat_unit", {64, 64}},    {"builtin/diamond_0", {20, 28}},
                              {"builtin/diamond_1", {20, 28}},   {"builtin/btn_matorange", {64, 64}},
                              {"builtin/btn_question", {40, 40}}};
    rig.start();
    auto robo = rig.show.own(1, 100, 12, 1);
    // Half of the experience bar is filled at 50, so the probe 10 px in is yellow and the one 180
    // px in is dark.
    robo->exp = 50;
    auto panel = std::make_shared<RoboInfo>(RoboInfo::TYPE_DEFAULT, rig.show.wrap(robo), [] { });
    ASSERT_TRUE(panel->isLoaded());
    panel->x = 300;
    panel->y = 60;
    rig.screen->add(panel);
    panel->setup();
    rig.runFor(64);
    const auto shot = rig.shot();
    const double px = 300;
    const double py = 60;
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 5, py + 300, Rgba{0, 0, 255, 255})) << "the window";
    // The experience bar: half filled in yellow, the rest dark.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 290 + 10, py + 88 + 9, Rgba{255, 240, 76, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 290 + 180, py + 88 + 9, Rgba{37, 37, 37, 255}));
    // Grade 1: three empty marks, the rightmost filled; its help button after the marks.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 190 + 10, py + 120 + 14, Rgba{128, 128, 0, 255}));
    // The marks follow each other every 22 px, so the fourth starts at 190 + 3 * 22 = 256, and 10
    // more is its middle.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 190 + 66 + 10, py + 120 + 14, Rgba{255, 0, 255, 255}));
    // The four marks end at 3 * 22 + 20 = 86; 8 px of gap and half of the 40 px button lead to its
    // centre.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 190 + 86 + 8 + 20, py + 120 - 6 + 20, Rgba{0, 255, 0, 255}));
    // The lock, sell and combine plates along the bottom.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 14 + 4, py + 520 - 10 - 32, Rgba{255, 128, 0, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 82 + 10, py + 520 - 10 - 32, Rgba{255, 128, 0, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 508 - 14 - 10, py + 520 - 10 - 41, Rgba{255, 128, 0, 255}));
    // White is the bare screen, which shows that the panel does not spread over its left edge.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px - 20, py + 300, Rgba{255, 255, 255, 255})) << "beside the panel";
}
