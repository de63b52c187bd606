#include "zokr/text/ZoTextLayout.h"

#include <gtest/gtest.h>

#include <map>

using zokr::ZoGlyphLookup;
using zokr::ZoLayoutGlyph;
using zokr::ZoTextFlavor;
using zokr::ZoTextGeometry;
using zokr::ZoTextLayout;
using zokr::ZoTextLayoutOptions;
using zokr::ZoTextLimitStrategy;
using zokr::ZoTextLine;

namespace {

// Every printable ASCII character but "~" is `glyphWidth` wide and 18 high, the space 6 wide;
// lines are 20 high, spacing (-3, 1). Each glyph's u is its character code, so quads can be told apart.
class FakeFont : public ZoGlyphLookup {
public:
    explicit FakeFont(unsigned glyphWidth = 10, unsigned spaceWidth = 6) : width_(glyphWidth), space_(spaceWidth) {}

    bool glyph(std::string_view c, ZoLayoutGlyph& out) const override
    {
        if (c.size() != 1 || c[0] < ' ' || c[0] > '}' )
            return false;
        out.width = c[0] == ' ' ? space_ : width_;
        out.height = 18;
        out.u = double(c[0]);
        out.v = 0.5;
        out.uvWidth = 0.01;
        out.uvHeight = 0.25;
        return true;
    }
    unsigned lineHeight() const override { return 20; }
    double spacingX() const override { return -3; }
    double spacingY() const override { return 1; }
    unsigned renderedSize() const override { return 20; }

private:
    unsigned width_;
    unsigned space_;
};

struct Quad {
    char character;
    float x, y;
    uint32_t argb;
};

std::vector<Quad> quadsOf(const ZoTextGeometry& g)
{
    std::vector<Quad> out;
    for (size_t k = 0; k < g.glyphs(); ++k) {
        const float* v = g.vertices.data() + k * 4 * ZoTextGeometry::FLOATS_PER_VERTEX;
        const auto byte = [](float f) { return uint32_t(f * 255 + 0.5f); };
        out.push_back({char(int(v[2] + 0.5f)), v[0], v[1], byte(v[7]) << 24 | byte(v[4]) << 16 | byte(v[5]) << 8 | byte(v[6])});
    }
    return out;
}

ZoTextGeometry buildText(const std::string& text, ZoTextLayoutOptions options = {}, const FakeFont& font = FakeFont())
{
    const auto lines = options.flavor == ZoTextFlavor::TEXT ? ZoTextLayout::measure(text, font, ZoTextFlavor::TEXT)
                                                            : ZoTextLayout::measure(text, font, ZoTextFlavor::WRAP_TEXT);
    return ZoTextLayout::build(lines, font, options);
}

ZoTextLayoutOptions wrapFlavor()
{
    ZoTextLayoutOptions o;
    o.flavor = ZoTextFlavor::WRAP_TEXT;
    return o;
}

constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t RED = 0xFFD90000;

} // namespace

