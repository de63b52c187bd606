/*
 * Renders the evolution panel and checks single pixels of the result. Each picture is replaced by
 * a flat colour of a given size, so a pixel's colour tells which picture was drawn there, and
 * fully transparent ones drop out of the way. The first test probes the parts at fixed points; the
 * others look for pixels that are not background to find out where the text lies. Colours and
 * sizes are set before the rig starts, and the shot is taken 64 ms after the panel's setup.
 */
#include "support/ShowRenderRig.h"

#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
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
    // Values are ARGB. The button's caption is transparent so that the probe on the button meets
    // its orange and no letters.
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
    // Moved away from the corner, so every probe below adds this offset to a position within the
    // panel.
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
    // Black at 0.15 over blue 255 leaves 255 × 0.85 = 216.75, which is drawn as 217.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 94, py + 170, Rgba{0, 0, 217, 255})) << "a bar at 0.15";
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 495, py + 60, Rgba{0, 0, 217, 255})) << "the band beside the strip";
    // The arrow is 24 px square, so adding 12 both ways probes its centre.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 298 + 12, py + 158 + 12, Rgba{0, 255, 0, 255})) << "an arrow";
    // Old grade 0: four empty marks; new grade 1: the rightmost filled.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 206 + 66 + 10, py + 102 + 14, Rgba{128, 128, 0, 255}));
    // A mark is 20 by 28 px, so its centre is at +10, +14. The offset 66 leads to the last of the
    // four marks, which is the filled one at grade 1, while the first, at offset 0, is still
    // empty: marks fill from the right.
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 325 + 66 + 10, py + 102 + 14, Rgba{255, 0, 255, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 325 + 10, py + 102 + 14, Rgba{128, 128, 0, 255}));
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 254, py + 429 - 13 - 10, Rgba{255, 128, 0, 255})) << "the button";
    EXPECT_TRUE(ShowRenderRig::shows(shot, px + 600, py + 200, Rgba{255, 255, 255, 255})) << "beside the panel";
}

namespace {

// A one-grade evolution's panel at the screen's top left, as drawn.
std::vector<uint8_t> panelShot(ShowRenderRig& rig)
{
    // The panel is left at 0, 0, so positions in the shot are also positions within the panel.
    // Both robos have level 10 and differ in grade alone.
    auto before = rig.show.wrap(rig.show.own(1, 100, 10, 0));
    auto after = rig.show.wrap(rig.show.own(2, 100, 10, 1));
    auto panel = std::make_shared<EvolutionInfo>(EvolutionInfo::TYPE_CLOSE, after, before, nullptr);
    EXPECT_TRUE(panel->isLoaded());
    rig.screen->add(panel);
    panel->setup();
    rig.runFor(64);
    return rig.shot();
}

// Whether the pixel is the window or a faint bar over it, rather than a letter.
bool ground(const std::vector<uint8_t>& shot, double x, double y)
{
    return ShowRenderRig::shows(shot, x, y, Rgba{0, 0, 255, 255}) || ShowRenderRig::shows(shot, x, y, Rgba{0, 0, 217, 255});
}

} // namespace

