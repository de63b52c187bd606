// The guild raid's mark on a raid row: drawn at the top line's height inside the frame, and the top
// line moved right of it only where the mark reaches past the line's own start.
#include "tav/lobby/GuildRaidMark.h"

#include <gtest/gtest.h>

using tav::GuildRaidMark;

namespace {

bool painted(const plat::Bitmap& face, int x, int y) { return (face.getPixel32(x, y) >> 24) != 0; }

} // namespace

TEST(GuildRaidMark, TheMarkStandsAsHighAsTheTopLineAndPushesTheLineRightOfIt)
{
    struct Case {
        int width, height;
        double lineX;
        int drawnWidth;
        double expectedLineX;
    };
    for (const Case c : {Case{240, 72, 30, 73, 8 + 73 + 4}, Case{240, 72, 120, 73, 120}, Case{44, 11, 30, 88, 8 + 88 + 4}}) {
        GuildRaidMark mark;
        plat::Bitmap face(320, 100);
        const auto picture = std::make_shared<const plat::Bitmap>(c.width, c.height, 0xFFFFFFFF);
        EXPECT_DOUBLE_EQ(mark.drawOn(face, picture, c.lineX), c.expectedLineX) << c.width << "x" << c.height;
        const int x = GuildRaidMark::INSET_X, y = GuildRaidMark::INSET_Y;
        EXPECT_TRUE(painted(face, x, y));
        EXPECT_TRUE(painted(face, x + c.drawnWidth - 1, y + GuildRaidMark::HEIGHT - 1));
        EXPECT_FALSE(painted(face, x + c.drawnWidth, y)) << c.width << "x" << c.height;
        EXPECT_FALSE(painted(face, x, y + GuildRaidMark::HEIGHT)) << c.width << "x" << c.height;
    }
    GuildRaidMark mark;
    plat::Bitmap face(320, 100);
    EXPECT_DOUBLE_EQ(mark.drawOn(face, nullptr, 30), 30) << "no mark, the line where it was";
    EXPECT_FALSE(painted(face, GuildRaidMark::INSET_X, GuildRaidMark::INSET_Y));
}
