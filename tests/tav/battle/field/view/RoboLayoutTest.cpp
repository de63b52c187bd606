/*
 * Checks RoboLayout's arithmetic directly, with no field or view behind it. A layout is built from
 * two flags, large and air, and the places of shadow, bar and combine mark are then asked of it in
 * pixels within the robo's box. The bar's place is fed into the mark's, so an error in the first
 * shows in both.
 */
#include "tav/battle/field/view/RoboLayout.h"

#include <gtest/gtest.h>

using tav::RoboLayout;

namespace {

TEST(RoboLayoutTest, SizeOffsetAndShadowFollowSizeAndType)
{
    struct Case {
        bool large, air;
        double width, height, offsetY, shadowScale;
    };
    // The air flag multiplies the size's shadow scale by 0.85, giving 0.82 * 0.85 = 0.697 for a
    // small robo and 0.85 for a large one.
    for (const Case& c : {Case{false, false, 160, 128, -96, 0.82}, Case{true, false, 240, 192, -122, 1},
                          Case{false, true, 160, 128, -84, 0.82 * 0.85},
                          Case{true, true, 240, 192, -192 + 32 + 38 + 12, 0.85}}) {
        const RoboLayout l = RoboLayout::of(c.large, c.air);
        EXPECT_EQ(l.width, c.width);
        EXPECT_EQ(l.height, c.height);
        EXPECT_EQ(l.offset.x, -c.width / 2);
        EXPECT_EQ(l.offset.y, c.offsetY);
        EXPECT_DOUBLE_EQ(l.shadowScale, c.shadowScale);
    }
    // A large robo's shadow stands 30 px higher than the small rule puts it.
    EXPECT_EQ(RoboLayout::of(false, false).shadowPlace(60, 20).y, 128 - (10 + 36));
    // Half the 20 px shadow and 36 px come off the box height, then the extra 30: 192 - 46 - 30 =
    // 116, against 82 for a small robo.
    EXPECT_EQ(RoboLayout::of(true, false).shadowPlace(60, 20).y, 192 - (10 + 36) - 30);
    EXPECT_EQ(RoboLayout::of(true, false).shadowPlace(60, 20).x, 120 - 30);
}

TEST(RoboLayoutTest, BarAndCombineMarkStandTowardTheOpposingGrid)
{
    const RoboLayout l = RoboLayout::of(false, false);
    const tav::FieldPoint playerBar = l.barPlace(true, 80, 14);
    const tav::FieldPoint enemyBar = l.barPlace(false, 80, 14);
    // An 80 px bar centred in the 160 px box starts at 40. The 28 px shift then goes left for the
    // player, to 12, and right for the enemy, to 68.
    EXPECT_EQ(playerBar.x, 40 - 28);
    EXPECT_EQ(enemyBar.x, 40 + 28);
    EXPECT_EQ(playerBar.y, 96 - 14 - 3);
    // The mark goes on the bar's far end from the robo's own side, 14 px above it.
    EXPECT_EQ(l.combineMarkPlace(true, playerBar, 80, 30).x, playerBar.x + 80);
    // The enemy's mark ends where the bar begins, so its own 30 px width comes off: 68 - 30 = 38.
    // The player's starts at the bar's right end, 12 + 80 = 92.
    EXPECT_EQ(l.combineMarkPlace(false, enemyBar, 80, 30).x, enemyBar.x - 30);
    EXPECT_EQ(l.combineMarkPlace(true, playerBar, 80, 30).y, playerBar.y - 14);
    EXPECT_EQ(RoboLayout::combineLabelPlace(true).x, 13);
    EXPECT_EQ(RoboLayout::combineLabelPlace(true).y, 10);
    EXPECT_EQ(RoboLayout::combineLabelPlace(false).x, 5);
    EXPECT_EQ(RoboLayout::combineLabelPlace(false).y, 5);
}

TEST(RoboLayoutTest, TheGlowGrowsWithTheCombineLevelOnEachSide)
{
    // Level 0 yields an empty result, not a glow of zero strength, so callers have to test it
    // before reading a field.
    EXPECT_FALSE(RoboLayout::glow(true, 0));
    struct Case {
        bool player;
        int32_t level;
        uint32_t color;
        double alpha, blur, resolution;
    };
    // On the player's side alpha and blur rise with the level; on the enemy's side alpha stays at
    // 2.5 and blur alone rises. Resolution falls on both.
    for (const Case& c : {Case{true, 1, 0x00CCFF, 3, 1.8, 1.1}, Case{true, 2, 0x00CCFF, 3.5, 2, 0.8},
                          Case{true, 5, 0x00DDFF, 4.5, 2.5, 0.6}, Case{false, 1, 0xAA0077, 2.5, 1, 0.9},
                          Case{false, 2, 0xAA0077, 2.5, 2.5, 0.85}, Case{false, 3, 0xAA0077, 2.5, 4, 0.8}}) {
        const auto glow = RoboLayout::glow(c.player, c.level);
        ASSERT_TRUE(glow);
        EXPECT_EQ(glow->color, c.color);
        EXPECT_EQ(glow->alpha, c.alpha);
        EXPECT_EQ(glow->blur, c.blur);
        EXPECT_EQ(glow->resolution, c.resolution);
    }
}

} // namespace
