// The treasure box: hidden while empty, the bare box for one reward, the count beside it for more.
#include "support/BattleScreenRig.h"

#include "tav/battle/TreasureBoxSprite.h"

#include <gtest/gtest.h>

using tav::TreasureBoxSprite;

TEST(TreasureBoxSprite, HiddenAtZeroTheBareBoxAtOneTheCountFromTwo)
{
    strelltest::BattleScreenRig rig;
    TreasureBoxSprite box;
    EXPECT_FALSE(box.visible);
    box.increase();
    EXPECT_TRUE(box.visible);
    ASSERT_TRUE(box.getKeptBitmapData());
    const plat::Bitmap one = *box.getKeptBitmapData();
    box.increase();
    EXPECT_EQ(box.getTreasureNum(), 2);
    const plat::Bitmap two = *box.getKeptBitmapData();
    // The count and its "x" stand at the bottom right; the rest of the box is as it was.
    const auto differs = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (one.getPixel32(x, y) != two.getPixel32(x, y))
                    return true;
        return false;
    };
    EXPECT_FALSE(differs(0, 0, TreasureBoxSprite::WIDTH, 20));
    EXPECT_TRUE(differs(TreasureBoxSprite::WIDTH / 2, 30, TreasureBoxSprite::WIDTH, TreasureBoxSprite::HEIGHT));
    box.reset();
    EXPECT_FALSE(box.visible);
    EXPECT_EQ(box.getTreasureNum(), 0);
}
