/*
 * Taps help buttons and follows the window they open through its growth, replacement and closing.
 * The window is reached through HelpButton::window, a weak pointer shared by all buttons, so a
 * test that wants to look at a window after it closes has to hold it itself. A tap acts only after
 * a delay, and the clock must be run forward before its effect can be seen.
 */
#include "platform/app/CanvasSize.h"
#include "support/UiRig.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/HelpButton.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using strelltest::UiRig;
using tav::HelpButton;
using tav::HelpWindowSprite;

namespace {

const std::string PUSH_CLIP = "rsrc/embedded/sound/ui2_mp3.mp3";

struct HelpButtonTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        rig.texts->texts["help.key"] = "How the cost limit works.";
    }
    // Builds a button and puts it on the screen, then runs one frame before handing it back, ahead
    // of any tap. An empty callback leaves the button to open its window.
    std::shared_ptr<HelpButton> button(double x, double y, std::function<void()> callback = {})
    {
        auto help = std::make_shared<HelpButton>(std::string("help.key"), std::nullopt, std::move(callback));
        help->make(x, y);
        rig.screen->add(help);
        rig.frame();
        return help;
    }
    // The tap, its 120 ms, and the window's whole opening.
    std::shared_ptr<HelpWindowSprite> open(const std::shared_ptr<HelpButton>& help)
    {
        // 120 ms for the tap and twice 75 ms for the growth make 270 ms, so 400 ms leaves the
        // window fully open. The result is null if the button opened nothing.
        rig.tap(*help->button());
        rig.runFor(400);
        return HelpButton::window.lock();
    }
    UiRig rig;
};

TEST_F(HelpButtonTest, TheWindowOpensBesideTheButtonAndMirrorsAtTheCanvasEdge)
{
    struct Case {
        double x;
        bool mirrored;
    };
    // 646 and 647 sit on either side of the limit: one more pixel to the right turns the balloon
    // over. At 700 it then ends at 715 and begins at 235, while at 100 it begins at 116.
    for (const auto& c : std::vector<Case>{{100, false}, {646, false}, {647, true}, {700, true}}) {
        auto help = button(c.x, 200);
        auto window = open(help);
        ASSERT_TRUE(window) << c.x;
        EXPECT_EQ(window->isOver, c.mirrored) << c.x;
        EXPECT_DOUBLE_EQ(window->balloonY(), 200 + 29 + 8) << c.x;
        EXPECT_DOUBLE_EQ(window->balloonWidth(), 480) << c.x;
        if (c.mirrored)
            EXPECT_DOUBLE_EQ(window->balloonX() + window->balloonWidth(), c.x + 15) << "ends 15 px into the button";
        else
            EXPECT_DOUBLE_EQ(window->balloonX(), c.x + 16) << c.x;
        EXPECT_TRUE(window->textShown()) << c.x;
        EXPECT_DOUBLE_EQ(window->width, plat::CanvasSize::width) << "the whole canvas takes the next tap";
        // Closed here so that the next case opens its window afresh instead of replacing this one.
        window->dispose();
    }
}

TEST_F(HelpButtonTest, HeightThenWidthGrowIn75MsEachAndTheTextComesAFrameLater)
{
    auto help = button(100, 200);
    rig.tap(*help->button());
    // Some 24 ms after the tap takes effect, which is inside the first 75 ms: the height is
    // growing and the width still has its starting value.
    rig.runFor(144);
    auto window = HelpButton::window.lock();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->phase, 0);
    const double frame = window->balloonWidth();
    rig.runFor(80);
    EXPECT_EQ(window->phase, 1) << "the height has grown";
    // The target height can have a fraction; the grown balloon has whole pixels.
    EXPECT_DOUBLE_EQ(window->balloonHeight(), int(window->toH));
    EXPECT_LT(window->balloonWidth(), 480);
    EXPECT_GE(window->balloonWidth(), frame) << "the 9-slice starts as a small frame, never as nothing";
    // This brings the opening to about 168 ms, past both growths of 75 ms. The text is still
    // hidden, because it waits for the next frame and phase 3.
    rig.runFor(64);
    EXPECT_EQ(window->phase, 2);
    EXPECT_DOUBLE_EQ(window->balloonWidth(), 480);
    EXPECT_FALSE(window->textShown());
    rig.frame();
    EXPECT_TRUE(window->textShown());
    EXPECT_EQ(window->phase, 3);
}

TEST_F(HelpButtonTest, AnotherHelpButtonReplacesTheOpenWindowAndATapOnTheWindowClosesIt)
{
    auto first = button(100, 200);
    auto second = button(400, 300);
    auto window = open(first);
    ASSERT_TRUE(window);
    rig.tap(*second->button());
    EXPECT_FALSE(window->disposed) << "not before the button's action";
    rig.runFor(160);
    EXPECT_TRUE(window->disposed);
    auto replacing = HelpButton::window.lock();
    ASSERT_TRUE(replacing);
    EXPECT_NE(replacing, window);

    rig.runFor(300);
    UiRig::pointerDown(50, 600);
    rig.frames(2);
    UiRig::pointerUp(50, 600);
    rig.frame();
    EXPECT_TRUE(replacing->disposed);
    // The test still holds the closed window, so a weak pointer alone would not have run out:
    // closing must clear the shared pointer.
    EXPECT_FALSE(HelpButton::window.lock());
}

TEST_F(HelpButtonTest, AButtonWithACallbackRunsItWithThePushSoundAndOpensNothing)
{
    int calls = 0;
    auto help = button(100, 200, [&] { ++calls; });
    // Sounds from the setup are dropped, so the one play counted below belongs to the tap.
    rig.audio->clearCalls();
    open(help);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(HelpButton::window.lock());
    ASSERT_EQ(rig.plays().size(), 1u);
    EXPECT_EQ(rig.plays()[0].first, PUSH_CLIP);
}

TEST_F(HelpButtonTest, ThePublisherEditionsSmallerTextMakesALowerBalloon)
{
    const std::string text = "A text long enough to take several lines in a balloon that is only 450 px wide for it.";
    const HelpWindowSprite ja(100, 100, 480, 150, text, nullptr);
    // The first window is built before the locale changes and keeps its size of 20 afterwards, so
    // the text size is settled on construction.
    UiRig::setLocale("en");
    const HelpWindowSprite en(100, 100, 480, 150, text, nullptr);
    EXPECT_EQ(ja.textField()->format().size, 20);
    EXPECT_EQ(en.textField()->format().size, 18);
    EXPECT_LT(en.toH, ja.toH);

    const HelpWindowSprite empty(100, 100, 480, 150, "", nullptr);
    // Without text the balloon still has the field's own height plus 26 px around it.
    EXPECT_DOUBLE_EQ(empty.toH, 26 + empty.textField()->textHeight());
}

TEST_F(HelpButtonTest, AWindowGoneWithItsScreenLeavesNothingBehindForTheNextTap)
{
    auto panel = std::make_shared<zokr::ZoGroup>();
    rig.screen->add(panel);
    auto help = std::make_shared<HelpButton>(std::string("help.key"));
    help->make(100, 200);
    panel->add(help);
    rig.frame();
    auto window = open(help);
    ASSERT_TRUE(window);
    panel->dispose();
    // The test's own pointers have to go first; as long as one of them held the window, the weak
    // pointer could not run out.
    window.reset();
    help.reset();
    rig.runFor(50);
    EXPECT_FALSE(HelpButton::window.lock()) << "held weakly, so nothing dangles";

    auto next = button(300, 200);
    EXPECT_TRUE(open(next));
}

} // namespace
