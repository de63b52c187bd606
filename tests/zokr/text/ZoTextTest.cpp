#include "support/ZoRig.h"

#include "zokr/camera/ZoCamera.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/resource/ZoResource.h"
#include "zokr/text/ZoText.h"
#include "zokr/text/ZoWrapText.h"

#include <gtest/gtest.h>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoFont;
using zokr::ZoText;
using zokr::ZoTextLimitStrategy;
using zokr::ZoWrapText;

namespace {

// The engine with a strip font whose every glyph, the space too, is a 10 x 18 cell; spacing (-3, 1).
// Each text draws by itself, so that its draw shows its matrix and colour constant.
struct Scene {
    ZoRig rig;
    std::shared_ptr<zokr::ZoState> state = std::make_shared<zokr::ZoState>();
    std::shared_ptr<ZoFont> font;
    Scene()
    {
        rig.start(state);
        zokr::ZoBatch::enabled = false;
        auto strip = std::make_shared<zokr::ZoEmbeddedImage>();
        strip->name = "cells";
        strip->bitmap = plat::Bitmap(100, 18, 0xFFFFFFFF);
        font = ZoFont::fromBitmap(strip, -3, 1, 10, 18, " abcdxy12");
    }
    template <class T, class... Args> std::shared_ptr<T> add(Args&&... args)
    {
        auto t = std::make_shared<T>(std::forward<Args>(args)...);
        state->add(t);
        return t;
    }
    const std::vector<plat::RecordingGpuContext::Draw>& drawFrame()
    {
        Zo::draw();
        return rig.gpu.draws();
    }
};

// Canvas position of a point of the text's own geometry under the recorded draw.
std::pair<double, double> canvasPoint(const plat::RecordingGpuContext::Draw& draw, double qx, double qy)
{
    const auto& m = draw.uniforms[0];
    return {(m[0] * qx + m[4] * qy + m[12] + 1) * Zo::width / 2, (1 - (m[1] * qx + m[5] * qy + m[13])) * Zo::height / 2};
}

// A type-on in the way the UI kit's typewriters drive the text: a limit raised, then a build.
class TypedText : public ZoText {
public:
    using ZoText::ZoText;
    void reveal(int32_t letters)
    {
        limitLetters = letters;
        build();
    }
    bool limited() const { return buildLettersLimitted; }
};

} // namespace

TEST(ZoText, BuildsOneQuadPerGlyphIntoItsOwnBuffersAndDrawsThemInOneCall)
{
    Scene scene;
    auto text = scene.add<ZoText>(100.4, 50, scene.font, "ab\n12", 0);
    // Two glyphs of 10 − 3, less the last spacing, plus one space of 10 with its spacing twice.
    EXPECT_EQ(text->width, 7 + 7 + 3 + (-3 + 10 - 3));
    EXPECT_EQ(text->height, 2 * 19 - 1);
    EXPECT_EQ(text->triangles, 8u);
    EXPECT_EQ(text->vertexData.size(), 4u * 4 * 8);
    EXPECT_EQ(text->origin.x, text->width / 2);
    EXPECT_EQ(text->origin.y, text->height / 2);

    const auto& draws = scene.drawFrame();
    ASSERT_EQ(draws.size(), 2u) << "text draws in both layer passes";
    EXPECT_EQ(draws[0].triangles, 8);
    EXPECT_EQ(draws[0].texture.id, scene.font->texture->texture.id);
    // Positions are rounded to whole canvas pixels.
    const auto [x, y] = canvasPoint(draws[0], 0, 0);
    EXPECT_NEAR(x, 100, 1e-4);
    EXPECT_NEAR(y, 50, 1e-4);
}

TEST(ZoText, TextChangesRebuildAndAnEmptyTextShowsNothing)
{
    Scene scene;
    auto text = scene.add<ZoText>(0, 0, scene.font, "ab");
    const plat::GpuBuffer built = text->vertexBuffer;
    text->text("ab");
    EXPECT_EQ(text->vertexBuffer.id, built.id) << "the same text builds nothing";
    text->text("");
    EXPECT_TRUE(scene.drawFrame().empty());
    text->text("abcd");
    EXPECT_EQ(text->triangles, 8u);
    EXPECT_EQ(scene.drawFrame().size(), 2u);

    // Right-aligned in a box, the line ends at its right edge; resize moves it.
    auto right = scene.add<ZoText>(0, 0, scene.font, "ab", 50, "right");
    EXPECT_EQ(right->vertexData[0], 50 - 21);
    right->resize(80);
    EXPECT_EQ(right->requestedWidth, 80u);
    EXPECT_EQ(right->vertexData[0], 80 - 21);
}

