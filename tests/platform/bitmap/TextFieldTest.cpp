/*
 * Checks how text is measured, broken into lines and drawn, using the fonts installed on the
 * machine. Most tests build a field with field(), then compare its measured size, lines or font
 * families, or render it and look at where the visible pixels fall. The font library and the
 * configuration are shared by the whole process, so the fixture resets both after each test.
 * Expected families such as "Noto Sans CJK JP" must be installed, or the tests that name them
 * fail.
 */
#include "platform/bitmap/FontLibrary.h"
#include "platform/bitmap/TextField.h"
#include "platform/config/Config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using plat::AutoSize;
using plat::Bitmap;
using plat::BitmapFilter;
using plat::FontError;
using plat::FontLibrary;
using plat::GlowFilter;
using plat::TextAlign;
using plat::TextField;
using plat::TextFormat;

namespace {

// The bounding box and the count of visible pixels. The minimums start very high and the maximums
// at −1, so the first pixel sets all four; for an empty picture pixels stays 0 and maxX stays
// below minX.
struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, pixels = 0;
};

// Counts pixels whose alpha is above the threshold, so the faint rims of smoothed glyphs do not
// widen the box.
Ink inkOf(const Bitmap& b, uint8_t threshold = 40)
{
    Ink ink;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.getPixel32(x, y) >> 24) > threshold) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                ++ink.pixels;
            }
    return ink;
}

// Builds a white, left auto-sized field whose box follows the text. Tests that need a box of a
// given size have to switch auto-sizing off or turn word wrap on afterwards.
TextField field(const std::string& text, const std::string& font = "_sans", double size = 20, bool embedded = false)
{
    TextField f;
    TextFormat format;
    format.font = font;
    format.size = size;
    format.color = 0xFFFFFF;
    f.setFormat(format);
    f.setEmbedFonts(embedded);
    f.setAutoSize(AutoSize::LEFT);
    f.setText(text);
    return f;
}

double widthOf(const std::string& text, const std::string& font = "_sans", double size = 20)
{
    return field(text, font, size).textWidth();
}

std::vector<uint8_t> fileBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, not an error, so the caller has to check
    // for that.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const MONO_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

class TextFieldTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Registered fonts and the configured font table would otherwise carry over and change
        // which families later tests get.
        plat::Config::instance().resetForTests();
        FontLibrary::resetForTests();
    }
};

} // namespace

TEST_F(TextFieldTest, BoxIsTheTextPlusATwoPixelGutter)
{
    TextField f = field("HH");
    EXPECT_GT(f.textWidth(), 20);
    EXPECT_DOUBLE_EQ(f.width(), f.textWidth() + 4);
    EXPECT_DOUBLE_EQ(f.height(), f.textHeight() + 4);
    const Bitmap b = f.render();
    // For example, a box 30.7 wide gives a bitmap of 30 columns; the fraction is dropped, not
    // rounded up.
    EXPECT_EQ(b.width(), int(f.width())) << "a bitmap of the box is cut to whole pixels";
    EXPECT_EQ(b.height(), int(f.height()));
    const Ink ink = inkOf(b);
    EXPECT_GE(ink.minX, 2);
    EXPECT_GE(ink.minY, 2);
    // Columns run from 0 to width − 1 and the last two are the gutter, so ink may reach column
    // width − 3 at most.
    EXPECT_LE(ink.maxX, b.width() - 3);

    // An empty text is one empty line: no width, one line's height.
    TextField empty = field("");
    EXPECT_EQ(empty.textWidth(), 0);
    EXPECT_DOUBLE_EQ(empty.width(), 4);
    EXPECT_DOUBLE_EQ(empty.textHeight(), f.textHeight());
    EXPECT_EQ(empty.numLines(), 1);

    // A box of a set size keeps it.
    TextField fixed = field("HH");
    // Auto-sizing goes off first, so that the size set next stands and is not fitted to the text
    // again.
    fixed.setAutoSize(AutoSize::NONE);
    fixed.setWidth(80);
    fixed.setHeight(30);
    EXPECT_EQ(fixed.render().width(), 80);
    EXPECT_EQ(fixed.render().height(), 30);
}