TEST(EvolutionInfoRender, AWideBonusStaysClearOfTheWindowsEdge)
{
    ShowRenderRig rig;
    rig.show.addRobo(100, 2);
    rig.show.text("evolution.bonus", "%UP MORE");
    // The bars are transparent here, so the window's plain blue is the only background and any
    // other colour must come from the text.
    rig.show.assets->colors = {{"builtin/mat_unit", 0xFF0000FF}, {"builtin/mat_black", 0x00000000},
                               {"builtin/mat_unit_black2", 0x00000000}, {"builtin/btn_matorange", 0xFFFF8000},
                               {"locale/txt_close", 0x00000000}};
    rig.show.assets->sizes = {{"builtin/mat_unit", {64, 64}}, {"builtin/btn_matorange", {64, 64}}};
    rig.start();
    const auto shot = panelShot(rig);
    // The bonus row's words end before the last 6 px of the window, which show the window alone.
    int touched = 0;
    // Samples 6 columns by 14 rows at pixel centres and counts those that are not plain window.
    for (double x = EvolutionInfo::WIDTH - 6; x < EvolutionInfo::WIDTH; ++x)
        for (double y = 234; y < 262; y += 2)
            touched += ShowRenderRig::shows(shot, x + 0.5, y + 0.5, Rgba{0, 0, 255, 255}) ? 0 : 1;
    EXPECT_EQ(touched, 0);
    bool wordsInRow = false;
    // Without this search an undrawn bonus would pass the check above, as an empty row leaves the
    // edge untouched as well.
    for (double x = 400; x < EvolutionInfo::WIDTH - 6 && !wordsInRow; x += 1)
        wordsInRow = !ShowRenderRig::shows(shot, x + 0.5, 247.5, Rgba{0, 0, 255, 255});
    EXPECT_TRUE(wordsInRow) << "the bonus is drawn";
}

TEST(EvolutionInfoRender, RowLabelsStandInTheMiddleOfTheirBarsAndTheBonusPastTheHpBar)
{
    ShowRenderRig rig;
    rig.show.addRobo(100, 2);
    rig.show.text("garage.robo.label.level", "Lv");
    rig.show.text("garage.robo.label.draw", "ドロー");
    rig.show.text("garage.robo.label.hp", "HP");
    rig.show.text("evolution.bonus", "%UP");
    // The bars are black and opaque as pictures but drawn faintly, so both shades of blue count as
    // background.
    rig.show.assets->colors = {{"builtin/mat_unit", 0xFF0000FF}, {"builtin/mat_black", 0xFF000000},
                               {"builtin/mat_unit_black2", 0x00000000}, {"builtin/btn_matorange", 0xFFFF8000},
                               {"locale/txt_close", 0x00000000}};
    rig.show.assets->sizes = {{"builtin/mat_unit", {64, 64}}, {"builtin/mat_black", {32, 32}},
                              {"builtin/btn_matorange", {64, 64}}};
    rig.start();
    tav::CommonUIDesc::init();
    const auto shot = panelShot(rig);

    // The labels in the title font and the one in the smaller body font alike.
    struct Row {
        const char* label;
        double barTop;
    };
    // The bars follow each other every 40 px.
    for (const Row& row : {Row{"level", 153}, Row{"appear count", 193}, Row{"hp", 233}}) {
        double top = -1;
        double bottom = -1;
        // Notes the first and last pixel row holding part of a letter between x 100 and 190. The
        // range starts above the bar and ends below its middle by a wide margin, so a label that
        // sits too high or too low is still found and measured.
        for (double y = row.barTop - 6; y < row.barTop + 38; ++y)
            for (double x = 100; x < 190; ++x)
                if (!ground(shot, x + 0.5, y + 0.5)) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
        // A top still at -1 means that no letter was found, which must not go into the average.
        ASSERT_GE(top, 0) << row.label;
        // For the HP bar at 233 the middle is 250, so the letters' centre may lie between 247 and
        // 253.
        EXPECT_NEAR((top + bottom) / 2, row.barTop + 17, 3) << row.label << ": letters from " << top << " to " << bottom;
    }

    // The bonus keeps the gap after the HP bar's end and is drawn before the window's edge.
    for (double x = 417; x < 422; ++x)
        for (double y = 234; y < 266; ++y)
            ASSERT_TRUE(ground(shot, x + 0.5, y + 0.5)) << x << ", " << y;
    bool bonus = false;
    for (double x = 422; x < EvolutionInfo::WIDTH - 6 && !bonus; ++x)
        for (double y = 234; y < 266 && !bonus; ++y)
            bonus = !ground(shot, x + 0.5, y + 0.5);
    EXPECT_TRUE(bonus);
}
