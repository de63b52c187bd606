/*
 * Checks two text labels: one that renders its text to a texture and avoids doing so needlessly,
 * and one that reveals its text letter by letter. The render counter shows when work was really
 * done. The typewriter advances by elapsed time, starts with startText, can be finished early with
 * forwardText and reports its end through a callback. That callback normally comes a step after
 * the last letter, so the tests count frames closely.
 */
#include "support/UiRig.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/SequentialTextLabel.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using tav::SequentialTextLabel;
using tav::ZoTextLabel;

namespace {

struct ZoTextLabelTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
    }
    strelltest::UiRig rig;
};

TEST_F(ZoTextLabelTest, RendersOnlyWhenTheTextChanges)
{
    auto label = std::make_shared<ZoTextLabel>(10, 20, 200, "title", 24);
    rig.screen->add(label);
    label->setText("1,000");
    EXPECT_EQ(label->renderCount(), 1);
    EXPECT_EQ(label->getText(), "1,000");
    ASSERT_TRUE(label->texture);
    EXPECT_DOUBLE_EQ(label->width, 200);
    const double narrow = label->getTextWidth();
    EXPECT_GT(narrow, 0);

    label->setText("1,000");
    // The same text again is recognised and costs no second render.
    EXPECT_EQ(label->renderCount(), 1);
    // A new colour waits for a changed text or a forced render.
    label->setTextColor(0xFFFF0000);
    label->setText("1,000");
    EXPECT_EQ(label->renderCount(), 1);
    label->setText("1,000", true);
    EXPECT_EQ(label->renderCount(), 2);
    label->setText("1,000,000");
    EXPECT_GT(label->getTextWidth(), narrow);

    // Entities are decoded and the line break becomes a newline. The repeated call below gives the
    // same result and therefore renders nothing.
    label->setHtmlText("a &lt;b&gt;<br>c");
    EXPECT_EQ(label->getText(), "a <b>\nc");
    const int renders = label->renderCount();
    label->setHtmlText("a &lt;b&gt;<br>c");
    EXPECT_EQ(label->renderCount(), renders);
}

TEST_F(ZoTextLabelTest, DeviceFontsAreBoldUnlessToldOtherwise)
{
    struct Case {
        std::string font;
        std::optional<bool> bold;
        bool expected;
    };
    // A leading underscore marks a device font, which is bold by default and not embedded; other
    // names are embedded and plain by default. An explicit bold value wins in both cases.
    const std::vector<Case> cases{
        {"_sans", std::nullopt, true}, {"_sans", false, false}, {"title", std::nullopt, false}, {"title", true, true}};
    for (const auto& c : cases) {
        ZoTextLabel label(0, 0, 100, c.font, 20, std::nullopt, 0xFFFFFFFF, "left", 0, c.bold);
        EXPECT_EQ(label.labelText()->format().bold, c.expected) << c.font;
        EXPECT_EQ(label.labelText()->embedFonts(), c.font[0] != '_');
    }
    ZoTextLabel right(0, 0, 100, "number", 20, std::nullopt, 0xFFFFFFFF, "right");
    EXPECT_EQ(right.labelText()->format().align, plat::TextAlign::RIGHT);
}

TEST_F(ZoTextLabelTest, TypewriterRevealsEighteenLettersASecond)
{
    auto label = std::make_shared<SequentialTextLabel>("abcdefghij", 400, 20);
    rig.screen->add(label);
    EXPECT_EQ(label->getText(), "") << "primed at three-line size, then cleared";
    EXPECT_GT(label->height, 40);

    int done = 0;
    // Runs before the start so that the elapsed time is already 16 ms when startText makes its own
    // first step.
    rig.frame(16);
    label->startText(18, [&] { ++done; });
    std::vector<size_t> shown;
    // startText has counted one step, so the first frame here is the second: 2 x 0.288 = 0.576
    // shows nothing, the third frame reaches 4 x 0.288 = 1.152 and shows one letter, the sixth
    // reaches 2.016 and shows two.
    for (int i = 0; i < 12; ++i) {
        rig.frame(16);
        shown.push_back(label->getText().size());
    }
    // 18 x 0.016 = 0.288 letters a step: a letter about every third or fourth frame, fractions kept.
    EXPECT_EQ(shown, (std::vector<size_t>{0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(done, 0);
    // Takes effect in the next frame, not in the call itself.
    label->forwardText();
    rig.frame(16);
    EXPECT_EQ(label->getText(), "abcdefghij");
    EXPECT_EQ(done, 0) << "the callback follows on the next step";
    rig.frame(16);
    EXPECT_EQ(done, 1);
    // Further frames must not report the end again.
    rig.frames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(ZoTextLabelTest, TypewriterEdgeSpeeds)
{
    // With nothing to reveal there is no later step to wait for, so callers must be ready for the
    // callback before startText returns.
    int empty = 0;
    auto none = std::make_shared<SequentialTextLabel>("", 200, 20);
    none->startText(18, [&] { ++empty; });
    EXPECT_EQ(empty, 1) << "an empty text calls back inside startText";

    auto still = std::make_shared<SequentialTextLabel>("still", 200, 20);
    rig.screen->add(still);
    int done = 0;
    // At speed 0 no letter ever appears by itself; only forwardText brings the label to its end
    // and its callback.
    still->startText(0, [&] { ++done; });
    rig.frames(30);
    EXPECT_EQ(still->getText(), "");
    still->forwardText();
    rig.frame();
    EXPECT_EQ(still->getText(), "still");
    rig.frame();
    EXPECT_EQ(done, 1);

    auto fast = std::make_shared<SequentialTextLabel>("ไทย", 200, 20);
    rig.screen->add(fast);
    // done already stands at 1 from the label above, so this callback makes it 2. The text itself
    // is complete when startText returns.
    fast->startText(-1, [&] { ++done; });
    EXPECT_EQ(fast->getText(), "ไทย") << "a negative speed shows everything at the first step";
    rig.frame();
    EXPECT_EQ(done, 2);

    // A label disposed while typing stops stepping.
    auto gone = std::make_shared<SequentialTextLabel>("gone", 200, 20);
    // At this speed a 16 ms step is worth 16 letters, more than the four there are, so the
    // callback is what remains outstanding at the dispose; it must not come afterwards.
    gone->startText(1000, [&] { ++done; });
    gone->dispose();
    rig.frames(3);
    EXPECT_EQ(done, 2);
}

} // namespace