TEST_F(TextFieldTest, LinesOfEveryScriptRenderWithTheInstalledFonts)
{
    // The families are those expected to have supplied glyphs, in the order the text first needs
    // them. "OK ボタン" takes its Latin letters from one font and its kana from another, so it lists
    // two.
    struct Case {
        const char* font;
        bool embedded;
        const char* text;
        std::vector<std::string> families;
    };
    const std::vector<Case> cases{
        {"title", true, "Stage 12 clear!", {"DejaVu Sans"}},
        {"_ゴシック", false, "ロボを編成しよう", {"Noto Sans CJK JP"}},
        {"gulim", true, "로봇을 편성하자", {"Noto Sans CJK KR"}},
        {"__gulim", false, "한국어", {"Noto Sans CJK KR"}},
        {"_明朝", false, "编辑机器人", {"Noto Serif CJK SC"}},
        {"__tahoma", false, "จัดทีมหุ่นยนต์", {"Loma"}},
        {"tahoma", true, "ภาษาไทย", {"Loma"}},
        {"mplus", true, "OK ボタン", {"DejaVu Sans", "Noto Sans CJK JP"}},
        // A font that lacks a script borrows it from an installed one that has it.
        {"title", true, "あ", {"Noto Sans CJK JP"}},
    };
    for (const Case& c : cases) {
        TextField f = field(c.text, c.font, 24, c.embedded);
        EXPECT_EQ(f.missingCharacters(), 0) << c.font << " " << c.text;
        EXPECT_EQ(f.familiesUsed(), c.families) << c.font << " " << c.text;
        EXPECT_EQ(f.numLines(), 1);
        const Ink ink = inkOf(f.render());
        // Zero missing characters alone would not prove that something was drawn. The ink must
        // also have a fair number of pixels and span more than 60% of the measured width.
        EXPECT_GT(ink.pixels, 40) << c.text;
        EXPECT_GT(ink.maxX - ink.minX, f.textWidth() * 0.6) << c.text;
    }
}

TEST_F(TextFieldTest, MeasuredWidthsAreStableFromRunToRun)
{
    // The last text contains bytes that are not valid UTF-8. They too must be measured and drawn
    // the same way each time.
    const std::vector<std::pair<std::string, std::string>> texts{
        {"_sans", "Robo Battle 1,234"}, {"_ゴシック", "日本語のテキスト"}, {"__tahoma", "ที่นี่ สวัสดี"},
        {"gulim", "한국어 텍스트"}, {"_sans", "bad \xff\xfe bytes"}};
    std::vector<double> first;
    std::vector<Bitmap> pictures;
    for (const auto& [font, text] : texts) {
        TextField f = field(text, font);
        first.push_back(f.textWidth());
        pictures.push_back(f.render());
    }
    // Drops what the library built up in the first pass, so the second pass starts afresh and uses
    // the fonts as if in a new run.
    FontLibrary::resetForTests();
    for (size_t i = 0; i < texts.size(); ++i) {
        TextField f = field(texts[i].second, texts[i].first);
        // The comparison is exact on purpose: a tiny difference in width could move a line break.
        EXPECT_EQ(f.textWidth(), first[i]) << texts[i].second;
        EXPECT_EQ(f.render(), pictures[i]) << texts[i].second;
    }
    // Widths add up by character and grow with the size.
    EXPECT_DOUBLE_EQ(widthOf("0000"), 4 * widthOf("0"));
    EXPECT_NEAR(widthOf("0000", "_sans", 40), 2 * widthOf("0000"), 0.2);
}

