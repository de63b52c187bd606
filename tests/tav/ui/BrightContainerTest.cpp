/*
 * Checks two light effects against the frame clock: a burst of sparkles flying out from a centre,
 * and a flash made of a glow with an optional halo. Both stay hidden until show is called, then
 * pass from one affection to the next as frames run. Sparkles remove themselves at the end of
 * their flight. The last test lets a flash die while its pictures are still loading.
 */
#include "support/UiRig.h"

#include "tav/ui/BrightContainer.h"
#include "tav/ui/FlashContainer.h"

#include "zokr/ZoModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using strelltest::UiRig;
using tav::BrightContainer;
using tav::FlashContainer;
using zokr::ZoModel;

namespace {

struct BrightContainerTest : ::testing::Test {
    void SetUp() override
    {
        // The sparkle's size sets its top left corner: centred on 700, a 20 px picture starts at
        // 690, which the position checks below rely on.
        rig.assets->sizes["builtin/kira"] = {20, 20};
        rig.startScreen();
    }
    UiRig rig;
};

TEST_F(BrightContainerTest, SparklesFlyOutClockwiseFromStraightUp)
{
    auto burst = std::make_shared<BrightContainer>(4, 800, 300, 150);
    rig.screen->add(burst);
    rig.frame();
    for (const auto& sparkle : burst->sparkles())
        EXPECT_FALSE(sparkle->visible) << "hidden until shown";
    burst->show();
    rig.runFor(100);
    struct Direction {
        int dx;
        int dy;
    };
    // Four sparkles are 90 degrees apart, and y grows downwards, so straight up is dy -1.
    const std::vector<Direction> expected{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& sparkle = burst->sparkles()[i];
        const double dx = sparkle->x - (700 - 10);
        const double dy = sparkle->y - (700 - 10);
        // Dividing by 10 and rounding turns offsets below 5 px into 0, so tiny errors from the
        // angle calculation don't count as a direction.
        EXPECT_EQ(int(std::lround(dx / 10)) > 0 ? 1 : int(std::lround(dx / 10)) < 0 ? -1 : 0, expected[i].dx) << i;
        EXPECT_EQ(int(std::lround(dy / 10)) > 0 ? 1 : int(std::lround(dy / 10)) < 0 ? -1 : 0, expected[i].dy) << i;
        EXPECT_TRUE(sparkle->visible);
    }
}

TEST_F(BrightContainerTest, SixSparklesFadeFrom300MsAndAreGoneAbout360PxOutAt450Ms)
{
    auto burst = std::make_shared<BrightContainer>(6, 800, 300, 150);
    rig.screen->add(burst);
    rig.frame();
    burst->show();
    rig.runFor(304);
    EXPECT_EQ(burst->sparkles()[0]->affectionType(), ZoModel::AFFECTION_COLOR_RECIPRO_FADEOUT);
    // This brings the flight to 432 ms, still before the end at 450. At 800 px per second that is
    // about 346 px, within the tolerance of 30 around 360.
    rig.runFor(128);
    ASSERT_EQ(burst->effects()->members().size(), 6u);
    const auto& up = burst->sparkles()[0];
    EXPECT_NEAR(690 - up->y, 360, 30);
    rig.runFor(32);
    EXPECT_TRUE(burst->effects()->members().empty()) << "each sparkle removes and frees itself";
    // The burst's sparkle list still holds the sprite after it has left the effects group, so it
    // can be read here.
    EXPECT_TRUE(up->disposed);
}

TEST_F(BrightContainerTest, TheFlashFadesInThenTurnsAndPulses)
{
    struct Case {
        bool halo;
    };
    for (const auto& c : std::vector<Case>{{true}, {false}}) {
        auto flash = std::make_shared<FlashContainer>();
        EXPECT_TRUE(flash->isLoaded());
        rig.screen->add(flash);
        flash->setup(c.halo);
        EXPECT_DOUBLE_EQ(flash->width, 1400);
        EXPECT_EQ(bool(flash->halo()), c.halo);
        ASSERT_TRUE(flash->glow());
        // The 512 px glow is centred in the 1400 px container, which puts it at 444.
        EXPECT_DOUBLE_EQ(flash->glow()->x, (1400 - 512) / 2.0);
        EXPECT_FALSE(flash->glow()->visible);
        flash->show();
        EXPECT_TRUE(flash->glow()->visible);
        EXPECT_EQ(flash->glow()->affectionType(), ZoModel::AFFECTION_COLOR_RECIPRO_FADEIN);
        rig.runFor(176);
        EXPECT_EQ(flash->glow()->affectionType(), ZoModel::AFFECTION_COLOR_RECIPRO_MORE_HALF);
        if (c.halo) {
            EXPECT_EQ(flash->halo()->affectionType(), ZoModel::AFFECTION_ROTATE_SLOW);
        }
    }
}

TEST_F(BrightContainerTest, AFlashDisposedBeforeItsPicturesArriveIgnoresThem)
{
    rig.assets->hold = true;
    auto flash = std::make_shared<FlashContainer>();
    EXPECT_FALSE(flash->isLoaded());
    flash->dispose();
    // This gives up the test's own reference before the load completes, so the late callbacks meet
    // a flash that is already disposed.
    flash.reset();
    rig.assets->release();
    EXPECT_EQ(rig.assets->requests.size(), 2u);
}

} // namespace