TEST(ZoTextLayout, MeasuringCountsGlyphsSpacingAndOneSpacePerWord)
{
    const FakeFont font;
    struct Case {
        const char* text;
        std::vector<ZoTextLine> lines;
    };
    const std::vector<Case> cases{
        // 2 × (10 − 3), plus a space and its spacing after the last word.
        {"12", {{"12", 17}}},
        // Leading spaces leave the text but count as empty words of (6 − 3) each.
        {"  ab", {{"ab", 23}}},
        {"a  b", {{"a  b", 23}}},
        {"a\nb", {{"a", 10}, {"b", 10}}},
        {"a\n", {{"a", 10}, {"", 3}}},
        // Codes take no room; a character without a glyph still adds the spacing.
        {"@[RED]12@[]", {{"@[RED]12@[]", 17}}},
        {"1~2", {{"1~2", 14}}},
        // A word ending inside a code is left out, and the code runs on into the next word.
        {"ab@[RE D]x", {{"D]x", 10}}},
        {"ab@[RED cd", {{"", 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoTextLayout::measure(c.text, font, ZoTextFlavor::TEXT), c.lines) << c.text;

    // The wrapping text keeps each newline of a text of several lines at the end of its line.
    EXPECT_EQ(ZoTextLayout::measure("ab\ncd", font, ZoTextFlavor::WRAP_TEXT),
              (std::vector<ZoTextLine>{{"ab\n", 14}, {"cd\n", 14}}));
    EXPECT_EQ(ZoTextLayout::measure("ab", font, ZoTextFlavor::WRAP_TEXT), (std::vector<ZoTextLine>{{"ab", 17}}));
}

TEST(ZoTextLayout, AlignmentPlacesLinesInTheRequestedWidth)
{
    struct Case {
        const char* align;
        unsigned width;
        float firstX;
    };
    for (const Case& c : std::vector<Case>{{"left", 50, 0}, {"right", 50, 33}, {"center", 50, 16}, {"rigth", 50, 0},
                                          {"right", 0, -17}, {"center", 0, -8}}) {
        ZoTextLayoutOptions o;
        o.align = c.align;
        o.requestedWidth = c.width;
        const auto quads = quadsOf(buildText("12", o));
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads[0].x, c.firstX) << c.align << " " << c.width;
        EXPECT_EQ(quads[1].x, c.firstX + 7);
    }
    // "  ab" draws ab from the line's start.
    EXPECT_EQ(quadsOf(buildText("  ab"))[0].x, 0);
}

TEST(ZoTextLayout, LinesStackByLineHeightAndSpacing)
{
    const ZoTextGeometry g = buildText("a\nb");
    const auto quads = quadsOf(g);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].y, 0);
    EXPECT_EQ(quads[1].y, 21);
    EXPECT_EQ(g.height, 2 * 21 - 1);
    EXPECT_FALSE(g.lettersLimitted);

    // Vertices run top-left, top-right, bottom-left, bottom-right; six indices per glyph.
    const float* v = g.vertices.data() + 4 * ZoTextGeometry::FLOATS_PER_VERTEX;
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 21);
    EXPECT_EQ(v[8], 10);
    EXPECT_EQ(v[17], 21 + 18);
    EXPECT_FLOAT_EQ(v[24 + 2], 'b' + 0.01f);
    EXPECT_FLOAT_EQ(v[24 + 3], 0.75f);
    EXPECT_EQ(g.indices, (std::vector<uint32_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
}

TEST(ZoTextLayout, LetterLimitsCountWaitsAndStopTheLayout)
{
    struct Case {
        int32_t limit;
        std::string shown;
        bool limited;
    };
    for (const Case& c : std::vector<Case>{{3, "ab", true}, {5, "abc", true}, {6, "abcd", false}, {100, "abcd", false}}) {
        ZoTextLayoutOptions o;
        o.limitLetters = c.limit;
        const ZoTextGeometry g = buildText("ab@[WAIT2]cd", o);
        std::string shown;
        for (const Quad& q : quadsOf(g))
            shown += q.character;
        EXPECT_EQ(shown, c.shown) << c.limit;
        EXPECT_EQ(g.lettersLimitted, c.limited) << c.limit;
    }
    // While the type-on shows part of the first line, only that line is measured and no line
    // counts as laid out in full.
    ZoTextLayoutOptions o;
    o.limitLetters = 1;
    const ZoTextGeometry partial = buildText("ab\ncdef", o);
    EXPECT_EQ(partial.height, -1);
    EXPECT_EQ(partial.width, 17);
    // A wait after the last glyph holds nothing back.
    o.limitLetters = 2;
    EXPECT_FALSE(buildText("ab@[WAIT9]", o).lettersLimitted);
}

TEST(ZoTextLayout, ColourCodesInBothFlavours)
{
    struct Case {
        const char* text;
        std::vector<uint32_t> text_colors;
        std::vector<uint32_t> wrap_colors;
    };
    const std::vector<Case> cases{
        {"@[RED]abc@[]", {RED, RED, RED}, {RED, RED, RED}},
        {"@[RED]a@[]b", {RED, WHITE}, {RED, WHITE}},
        // The colour returns to the base at each line start; the wrapping text sets it again.
        {"@[RED]x\ny", {RED, WHITE}, {RED, RED}},
        // A second code turns the wrapping text's code off.
        {"@[RED]a@[BLUE]b", {RED, 0xFF006DD9}, {RED, WHITE}},
        {"@[80FF0000]a@[00FF00]b", {0x80FF0000, 0x8000FF00}, {0x80FF0000, WHITE}},
        {"@[0,0,255]a", {0xFF0000FF}, {0xFF0000FF}},
        // An invalid code changes nothing, draws nothing and fails nothing.
        {"@[RED]a@[PURPLE]b", {RED, RED}, {RED, WHITE}},
        {"@[GGGGGG]a", {WHITE}, {WHITE}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        for (const Quad& q : quadsOf(buildText(c.text)))
            got.push_back(q.argb);
        EXPECT_EQ(got, c.text_colors) << c.text;
        got.clear();
        for (const Quad& q : quadsOf(buildText(c.text, wrapFlavor())))
            if (q.character != '\n')
                got.push_back(q.argb);
        EXPECT_EQ(got, c.wrap_colors) << "wrap " << c.text;
    }
    // The base colour is the colour outside codes.
    ZoTextLayoutOptions tinted;
    tinted.baseColor = {0, 1, 0, 1};
    EXPECT_EQ(quadsOf(buildText("a@[RED]b@[]c", tinted))[2].argb, 0xFF00FF00u);
    // In the wrapping text a wait that is on counts again for every character.
    ZoTextLayoutOptions o = wrapFlavor();
    o.limitLetters = 9;
    std::string shown;
    for (const Quad& q : quadsOf(buildText("@[WAIT3]abc@[]d", o)))
        shown += q.character;
    EXPECT_EQ(shown, "ab");
}

TEST(ZoTextLayout, LimitStrategiesKeepTheFirstOrTheLastLines)
{
    const FakeFont font;
    auto texts = [&](const ZoTextLimitStrategy* s) {
        std::vector<ZoTextLine> lines = ZoTextLayout::measure("1\n2\n3\n4\n5", font, ZoTextFlavor::TEXT);
        ZoTextLayout::keep(lines, s);
        std::string out;
        for (const auto& l : lines)
            out += l.text;
        return out;
    };
    const ZoTextLimitStrategy end(2), start(2, ZoTextLimitStrategy::START), other(2, 7), roomy(9);
    EXPECT_EQ(texts(&end), "45");
    EXPECT_EQ(texts(&start), "12");
    EXPECT_EQ(texts(&other), "12345");
    EXPECT_EQ(texts(&roomy), "12345");
    EXPECT_EQ(texts(nullptr), "12345");
}

TEST(ZoTextLayout, AFontWithoutTheCharactersDrawsNothingButStillMeasures)
{
    const ZoTextGeometry g = buildText("~~~");
    EXPECT_EQ(g.glyphs(), 0u);
    EXPECT_EQ(g.width, 0) << "the widest line, but never below 0";
    EXPECT_EQ(ZoTextLayout::measure("~~~", FakeFont(), ZoTextFlavor::TEXT), (std::vector<ZoTextLine>{{"~~~", -6}}));
    // Malformed bytes are characters of their own and never read past the text.
    EXPECT_EQ(ZoTextLayout::characters("a\xe3\x81").size(), 3u);
    EXPECT_EQ(ZoTextLayout::characters("\xe3\x81\x82").size(), 1u);
}

TEST(ZoTextLayout, WrapBreaksOnTheEstimateOfEightyFivePercentOfEachGlyph)
{
    const FakeFont wide(20, 6);
    struct Case {
        const char* text;
        unsigned width;
        std::vector<ZoTextLine> lines;
    };
    const std::vector<Case> cases{
        // Each glyph adds 17: the sixth makes 102 and closes a line of five.
        {"abcdefghij", 100, {{"abcde", 102}, {"fghij ", 85}}},
        // Spaced text breaks at its last space; the first character after a break is not counted.
        {"aaaa bbbb cccc", 100, {{"aaaa", 102}, {"bbbb", 107}, {"cccc ", 56}}},
        // Width 0 breaks only at newlines: the platform breaker gets the whole text, and every
        // line the estimate of all of it.
        {"ab\ncd", 0, {{"ab\n", 68}, {"cd\n", 68}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoTextLayout::wrap(c.text, wide, c.width), c.lines) << c.text;

    // A tail too long for the platform breaker's box is wrapped there too, each line with the estimate.
    const std::vector<ZoTextLine> tail = ZoTextLayout::wrap("aa aa aa aa aa aa", FakeFont(2, 1), 40);
    ASSERT_GT(tail.size(), 1u);
    for (const ZoTextLine& l : tail)
        EXPECT_EQ(l.width, tail.front().width);
}