TEST_F(TextFieldTest, ThaiIsShapedWithMarksStackedOnTheirBase)
{
    // ท with the vowel mark ี and the tone mark ่ above it: the marks take no room of their own.
    EXPECT_DOUBLE_EQ(widthOf("ที่", "__tahoma"), widthOf("ท", "__tahoma"));
    // The larger size makes the marks tall enough for the 5-pixel check below to be clear.
    const Ink base = inkOf(field("ท", "__tahoma", 30).render());
    const Ink marked = inkOf(field("ที่", "__tahoma", 30).render());
    EXPECT_LT(marked.minY, base.minY - 5) << "the marks sit above the consonant";
    // The marks may not make the picture wider than the bare consonant by more than 2 pixels, so
    // they are stacked and not set beside it.
    EXPECT_LE(marked.maxX - marked.minX, base.maxX - base.minX + 2);
    // Set in a font without Thai, the marks follow their consonant into the same borrowed face.
    TextField borrowed = field("ที่นี่", "_sans");
    // A single family proves that consonant and marks come from the same face; marks from another
    // font could not be placed on their base.
    EXPECT_EQ(borrowed.familiesUsed().size(), 1u);
    EXPECT_EQ(borrowed.missingCharacters(), 0);
}

TEST_F(TextFieldTest, WordWrapBreaksAtSpacesBetweenCjkCharactersAndBetweenThaiWords)
{
    struct Case {
        const char* font;
        const char* text;
        std::string fits; // the box is made just wide enough for this
        std::vector<std::string> lines;
    };
    // A line keeps the spaces and the newline it ends with. "aaa bbb " is thus one character
    // longer than what fits, because spaces at the end of a line may hang over the edge and do not
    // count towards its width.
    const std::vector<Case> cases{
        {"_sans", "aaa bbb ccc", "aaa bbb", {"aaa bbb ", "ccc"}},
        {"_sans", "aaa  bbb", "bbb", {"aaa  ", "bbb"}},
        {"_ゴシック", "日本語の文章", "日本語", {"日本語", "の文章"}},
        // A full stop never starts a line, so it takes the character before it along.
        {"_ゴシック", "日本語。文章", "日本語", {"日本", "語。文", "章"}},
        // Nor does a small kana, and a number goes to the next line with its counter.
        {"_ゴシック", "日本のカップ", "日本のカ", {"日本の", "カップ"}},
        {"_ゴシック", "カードが2枚です", "カードが2", {"カードが", "2枚です"}},
        {"_ゴシック", "カードが１０枚", "カードが１", {"カードが", "１０枚"}},
        {"_ゴシック", "あと30分で", "あと30", {"あと", "30分で"}},
        {"__tahoma", "สวัสดีครับ", "สวัสดีค", {"สวัสดี", "ครับ"}},
        // A word longer than the line is cut where it overflows.
        {"_sans", "00000000", "000", {"000", "000", "00"}},
        {"_sans", "one\ntwo three", "three", {"one\n", "two ", "three"}},
    };
    for (const Case& c : cases) {
        TextField f = field(c.text, c.font);
        f.setWordWrap(true);
        // The 4 is the gutter on both sides. The extra 0.01 keeps a rounding error from wrapping
        // text that fits exactly.
        f.setWidth(widthOf(c.fits, c.font) + 4 + 0.01);
        std::vector<std::string> lines;
        for (int i = 0; i < f.numLines(); ++i)
            lines.push_back(f.lineText(i));
        EXPECT_EQ(lines, c.lines) << c.text;
        // Whatever the breaks, no line may be wider than the box without its gutter; the small
        // allowance is for floating-point error.
        EXPECT_LE(f.textWidth(), f.width() - 4 + 1e-6) << c.text;
    }
}

