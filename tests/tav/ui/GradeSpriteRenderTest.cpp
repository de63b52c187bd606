/*
 * Puts grade marks and a gauge on a rendered screen and checks pixels of the resulting shot. Each
 * picture gets a solid colour and is drawn over the white screen, so white in a shot means that
 * nothing covered that spot.
 */
#include "support/UiRig.h"

#include "tav/ui/GaugeSprite.h"
#include "tav/ui/GradeSprite.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

#include <memory>

using strelltest::Rgba;

namespace {

constexpr Rgba WHITE{255, 255, 255, 255};
// Pictures and gauges take their colours as 0xAARRGGBB while Rgba lists red, green, blue and
// alpha: 0xFF0000FF in an asset is this opaque blue.
constexpr Rgba BLUE{0, 0, 255, 255};
constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba GREEN{0, 255, 0, 255};

TEST(GradeSpriteRenderTest, FilledMarksDrawAtTheRightAndSmallEmptySlotsLetTheCardShowThrough)
{
    strelltest::UiRenderRig r;
    r.assets->colors = {{"builtin/diamond_0", 0xFF0000FF}, {"builtin/diamond_1", 0xFFFF0000},
                        {"builtin/diamond_small", 0xFF00FF00}};
    r.assets->sizes = {{"builtin/diamond_0", {20, 28}}, {"builtin/diamond_1", {20, 28}},
                       {"builtin/diamond_small", {11, 16}}};
    auto large = std::make_shared<zokr::ZoSprite>(100, 100);
    large->load(tav::GradeSprite(1).bitmap());
    auto small = std::make_shared<zokr::ZoSprite>(100, 200);
    small->load(tav::GradeSprite(2, true).bitmap());
    r.screen->add(large);
    r.screen->add(small);
    r.step();
    const auto shot = r.shot();
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(r.shows(shot, 100 + 22 * k + 10, 114, BLUE)) << "empty slot " << k;
    EXPECT_TRUE(r.shows(shot, 100 + 66 + 10, 114, RED)) << "the one grade, rightmost";
    EXPECT_TRUE(r.shows(shot, 100 + 20, 114, WHITE)) << "the 2 px gap between marks";
    // Small slots are 11 px apart, so 5, 16, 27 and 38 fall near the middle of each. Grade 2 fills
    // the last two.
    EXPECT_TRUE(r.shows(shot, 100 + 5, 208, WHITE)) << "a small empty slot is blank";
    EXPECT_TRUE(r.shows(shot, 100 + 16, 208, WHITE));
    EXPECT_TRUE(r.shows(shot, 100 + 27, 208, GREEN));
    EXPECT_TRUE(r.shows(shot, 100 + 38, 208, GREEN));
}

TEST(GradeSpriteRenderTest, AGaugeDrawsItsFillOverItsBack)
{
    strelltest::UiRenderRig r;
    auto gauge = std::make_shared<tav::GaugeSprite>(110, 14, 2, 0xFF0000FF, 0xFFFF0000);
    gauge->make(300, 300);
    r.screen->add(gauge);
    gauge->setup(50, 0, 50, 2000);
    r.step();
    const auto shot = r.shot();
    EXPECT_TRUE(r.shows(shot, 300 + 1, 307, BLUE)) << "the inset";
    EXPECT_TRUE(r.shows(shot, 300 + 30, 307, RED));
    // Half of 106 px is 53, so the fill covers x 302 to 354: 330 lies inside it and 360 beyond.
    EXPECT_TRUE(r.shows(shot, 300 + 60, 307, BLUE)) << "past half of the 106 px fill";
}

} // namespace
