// The guild raid's mark on a raid row: its letters drawn at the top line's height inside the frame,
// and the top line moved right of it only where the mark reaches past the line's own start.
#include "tav/lobby/GuildRaidMark.h"

#include <gtest/gtest.h>

using tav::GuildRaidMark;

namespace {

bool painted(const plat::Bitmap& face, int x, int y) { return (face.getPixel32(x, y) >> 24) != 0; }

// A caption picture of w x h whose letters fill only the inner rectangle.
std::shared_ptr<const plat::Bitmap> caption(int w, int h, const plat::PixelRect& letters)
{
    auto picture = std::make_shared<plat::Bitmap>(w, h);
    picture->fillRect(letters, 0xFFFFFFFF);
    return picture;
}

} // namespace

TEST(GuildRaidMark, TheLettersStandAsHighAsTheTopLineAndPushTheLineRightOfThem)
{
    struct Case {
        const char* what;
        std::shared_ptr<const plat::Bitmap> picture;
        double lineX;
        int drawnWidth;
        double expectedLineX;
    };
    const Case cases[] = {
        {"letters filling the picture", caption(240, 72, {0, 0, 240, 72}), 30, 67, 8 + 67 + 4},
        {"letters in a clear margin", caption(240, 72, {80, 18, 80, 36}), 30, 44, 8 + 44 + 4},
        {"a line that starts past the mark", caption(240, 72, {0, 0, 240, 72}), 120, 67, 120},
        {"a small picture grown", caption(30, 10, {0, 0, 30, 10}), 30, 60, 8 + 60 + 4},
    };
    for (const Case& c : cases) {
        GuildRaidMark mark;
        plat::Bitmap face(320, 100);
        EXPECT_DOUBLE_EQ(mark.drawOn(face, c.picture, c.lineX), c.expectedLineX) << c.what;
        const int x = GuildRaidMark::INSET_X, y = GuildRaidMark::INSET_Y;
        EXPECT_TRUE(painted(face, x, y)) << c.what;
        EXPECT_TRUE(painted(face, x + c.drawnWidth - 1, y + GuildRaidMark::HEIGHT - 1)) << c.what;
        EXPECT_FALSE(painted(face, x + c.drawnWidth, y)) << c.what;
        EXPECT_FALSE(painted(face, x, y + GuildRaidMark::HEIGHT)) << c.what;
        EXPECT_FALSE(painted(face, x - 1, y)) << c.what;
    }
    GuildRaidMark mark;
    plat::Bitmap face(320, 100);
    EXPECT_DOUBLE_EQ(mark.drawOn(face, nullptr, 30), 30) << "no mark, the line where it was";
    EXPECT_FALSE(painted(face, GuildRaidMark::INSET_X, GuildRaidMark::INSET_Y));
}