TEST_F(TextFieldTest, NewlinesLeadingAndLetterSpacing)
{
    // Contains four breaks, with "\r\n" counted as one. The newline at the end opens a fifth,
    // empty line.
    TextField f = field("a\nb\r\nc\rd\n");
    ASSERT_EQ(f.numLines(), 5);
    EXPECT_EQ(f.lineText(0), "a\n");
    EXPECT_EQ(f.lineText(1), "b\r\n");
    EXPECT_EQ(f.lineText(2), "c\r");
    EXPECT_EQ(f.lineText(3), "d\n");
    EXPECT_EQ(f.lineText(4), "");
    // An index past the last line gives an empty string instead of failing.
    EXPECT_EQ(f.lineText(9), "");

    TextField two = field("a\nb");
    TextFormat spaced = two.format();
    spaced.leading = 10;
    spaced.letterSpacing = 3;
    // Both sizes are taken before the new format is set, as the baseline for the sums below.
    const double plainHeight = two.textHeight(), plainWidth = widthOf("abc");
    two.setFormat(spaced);
    // Two lines have one gap between them, so a leading of 10 adds 10 once and not once per line.
    EXPECT_DOUBLE_EQ(two.textHeight(), plainHeight + 10);
    TextField abc = field("abc");
    abc.setFormat(spaced);
    // The spacing follows each character, the last one included: 3 × 3 = 9, not 6.
    EXPECT_DOUBLE_EQ(abc.textWidth(), plainWidth + 9);
    // A negative leading pulls the lines together.
    spaced.leading = -5;
    two.setFormat(spaced);
    EXPECT_DOUBLE_EQ(two.textHeight(), plainHeight - 5);
}

TEST_F(TextFieldTest, AlignmentPlacesEachLineInsideTheBox)
{
    struct Case {
        TextAlign align;
        double inkCentre;
    };
    // In a box 100 wide with a gutter of 2, the text runs from 2 when set left and ends at 98 when
    // set right, so its centre lies half a letter width inside those edges.
    const double w = widthOf("I");
    for (const Case& c : std::vector<Case>{{TextAlign::LEFT, 2 + w / 2}, {TextAlign::CENTER, 50}, {TextAlign::RIGHT, 98 - w / 2}}) {
        TextField f = field("I");
        TextFormat format = f.format();
        format.align = c.align;
        f.setFormat(format);
        f.setAutoSize(AutoSize::NONE);
        f.setWidth(100);
        f.setHeight(30);
        const Ink ink = inkOf(f.render());
        // maxX is the index of the last pixel, so 1 is added to reach its right edge: ink in
        // columns 10 to 12 has its centre at 11.5.
        EXPECT_NEAR((ink.minX + ink.maxX + 1) / 2.0, c.inkCentre, 1.5) << int(c.align);
    }
    // drawOnto puts the box at its position.
    TextField placed = field("I");
    placed.setPosition(20, 10);
    Bitmap canvas(60, 60);
    placed.drawOnto(canvas);
    // The position is that of the box, so the ink starts after the gutter: 20 + 2 = 22 across and
    // 10 + 2 = 12 down.
    EXPECT_GE(inkOf(canvas).minX, 22);
    EXPECT_GE(inkOf(canvas).minY, 12);
}