TEST(ZoText, TypeOnRevealsLetterByLetter)
{
    Scene scene;
    auto text = scene.add<TypedText>(0, 0, scene.font, "ab@[WAIT2]c\nd", 0, "left", 0);
    EXPECT_TRUE(text->limited());
    EXPECT_EQ(text->triangles, 0u);
    EXPECT_EQ(text->width, 0) << "the requested width until a first build lays glyphs out";
    text->reveal(1);
    EXPECT_EQ(text->triangles, 2u);
    EXPECT_EQ(text->height, -1) << "no line laid out in full yet";
    text->reveal(4);
    EXPECT_EQ(text->triangles, 4u) << "the wait holds the c back";
    text->reveal(5);
    EXPECT_EQ(text->triangles, 6u);
    EXPECT_TRUE(text->limited());
    text->reveal(6);
    EXPECT_FALSE(text->limited());
    EXPECT_EQ(text->triangles, 8u);
}

TEST(ZoText, AnInvalidCodeInOutsideTextIsLoggedAndNeverStopsTheBuild)
{
    Scene scene;
    std::shared_ptr<ZoText> text;
    ASSERT_NO_THROW(text = scene.add<ZoText>(0, 0, scene.font, "a@[<b>onload=1]b @[RED"));
    EXPECT_TRUE(scene.rig.logged("Invalid color code in text: '<b>onload=1'"));
    EXPECT_EQ(text->triangles, 4u) << "a and b drawn; no code character is";
    ASSERT_NO_THROW(text->text("@[]@[WAIT]@[1,2]x"));
    ASSERT_NO_THROW(std::make_shared<ZoWrapText>(0, 0, scene.font, "@[PURPLE]ab\n@[", 0, "left", 9, true));
}

TEST(ZoText, ATextWithoutAFontUsesTheDefaultFont)
{
    Scene scene;
    auto text = scene.add<ZoText>(0, 0, nullptr, "Hello");
    EXPECT_EQ(text->font, zokr::ZoResource::font());
    EXPECT_EQ(text->triangles, 10u);
    // The text never disposes its font.
    text->dispose();
    EXPECT_FALSE(zokr::ZoResource::font()->disposed());
}

TEST(ZoText, ScaleAboutTheCentreShiftsRightAlignedText)
{
    Scene scene;
    auto text = scene.add<ZoText>(40, 20, scene.font, "ab", 0, "right");
    text->scale = zokr::ZoPoint(2, 2);
    const auto& draws = scene.drawFrame();
    ASSERT_FALSE(draws.empty());
    // Scaled about the origin (the centre) and moved left by width × (scale − 1) for right alignment.
    const double w = text->width, h = text->height, ox = w / 2, oy = h / 2;
    const auto [x, y] = canvasPoint(draws[0], -w, 0);
    EXPECT_NEAR(x, 2 * (-w - ox) + ox + 40 - w, 1e-4);
    EXPECT_NEAR(y, 2 * (0 - oy) + oy + 20, 1e-4);
}

TEST(ZoWrapText, StrategyKeepsTheLastLinesAsTheTextItself)
{
    Scene scene;
    auto text = scene.add<ZoWrapText>(0, 0, scene.font, "a\nb\nc\nd", 0, "left", ZoText::NO_LETTER_LIMIT);
    EXPECT_EQ(text->triangles, 4u * 2) << "each line keeps its newline, which this font cannot draw";
    text->limitStrategy = ZoTextLimitStrategy(2);
    text->resize(0);
    EXPECT_EQ(text->text(), "c\nd");
    text->resize(0);
    EXPECT_EQ(text->text(), "c\nd") << "rebuilding keeps the kept text as it is";
    EXPECT_EQ(text->triangles, 4u);

    EXPECT_TRUE(ZoWrapText::endsWith("abc\n", "\n"));
    EXPECT_FALSE(ZoWrapText::endsWith("c", "abc"));
}

TEST(ZoWrapText, WrapsLongLinesAtTheWidth)
{
    Scene scene;
    // Glyphs of 10 count 8 each toward the estimate: the eighth letter makes 64 > 60.
    auto text = scene.add<ZoWrapText>(0, 0, scene.font, "abcdabcdabcd", 60, "left", ZoText::NO_LETTER_LIMIT, true);
    const auto lines = ZoWrapText::split(text->text(), *scene.font, 60, nullptr, true);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "abcdabc");
    EXPECT_GT(text->height, 19);
}

TEST(ZoText, ALostContextRebuildsTheBuffers)
{
    Scene scene;
    auto text = scene.add<ZoText>(0, 0, scene.font, "abcd");
    const plat::GpuBuffer old = text->vertexBuffer;
    scene.rig.gpu.simulateContextLoss();
    EXPECT_NE(text->vertexBuffer.id, old.id);
    EXPECT_EQ(text->triangles, 8u);
    // Drawing with a handle of the lost context would fail.
    ASSERT_NO_THROW(scene.drawFrame());
    EXPECT_EQ(scene.rig.gpu.draws().size(), 2u);
}
