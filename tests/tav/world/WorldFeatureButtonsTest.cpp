// The raid button's countdown, the cube button's badge and the planet rule panel.
#include "support/UiRig.h"

#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/PlanetDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/world/ChallengeCubeButton.h"
#include "tav/world/ExtraDescSprite.h"
#include "tav/world/GuildButton.h"
#include "tav/ui/NoticeBadge.h"
#include "tav/world/RaidBattleButton.h"

#include <gtest/gtest.h>

#include <memory>

using strelltest::UiRig;
using tav::RaidBattleButton;

namespace {

// gtest builds a new fixture object for each test, so the rig, its screen and its player start
// afresh each time.
struct WorldFeatureButtonsTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        rig.player();
    }
    UiRig rig;
};

} // namespace

TEST_F(WorldFeatureButtonsTest, TheRaidButtonShowsTheRunningCountdownAndRedrawsOnlyOnChange)
{
    auto button = std::make_shared<RaidBattleButton>();
    rig.screen->add(button);
    auto& user = tav::UserDataWrapper::wrapper;
    struct Case {
        const char* info;
        int32_t badge;
        const char* caption;
        const char* time;
        bool rescue;
    };
    // The second and third fields of the info string are the escape and next-battle countdowns in
    // milliseconds: 5000 shows as 00:00:05, 61000 as 00:01:01. Hours are not cut at two digits, so
    // 360000000 ms reads 100:00:00. The blank row stands after the rescue row, so it also proves
    // that badge, caption, time and rescue mark are cleared again.
    const Case cases[] = {
        // Only the escape countdown runs: the escape caption and time.
        {"2,5000,0,1", 2, "raid.button.label.escape", "00:00:05", false},
        // Both run: the next battle's.
        {"2,5000,61000,1", 2, "raid.button.label.next", "00:01:01", false},
        {"1,360000000,0,1,300", 1, "raid.button.label.escape", "100:00:00", true},
        {"0,0,0,1", 0, "", "", false},
    };
    // The count-down's dark plate stands at the bottom only while a count-down shows, its tint made
    // opaque over the picture's word; the button's picture (40 x 20 in the rig) lies below the
    // plate's top corner.
    rig.assets->colors["builtin/mat_black1"] = 0xB8000000;
    button->keepBitmapData(true);
    // A probe point two pixels inside the plate's top left corner, which keeps it off the edge
    // itself.
    const int plateX = RaidBattleButton::PLATE_INSET + 2, plateY = RaidBattleButton::HEIGHT - RaidBattleButton::PLATE_HEIGHT + 2;
    for (const Case& c : cases) {
        user.setRaidBattleInfoByString(c.info);
        rig.frame();
        EXPECT_EQ(button->shownBadge(), c.badge) << c.info;
        EXPECT_EQ(button->shownCaption(), c.caption) << c.info;
        EXPECT_EQ(button->shownTime(), c.time) << c.info;
        EXPECT_EQ(button->shownRescue(), c.rescue) << c.info;
        const plat::Bitmap* face = button->getKeptBitmapData();
        ASSERT_NE(face, nullptr);
        // An empty time string starts with its terminating zero, so the blank row expects a fully
        // transparent pixel. The other rows expect alpha FF although the tint above was given with
        // B8.
        EXPECT_EQ(face->getPixel32(plateX, plateY), *c.time ? 0xFF000000u : 0u) << c.info;
    }
    // The last case left no countdown running, so the five frames that follow contain no second
    // that could tick over and ask for a redraw.
    const int redraws = button->redraws();
    rig.frames(5);
    EXPECT_EQ(button->redraws(), redraws) << "nothing changed";

    // A disabled button shows only its picture, whatever runs.
    user.setRaidBattleInfoByString("3,9000,0,1,300");
    // The info just set would give a badge of 3, a caption and the rescue mark on an enabled
    // button, so the blanks below come from the disabling.
    button->disable();
    rig.frame();
    EXPECT_EQ(button->shownBadge(), 0);
    EXPECT_TRUE(button->shownCaption().empty());
    EXPECT_FALSE(button->shownRescue());
    // timeText takes whole seconds, unlike the info string's milliseconds; 59 is the last value
    // before the minute turns.
    EXPECT_EQ(RaidBattleButton::timeText(59), "00:00:59");
}

TEST_F(WorldFeatureButtonsTest, TheCubeBadgeAndThePlanetRulePanel)
{
    tav::ChallengeCubeButton cube;
    rig.frame();
    cube.setup(0);
    EXPECT_FALSE(cube.badgeShown());
    cube.setup(3);
    EXPECT_EQ(cube.badge(), 3);

    // The reference reaches into the rig's model, so the description filled in later is seen by
    // the second wrapper built for planet 2.
    auto& planet = rig.model().addPlanet(2, {11});
    planet.ruleTitle = "Balanced attack";
    tav::ExtraDescSprite panel;
    rig.frame();
    panel.setup(tav::PlanetDefWrapper(2));
    EXPECT_FALSE(panel.visible) << "a title without a description shows no panel";
    planet.ruleDesc = "Attack is evened out.";
    panel.setup(tav::PlanetDefWrapper(2));
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.shownTitle(), "Balanced attack");
    EXPECT_EQ(panel.width, tav::ExtraDescSprite::WIDTH);
}

TEST_F(WorldFeatureButtonsTest, TheGuildBadgeShowsTheCountUpToTwoDigits)
{
    struct Case {
        int32_t count;
        // Negative counts are held at 0 and counts above 99 at 99, so 100 and 150 must look the
        // same.
        int32_t shown;
    } const cases[] = {{0, 0}, {-4, 0}, {1, 1}, {99, 99}, {100, 99}, {150, 99}};
    for (const auto& c : cases) {
        tav::GuildButton button(c.count);
        button.keepBitmapData(true);
        button.refresh(c.count);
        rig.frame();
        EXPECT_EQ(button.badge(), c.shown) << c.count;
        const plat::Bitmap* face = button.getKeptBitmapData();
        ASSERT_TRUE(face) << c.count;
        // The badge's middle, at the top right of the face.
        const uint32_t middle = face->getPixel32(tav::GuildButton::WIDTH - tav::NoticeBadge::WIDTH / 2,
                                                 tav::NoticeBadge::HEIGHT / 2);
        // The shift binds tighter than the comparison: this asks whether the pixel's alpha byte is
        // nonzero, which must hold exactly when a badge is due.
        EXPECT_EQ(middle >> 24 != 0, c.shown > 0) << c.count;
        if (c.shown > 0) {
            const plat::Bitmap wanted = tav::NoticeBadge::picture(c.shown);
            // Comparing with the badge picture of the clamped number means a count of 150 is held
            // against the picture for 99.
            EXPECT_EQ(middle, wanted.getPixel32(tav::NoticeBadge::WIDTH / 2, tav::NoticeBadge::HEIGHT / 2)) << c.count;
        }
    }
}
