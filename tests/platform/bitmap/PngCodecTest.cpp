/*
 * Encodes bitmaps to PNG in memory and decodes them again, expecting identical pixels and extra
 * chunks, and PngError for input that is damaged or not allowed. The last test covers pixel
 * access, premultiplied bytes and scaling of the bitmap itself.
 */
#include "platform/bitmap/PngCodec.h"

#include <gtest/gtest.h>

using plat::Bitmap;
using plat::PngCodec;
using plat::PngError;

TEST(PngCodec, RoundTripKeepsEveryPixelAndPrivateChunks)
{
    Bitmap bitmap(7, 3);
    // Alpha is 0x10 × x, so the first column is fully transparent yet has colour. Comparing all
    // pixels shows that the codec keeps colour under zero alpha, which a detour through
    // premultiplied values would destroy.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            bitmap.setPixel32(x, y, uint32_t(0x10 * x) << 24 | uint32_t(y * 80) << 16 | uint32_t(x * 30) << 8 | 0x42);
    std::map<std::string, std::vector<uint8_t>> chunks{{"skEl", {'{', '}'}}};
    std::vector<uint8_t> bytes = PngCodec::encode(bitmap, chunks);

    std::map<std::string, std::vector<uint8_t>> read;
    Bitmap back = PngCodec::decode(bytes, read);
    ASSERT_EQ(back.width(), 7);
    ASSERT_EQ(back.height(), 3);
    EXPECT_EQ(back.pixels(), bitmap.pixels());
    EXPECT_EQ(read, chunks);
}

TEST(PngCodec, RefusesBadInputWithAClearError)
{
    Bitmap bitmap(4, 4, 0xFF00FF00);
    std::vector<uint8_t> good = PngCodec::encode(bitmap);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // A PNG signature is 8 bytes long, so the third case has a valid start and no chunk after it.
    std::vector<Case> cases{
        {"empty", {}},
        {"not a png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
    };
    for (const Case& c : cases)
        EXPECT_THROW(PngCodec::decode(c.bytes), PngError) << c.name;
    // Every prefix fails cleanly, never crashes.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(PngCodec::decode(std::vector<uint8_t>(good.begin(), good.begin() + long(n))), PngError) << n;
}

TEST(PngCodec, RefusesPublicChunkNames)
{
    // In PNG, a capital second letter marks a public chunk. IDAT holds the pixel data, so a
    // caller's chunk of that name would corrupt the image.
    EXPECT_THROW(PngCodec::encode(Bitmap(1, 1), {{"IDAT", {1}}}), PngError);
}

TEST(Bitmap, PixelsAndPremultiplication)
{
    Bitmap bitmap(2, 1, 0x80FF4000);
    EXPECT_EQ(bitmap.getPixel32(1, 0), 0x80FF4000u);
    // Reading outside the bitmap yields transparent black instead of failing.
    EXPECT_EQ(bitmap.getPixel32(5, 0), 0u);
    std::vector<uint8_t> pre = bitmap.premultiplied();
    EXPECT_EQ(pre[0], 128); // 255 * 128 / 255
    EXPECT_EQ(pre[1], 32);  // 64 * 128 / 255, rounded
    EXPECT_EQ(pre[3], 128);
    Bitmap half = Bitmap(4, 4, 0xFF102030).scaled(2, 2);
    EXPECT_EQ(half.getPixel32(1, 1), 0xFF102030u);
}
