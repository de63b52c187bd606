/*
 * Runs the texts that appear letter by letter and a label that draws a text field into a bitmap.
 * startText() takes a speed in letters a second and a callback; frames then raise the letter
 * limit, forwardText() jumps to the end, and the callback comes one frame after the last letter. A
 * text has to be on the screen for frames to reach it. Speeds of zero and below, an empty text and
 * a wait mark inside the text are covered as special cases.
 */
#include "support/UiRig.h"

#include "tav/ui/BitmapTextLabel.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/SequentialZoText.h"
#include "tav/ui/SequentialZoWrapText.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using tav::SequentialZoText;
using tav::SequentialZoWrapText;

namespace {

struct SequentialZoTextTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
    }
    strelltest::UiRig rig;
};

TEST_F(SequentialZoTextTest, RevealsEighteenLettersASecondWithItsOwnFont)
{
    auto text = std::make_shared<SequentialZoText>("abcdefghij", 400, 20, tav::CommonUIDesc::GLOW_BLACK, 0xFF102030);
    rig.screen->add(text);
    EXPECT_EQ(text->letterLimit(), 0) << "nothing drawn before it starts";
    EXPECT_EQ(text->baseTextColor.hex(), 0xFF102030u);
    EXPECT_EQ(text->color(), 0xFFFFFFFFu);
    ASSERT_TRUE(text->ownFont());
    EXPECT_TRUE(text->ownFont()->character("j"));
    // "k" is the first letter past the text's own a to j.
    EXPECT_FALSE(text->ownFont()->character("k")) << "the font holds only the text's own characters";

    int done = 0;
    rig.frame(16);
    text->startText(18, [&] { ++done; });
    std::vector<int32_t> limits;
    // A 16 ms frame is worth 18 * 0.016 = 0.288 letters, and the limits are the whole part of
    // 0.288 * (frame + 1): the third frame has 1.152 and shows 1, the sixth 2.016 and shows 2, the
    // tenth 3.168 and shows 3.
    for (int i = 0; i < 12; ++i) {
        rig.frame(16);
        limits.push_back(text->letterLimit());
    }
    EXPECT_EQ(limits, (std::vector<int32_t>{0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3}));
    text->forwardText();
    rig.frame(16);
    EXPECT_FALSE(text->lettersLimited());
    EXPECT_EQ(done, 0) << "the callback follows one frame after the last letters";
    rig.frame(16);
    EXPECT_EQ(done, 1);
    // More frames must not run the callback a second time.
    rig.frames(3);
    EXPECT_EQ(done, 1);

    // Taken before dispose(), since the text lets go of its font there and it could no longer be
    // asked.
    auto font = text->ownFont();
    text->dispose();
    EXPECT_FALSE(text->ownFont());
    EXPECT_TRUE(font->disposed()) << "the font goes with its text";
}

TEST_F(SequentialZoTextTest, AWaitMarkHoldsTheTextAsLongAsItsLetters)
{
    // At 1000 letters a second and 1 ms frames each step adds one letter.
    auto text = std::make_shared<SequentialZoText>("ab@[WAIT30]cd", 400, 20);
    rig.screen->add(text);
    int done = 0;
    text->startText(1000, [&] { ++done; });
    // The glyphs drawn, by the size of the vertex data.
    std::vector<size_t> glyphs;
    // Ends with the callback; the bound of 40 keeps a text that never finishes from looping
    // forever.
    for (int i = 0; i < 40 && !done; ++i) {
        rig.frame(1);
        glyphs.push_back(text->vertexData.size());
    }
    ASSERT_GE(glyphs.size(), 34u);
    // Limits 1 and 2 show a and b; 3 to 32 are the wait; 33 shows c, 34 d.
    EXPECT_GT(glyphs[1], glyphs[0]);
    for (size_t i = 2; i < 32; ++i)
        EXPECT_EQ(glyphs[i], glyphs[1]) << "step " << i + 1;
    EXPECT_GT(glyphs[32], glyphs[31]);
    EXPECT_GT(glyphs[33], glyphs[32]);
    EXPECT_EQ(done, 1);
    // 2 letters, 30 steps of waiting and 2 more letters make 34 steps, and the callback comes on
    // the 35th frame.
    EXPECT_EQ(glyphs.size(), 35u);
}

TEST_F(SequentialZoTextTest, EdgeSpeedsAndWrapping)
{
    int done = 0;
    auto empty = std::make_shared<SequentialZoWrapText>("", 200, 20);
    empty->startText(18, [&] { ++done; });
    // No frame is needed here, and the text is not even on the screen. `done` goes on counting
    // through the rest of the test.
    EXPECT_EQ(done, 1) << "an empty text calls back inside startText";

    auto still = std::make_shared<SequentialZoText>("still", 200, 20);
    rig.screen->add(still);
    // At speed 0 no letters ever come by themselves, so the text stays empty until forwardText()
    // shows all 5.
    still->startText(0, [&] { ++done; });
    rig.frames(20);
    EXPECT_EQ(still->letterLimit(), 0);
    still->forwardText();
    rig.frame();
    EXPECT_EQ(still->letterLimit(), 5);
    rig.frame();
    EXPECT_EQ(done, 2);

    // A negative speed shows everything at the first step.
    const std::string sentence = "one two three four five six seven";
    // Both get the same sentence and width and differ in the last flag; one that was dropped on
    // the way would leave the two equally high.
    auto wrapped = std::make_shared<SequentialZoWrapText>(sentence, 90, 20, std::nullopt, 0xFF333333, "left", true);
    auto straight = std::make_shared<SequentialZoWrapText>(sentence, 90, 20);
    rig.screen->add(wrapped);
    rig.screen->add(straight);
    wrapped->startText(-1, [&] { ++done; });
    straight->startText(-1, [&] { ++done; });
    EXPECT_FALSE(wrapped->lettersLimited());
    EXPECT_GT(wrapped->height, straight->height) << "the wrap flag is passed on";
    rig.frame();
    EXPECT_EQ(done, 4);
}

TEST_F(SequentialZoTextTest, BitmapTextLabelCentresTheFieldItIsHanded)
{
    tav::UiTextStyle style;
    style.width = 80;
    style.font = "title";
    style.size = 20;
    style.color = 0xFFFFFFFF;
    style.align = plat::TextAlign::CENTER;
    auto hello = tav::UiTextFields::make(style, "Hello");
    tav::BitmapTextLabel label(200, 60, *hello);
    EXPECT_EQ(label.brush.width(), 200);
    EXPECT_DOUBLE_EQ(label.width, 200);
    // The label moves the field it is given: (200 - 80) / 2 = 60 from the left, and likewise down,
    // with the field's height cut to whole pixels first.
    EXPECT_DOUBLE_EQ(hello->x(), 60);
    EXPECT_DOUBLE_EQ(hello->y(), double(60 - int(hello->height())) / 2);
    auto ink = [&] {
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                n += (label.brush.getPixel32(x, y) >> 24) ? 1 : 0;
        return n;
    };
    EXPECT_GT(ink(), 0);
    EXPECT_EQ(label.brush.getPixel32(5, 5), 0u) << "nothing outside the centred field";

    auto blank = tav::UiTextFields::make(style, "");
    // Setting a text must wipe the old one first, or Hello would still be there under the empty
    // field.
    label.setText(*blank);
    EXPECT_EQ(ink(), 0) << "an empty field clears the label";
    label.setText(*hello);
    EXPECT_GT(ink(), 0);
}

} // namespace