TEST_F(TextFieldTest, RegisteringAFontFromBytesAnswersItsFamily)
{
    const std::vector<uint8_t> bytes = fileBytes(MONO_FONT_FILE);
    // Has to stop the test here, because the first 200 bytes are cut out of this vector below and
    // an empty one would be read out of bounds.
    ASSERT_FALSE(bytes.empty()) << MONO_FONT_FILE;
    EXPECT_EQ(FontLibrary::registerFont(bytes), "DejaVu Sans Mono");
    // Registering the same bytes again gives the same name and adds no second entry to the list.
    EXPECT_EQ(FontLibrary::registerFont(bytes), "DejaVu Sans Mono");
    EXPECT_EQ(FontLibrary::registeredFamilies(), std::vector<std::string>{"DejaVu Sans Mono"});

    // The registered family is one of the application's own fonts now.
    TextField mono = field("iiii", "DejaVu Sans Mono", 20, true);
    EXPECT_EQ(mono.familiesUsed(), std::vector<std::string>{"DejaVu Sans Mono"});
    // In a monospaced font, narrow and wide letters take equal room. A proportional fallback font
    // would fail this even if the family name were right.
    EXPECT_DOUBLE_EQ(mono.textWidth(), field("WWWW", "DejaVu Sans Mono", 20, true).textWidth());
    // The registered family is also found under a device font name, with the "__" prefix and
    // embedding off.
    EXPECT_EQ(field("x", "__DejaVu Sans Mono", 20, false).familiesUsed(), std::vector<std::string>{"DejaVu Sans Mono"});

    // Only a regular cut was registered: bold is drawn heavier and wider.
    TextField bold = field("iiii", "DejaVu Sans Mono", 20, true);
    TextFormat format = bold.format();
    format.bold = true;
    bold.setFormat(format);
    EXPECT_GT(bold.textWidth(), mono.textWidth());
    EXPECT_GT(inkOf(bold.render()).pixels, inkOf(mono.render()).pixels);

    // Nothing at all, plain text, and a font cut off after 200 bytes, whose beginning is genuine.
    const std::vector<std::vector<uint8_t>> bad{{}, {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'},
                                                 std::vector<uint8_t>(bytes.begin(), bytes.begin() + 200)};
    for (const auto& b : bad)
        EXPECT_THROW(FontLibrary::registerFont(b), FontError) << b.size();
    // The three failures must leave the list as it was, with the one good family in it.
    EXPECT_EQ(FontLibrary::registeredFamilies().size(), 1u);
}

TEST_F(TextFieldTest, TheConfigFontTableChoosesTheFamilies)
{
    // An entry may be a list of families or a single string. Families that are not installed are
    // skipped, so "headline" ends up with Loma alone.
    plat::Config::instance().set(FontLibrary::CONFIG_KEY, {{"title", {"DejaVu Serif"}},
                                                           {"number", "Noto Sans CJK JP"},
                                                           {"headline", {"No Such Family", "Loma"}}});
    struct Case {
        const char* name;
        bool embedded;
        std::vector<std::string> families;
    };
    const std::vector<Case> cases{
        {"title", true, {"DejaVu Serif"}},
        {"number", true, {"Noto Sans CJK JP"}},
        {"headline", true, {"Loma"}},
        // Names the table leaves alone keep their built-in entries.
        {"_ゴシック", false, {"Noto Sans CJK JP"}},
        {"__メイリオ", false, {"Noto Sans CJK JP"}},
        // An unknown font of the application's own falls back to the system font; an unknown
        // device font is whatever the system has by that name.
        {"no such font", true, {"DejaVu Sans"}},
        {"__DejaVu Serif", false, {"DejaVu Serif"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontLibrary::familiesFor(c.name, c.embedded), c.families) << c.name;
}

TEST_F(TextFieldTest, FilterAndShadowAreDrawnInsideTheBox)
{
    TextField plain = field("o", "_sans", 30);
    TextField glowing = field("o", "_sans", 30);
    GlowFilter glow;
    glow.color = 0x000000;
    glow.alpha = 1;
    glow.blurX = glow.blurY = 3.5;
    glow.strength = 4;
    glowing.setFilter(BitmapFilter(glow));
    const Bitmap a = plain.render(), b = glowing.render();
    // The filter must not enlarge the picture. The loop below reads both bitmaps with the size of
    // the plain one, so they have to match.
    ASSERT_EQ(a.width(), b.width());
    // Counts pixels that are empty in the plain picture but clearly visible in the glowing one.
    // These can only come from the glow, so each must be pure black.
    int darkened = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.getPixel32(x, y) >> 24) == 0 && (b.getPixel32(x, y) >> 24) > 100) {
                EXPECT_EQ(b.getPixel32(x, y) & 0xFFFFFF, 0u);
                ++darkened;
            }
    EXPECT_GT(darkened, 30) << "the black glow rings the white letter";

    TextField shadowed = field("o", "_sans", 30);
    shadowed.setShadowColor(0xFF0000FF);
    const Bitmap s = shadowed.render();
    // Counts strongly blue pixels with little red. The white letter has full red as well, so it is
    // not mistaken for the shadow.
    int blue = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (const uint32_t p = s.getPixel32(x, y); (p >> 24) > 100 && (p & 0xFF) > 200 && ((p >> 16) & 0xFF) < 100)
                ++blue;
    EXPECT_GT(blue, 5);
    EXPECT_EQ(inkOf(s).minX, inkOf(a).minX) << "the shadow lies right of and below the text";
}
