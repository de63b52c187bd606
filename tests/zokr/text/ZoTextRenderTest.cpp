/*
 * Draws text through the real engine on an offscreen GL context and judges the frames by counting
 * pixels of a colour and noting their leftmost and rightmost columns. Each test builds a Gl, adds
 * texts to its state, which the engine takes as its initial state, and reads bitmaps back.
 */
#include "support/OffscreenGpu.h"
#include "support/ZoRig.h"

#include "zokr/text/ZoText.h"
#include "zokr/text/ZoWrapText.h"

#include <gtest/gtest.h>

using zokr::Zo;
using zokr::ZoFont;
using zokr::ZoText;

namespace {

// The engine on the offscreen GL context, a 256 x 128 canvas.
struct Gl {
    strelltest::ZoRig rig;
    std::shared_ptr<zokr::ZoState> state = std::make_shared<zokr::ZoState>();
    Gl()
    {
        zokr::ZoOptions options;
        options.width = 256;
        options.height = 128;
        // The lambda captures this, so the Gl object must stay in place for as long as the engine
        // may call it.
        options.initialState = [this] { return state; };
        Zo::start(strelltest::offscreenRuntime(), options);
    }
    plat::Bitmap frame() { return Zo::drawToBitmapData(); }
};

struct Inked {
    // With no match, minX stays huge and maxX stays -1, which would satisfy a "left of"
    // comparison; check count as well.
    int count = 0, minX = 1 << 30, maxX = -1;
};

Inked pixelsWhere(const plat::Bitmap& shot, bool (*test)(const strelltest::Rgba&))
{
    Inked out;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (test(strelltest::pixelAt(shot.pixels(), shot.width(), x, y))) {
                ++out.count;
                out.minX = std::min(out.minX, x);
                out.maxX = std::max(out.maxX, x);
            }
    return out;
}

bool red(const strelltest::Rgba& p)
{
    // The RED code is 0xFFD90000, so solid glyph pixels have r = 217 and pass, while faint edge
    // pixels drop out.
    return p.r > 180 && p.g < 40 && p.b < 40;
}
bool white(const strelltest::Rgba& p)
{
    return p.r > 220 && p.g > 220 && p.b > 220;
}
bool inked(const strelltest::Rgba& p)
{
    return p.a > 0 && (p.r > 60 || p.g > 60 || p.b > 60);
}

} // namespace

TEST(ZoTextRender, ColourCodesTintTheirGlyphsAndTheAtlasComesBackAfterALostContext)
{
    Gl gl;
    const auto font = ZoFont::fromFontFixed("title", 40, true, false, -3, 1, 0xFFFFFF, "I");
    auto text = std::make_shared<ZoText>(20, 20, font, "@[RED]II@[]II");
    gl.state->add(text);
    const plat::Bitmap before = gl.frame();
    const Inked reds = pixelsWhere(before, red), whites = pixelsWhere(before, white);
    EXPECT_GT(reds.count, 40);
    EXPECT_GT(whites.count, 40);
    EXPECT_LT(reds.maxX, whites.minX) << "the red letters come first";
    EXPECT_GE(reds.minX, 20);

    Zo::context()->simulateContextLoss();
    const plat::Bitmap after = gl.frame();
    EXPECT_EQ(pixelsWhere(after, red).count, reds.count);
    EXPECT_EQ(before.pixels(), after.pixels());
    // A text never disposes its font, so the test does it.
    font->dispose();
}

TEST(ZoTextRender, LinesOfEveryLocaleDrawFromTheirOwnAtlases)
{
    Gl gl;
    struct Line {
        const char* font;
        const char* text;
    };
    const std::vector<Line> lines{{"_ゴシック", "ロボ編成"}, {"__gulim", "로봇"}, {"_明朝", "机器人"}, {"__tahoma", "หุ่นยนต์"}};
    std::vector<std::shared_ptr<ZoFont>> fonts;
    double y = 2;
    for (const Line& l : lines) {
        fonts.push_back(ZoFont::fromFontFixed(l.font, 22, true, true, -3, 0, 0xFFFFFF, l.text));
        auto text = std::make_shared<ZoText>(4, y, fonts.back(), l.text);
        EXPECT_GT(text->width, 30) << l.text;
        gl.state->add(text);
        y += 30;
    }
    const plat::Bitmap shot = gl.frame();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines start 30 pixels apart from y = 2, so a band of 28 rows holds one line; the last
        // covers 92 to 119 of the 128 rows.
        const plat::Bitmap band = shot.copyRect({0, int(2 + 30 * i), 256, 28});
        EXPECT_GT(pixelsWhere(band, inked).count, 60) << lines[i].text;
    }
    for (auto& f : fonts)
        f->dispose();
}
