// The guild flag as drawn: where each layer's piece lands for its size and place, the layers over
// each other in order, the colours, empty layers, values out of range, and three flags of the
// generated pieces against their kept frames.
#include "support/GoldenFrame.h"

#include "tav/data/GuildDataWrapper.h"
#include "tav/guild/flag/GuildFlagContainer.h"

#include "platform/bitmap/PngCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using tav::GuildFlagContainer;
using tav::GuildFlagData;

namespace {

// The tests call GuildFlagContainer's static functions directly: pieceCentre for placement,
// recolour for tints, isIconId for the id range and compose for the finished flag. compose takes
// the pictures apart from the flag data, so a null pointer stands for a layer with nothing to
// draw. Results are judged by sampled pixels given as ARGB constants, and the last test runs the
// whole path of load, recolour and compose against kept frames.
constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFF0000FF;

// The channels are int, not uint8_t, so that a failure message prints them as numbers and not as
// characters.
struct Pixel {
    int r, g, b, a;
};

Pixel at(const plat::Bitmap& bitmap, int x, int y)
{
    // Four bytes a pixel, in the order red, green, blue, alpha. x and y must lie inside the
    // bitmap.
    const uint8_t* p = bitmap.row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult is(const plat::Bitmap& bitmap, int x, int y, uint32_t argb)
{
    const Pixel p = at(bitmap, x, y);
    // The wanted colour is packed as ARGB while the bitmap's bytes run RGBA, so each channel is
    // shifted out by itself: 0xFFFF0000 becomes r 255, g 0, b 0, a 255.
    const Pixel want{int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF), int(argb >> 24)};
    // Each channel may differ by up to 8, which leaves room for rounding when a piece is scaled. A
    // pixel therefore also counts as clear with an alpha of 8.
    if (std::abs(p.r - want.r) <= 8 && std::abs(p.g - want.g) <= 8 && std::abs(p.b - want.b) <= 8 && std::abs(p.a - want.a) <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << p.r << "," << p.g << "," << p.b << "," << p.a;
}

// Each Layer is written as picture id, size, colour, place: {1, 2, 0, 8} is picture 1 at size 2,
// its own colour, bottom right. An id of -1 marks an empty layer.
GuildFlagData flagOf(GuildFlagContainer::Layer base, GuildFlagContainer::Layer deco, GuildFlagContainer::Layer main)
{
    GuildFlagData flag;
    GuildFlagContainer::setLayer(flag, GuildFlagContainer::GUILD_ICON_BASE, base);
    GuildFlagContainer::setLayer(flag, GuildFlagContainer::GUILD_ICON_DECO, deco);
    GuildFlagContainer::setLayer(flag, GuildFlagContainer::GUILD_ICON_MAIN, main);
    return flag;
}

} // namespace

TEST(GuildFlag, APieceLandsAgainstTheEdgesOfItsPlaceByItsSizeAndInTheCentreAtFullSize)
{
    struct Case {
        int32_t scale, alignment;
        int x, y;
    };
    // Places count row by row through a 3 x 3 grid, with 4 in the middle. Size 1 moves a piece 12
    // from the centre 64 and size 2 moves it 25, so size 2 at place 3 gives (39, 64).
    const Case cases[] = {
        {1, 0, 52, 52},  {2, 8, 89, 89},  {2, 3, 39, 64},  {1, 5, 76, 64}, {2, 1, 64, 39}, {1, 6, 52, 76},
        {0, 0, 64, 64},  {0, 8, 64, 64},  {2, 4, 64, 64},
        // A place outside the grid centres; a size outside the table draws full size.
        {2, 9, 64, 64},  {1, -1, 64, 64}, {3, 0, 64, 64}, {-1, 8, 64, 64},
    };
    for (const Case& c : cases) {
        const auto [x, y] = GuildFlagContainer::pieceCentre(c.scale, c.alignment);
        EXPECT_EQ(x, c.x) << c.scale << "/" << c.alignment;
        EXPECT_EQ(y, c.y) << c.scale << "/" << c.alignment;
    }
    // A 20 x 20 piece at scale 0.6, bottom right: 12 x 12 around (89, 89).
    const plat::Bitmap piece(20, 20, RED);
    const GuildFlagData flag = flagOf({1, 2, 0, 8}, {-1, 0, 0, 4}, {-1, 0, 0, 4});
    const plat::Bitmap drawn = GuildFlagContainer::compose(flag, {&piece, nullptr, nullptr});
    EXPECT_TRUE(is(drawn, 89, 89, RED));
    EXPECT_TRUE(is(drawn, 84, 84, RED));
    // Unscaled, the 20 x 20 piece would reach left to about 79 and paint this pixel, so a clear
    // pixel here proves the 0.6 scale.
    EXPECT_TRUE(is(drawn, 80, 89, 0x00000000));
    EXPECT_TRUE(is(drawn, 64, 64, 0x00000000));
}

TEST(GuildFlag, TheLayersLieBaseUnderDecorationUnderMainAndEmptyOnesLeaveTheirPlaceClear)
{
    const plat::Bitmap base(128, 128, RED);
    const plat::Bitmap deco(60, 60, GREEN);
    const plat::Bitmap main(20, 20, BLUE);
    const GuildFlagData flag = flagOf({1, 0, 0, 4}, {2, 0, 0, 4}, {3, 0, 0, 4});
    const plat::Bitmap drawn = GuildFlagContainer::compose(flag, {&base, &deco, &main});
    EXPECT_TRUE(is(drawn, 64, 64, BLUE));
    // Centred, the decoration covers about 34 to 93 and the main piece 54 to 73, so y 44 meets the
    // decoration but not the main piece.
    EXPECT_TRUE(is(drawn, 64, 44, GREEN));
    EXPECT_TRUE(is(drawn, 5, 5, RED));
    // The same pictures with the decoration taken out.
    const plat::Bitmap withoutDeco = GuildFlagContainer::compose(flag, {&base, nullptr, &main});
    // The flag data still names picture 2; the null pointer alone leaves the layer out.
    EXPECT_TRUE(is(withoutDeco, 64, 44, RED));
    // All three empty: a fully transparent flag of 128 x 128.
    const plat::Bitmap empty = GuildFlagContainer::compose(flagOf({-1, 0, 0, 4}, {-1, 0, 0, 4}, {-1, 0, 0, 4}), {nullptr, nullptr, nullptr});
    ASSERT_EQ(empty.width(), 128);
    ASSERT_EQ(empty.height(), 128);
    for (int y = 0; y < 128; y += 9)
        for (int x = 0; x < 128; x += 9)
            ASSERT_TRUE(is(empty, x, y, 0x00000000));
}

TEST(GuildFlag, ColourSixTakesThePieceToGreyAndAColourOutsideTheTableKeepsItsOwn)
{
    const plat::Bitmap red(8, 8, RED);
    struct Case {
        int32_t color;
        bool grey;
        bool unchanged;
    };
    const Case cases[] = {{0, false, true}, {6, true, false}, {7, false, true}, {-1, false, true}, {3, false, false}};
    for (const Case& c : cases) {
        const Pixel p = at(GuildFlagContainer::recolour(red, c.color), 4, 4);
        if (c.grey) {
            EXPECT_EQ(p.r, p.g) << c.color;
            EXPECT_EQ(p.g, p.b) << c.color;
        }
        if (c.unchanged) {
            EXPECT_EQ(p.r, 255) << c.color;
            // Bytes are never negative, so a sum of 0 means both channels are 0.
            EXPECT_EQ(p.g + p.b, 0) << c.color;
        } else if (!c.grey) {
            // Half a turn of the hue: red goes towards cyan.
            EXPECT_GT(p.g, p.r) << c.color;
            EXPECT_GT(p.b, p.r) << c.color;
        }
        EXPECT_EQ(p.a, 255);
    }
}

TEST(GuildFlag, PictureIdsOutsideTheSetAreNoPictures)
{
    for (const int32_t id : {-1, -2, 29, 900})
        EXPECT_FALSE(GuildFlagContainer::isIconId(id)) << id;
    for (const int32_t id : {0, 15, 28})
        EXPECT_TRUE(GuildFlagContainer::isIconId(id)) << id;
}

TEST(GuildFlag, ThreeFlagsOfTheGeneratedPiecesMatchTheirKeptFrames)
{
    const auto piece = [](int32_t id) {
        return plat::PngCodec::readFile((std::filesystem::path(STRELL_RSRC_DIR) / "guildicon"
                                         / ("guildmark" + std::to_string(id) + ".png"))
                                            .string());
    };
    const auto draw = [&](const GuildFlagData& flag) {
        // This array owns the recoloured pictures that the pointers refer to, so it has to live
        // until compose returns.
        plat::Bitmap layers[3];
        std::array<const plat::Bitmap*, 3> pointers{};
        for (int32_t layer = 0; layer < 3; ++layer) {
            const auto values = GuildFlagContainer::layerOf(flag, layer);
            // Skipping keeps the pointer null and avoids looking for a file for an id such as -1.
            if (!GuildFlagContainer::isIconId(values.id))
                continue;
            layers[layer] = GuildFlagContainer::recolour(piece(values.id), values.color);
            pointers[size_t(layer)] = &layers[layer];
        }
        return GuildFlagContainer::compose(flag, pointers);
    };
    EXPECT_TRUE(strelltest::GoldenFrame::matches(draw(*tav::GuildDataWrapper::createGuildFlagData()), "guild-flag-default"));
    EXPECT_TRUE(strelltest::GoldenFrame::matches(draw(flagOf({0, 0, 3, 4}, {9, 1, 0, 0}, {2, 2, 6, 8})), "guild-flag-three-layers"));
    EXPECT_TRUE(strelltest::GoldenFrame::matches(draw(flagOf({12, 1, 5, 2}, {-1, 0, 0, 4}, {27, 2, 1, 6})), "guild-flag-placed"));
}
