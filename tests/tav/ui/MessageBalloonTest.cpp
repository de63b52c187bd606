/*
 * Builds speech balloons and message windows and checks their geometry, fonts and animation. A
 * balloon's x and y are the point its tail touches, and its offset moves the picture around that
 * point, so a changed text, face or side alters the offset and leaves the position alone. Fonts
 * depend on the shape, the gothic flag and the current locale. The window tests run frames and
 * time the callbacks, which report when the text appears and when closing ends.
 */
#include "platform/app/CanvasSize.h"
#include "support/UiRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/ports/ShellMessageBalloon.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageBalloon.h"
#include "tav/ui/MessageWindowSprite.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using strelltest::UiRig;
using tav::MessageBalloon;
using tav::MessageWindowSprite;

namespace {

// The UI descriptions are initialised before any balloon is built, and after the rig has started
// its screen.
struct MessageBalloonTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
    }
    UiRig rig;
};

TEST_F(MessageBalloonTest, EachShapeSizesItselfToItsTextAndHangsFromItsTail)
{
    // addW and addH are the margins a shape adds around its text field. With fromRight set, the
    // tail is measured from the right edge and fromLeft is not used. Without it, fromLeft is the
    // offset itself.
    struct Case {
        int type;
        double addW;
        double addH;
        // The tail's place in the picture: from the right (width - n) or the left (n); at the
        // bottom or the top.
        std::optional<double> fromRight;
        double fromLeft;
        bool atBottom;
        bool swings;
        double alpha;
    };
    const std::vector<Case> cases{
        {MessageBalloon::TYPE_BALOON_TOP_LEFT, 36, 46, 18, 0, true, true, 1},
        {MessageBalloon::TYPE_BALOON_BOTTOM_LEFT, 20, 40, 18, 0, false, true, 1},
        {MessageBalloon::TYPE_BALOON_SUB, 20, 40, 26, 0, false, false, 0.92},
        {MessageBalloon::TYPE_BALOON_TOP_RIGHT, 30, 46, std::nullopt, 26, true, true, 1},
        {MessageBalloon::TYPE_BALOON_DEBUG, 32, 40, std::nullopt, 0, false, false, 0.8},
        {MessageBalloon::TYPE_BALOON_BOTTOM_RIGHT, 20, 40, std::nullopt, 26, false, true, 1},
        {MessageBalloon::TYPE_BALOON_SUB_TOP_RIGHT, 30, 46, std::nullopt, 26, true, false, 0.92},
        {MessageBalloon::TYPE_BALOON_SUB_BOTTOM_RIGHT, 20, 40, std::nullopt, 26, false, false, 0.92},
    };
    for (const auto& c : cases) {
        for (const char* text : {"Hello", "A much longer line of guidance"}) {
            // At the canvas's centre every shape fits on its own side.
            auto balloon = std::make_shared<MessageBalloon>(568, 300, c.type, 0xFF00AADD, text, 0, true);
            const auto& field = *balloon->textField();
            // The size is cut to whole pixels after the margin is added: a field 70.6 wide with 36
            // added gives 106, not 107.
            EXPECT_DOUBLE_EQ(balloon->balloonWidth(), int(field.width() + c.addW)) << c.type << text;
            EXPECT_DOUBLE_EQ(balloon->balloonHeight(), int(field.height() + c.addH)) << c.type << text;
            // A top-left balloon 106 wide has offset 106 - 18 = 88, so it reaches 88 px to the
            // left of its point and 18 px to the right.
            EXPECT_DOUBLE_EQ(balloon->offset.x, c.fromRight ? balloon->balloonWidth() - *c.fromRight : c.fromLeft)
                << c.type << text;
            EXPECT_DOUBLE_EQ(balloon->offset.y, c.atBottom ? balloon->balloonHeight() : 0) << c.type << text;
            EXPECT_DOUBLE_EQ(balloon->x, 568) << "the position stays the tail point";
            EXPECT_EQ(balloon->affectionType() == zokr::ZoModel::AFFECTION_SWING, c.swings) << c.type;
            EXPECT_DOUBLE_EQ(balloon->balloonAlpha(), c.alpha) << c.type;
        }
    }
}

TEST_F(MessageBalloonTest, ABalloonThatWouldStandOverTheCanvasEdgePointsFromItsOtherSide)
{
    using B = MessageBalloon;
    // type is the shape asked for and shown is the one the balloon should end up with after
    // looking for room on the canvas. The two are equal where nothing changes: enough room, no
    // room on either side, or a shape that has no twin.
    struct Case {
        const char* what;
        int x;
        int type;
        const char* text;
        int shown;
    };
    const std::vector<Case> cases{
        {"room on its side", 600, B::TYPE_BALOON_SUB, "Start here!", B::TYPE_BALOON_SUB},
        {"a sub balloon at the left edge", 40, B::TYPE_BALOON_SUB, "Start here!", B::TYPE_BALOON_SUB_BOTTOM_RIGHT},
        {"a top balloon at the left edge", 30, B::TYPE_BALOON_TOP_LEFT, "Tap a robo card", B::TYPE_BALOON_TOP_RIGHT},
        {"at the right edge", 1100, B::TYPE_BALOON_TOP_RIGHT, "Try the gacha!", B::TYPE_BALOON_TOP_LEFT},
        {"below at the right edge", 1100, B::TYPE_BALOON_BOTTOM_RIGHT, "Here", B::TYPE_BALOON_BOTTOM_LEFT},
        {"wider than either side", 560, B::TYPE_BALOON_SUB,
         "A line of guidance so long that it fits on neither side of the tail of its balloon at all", B::TYPE_BALOON_SUB},
        {"a shape without a twin", 1130, B::TYPE_BALOON_SUB_TOP_RIGHT, "Here", B::TYPE_BALOON_SUB_TOP_RIGHT},
    };
    for (const Case& c : cases) {
        auto balloon = std::make_shared<MessageBalloon>(c.x, 300, c.type, 0xFF444444, c.text, 0, true);
        EXPECT_EQ(balloon->type, c.shown) << c.what;
        EXPECT_DOUBLE_EQ(balloon->x, c.x) << c.what << ": the tail stays where it points";
        // The picture's left edge is the tail point less the offset.
        const double left = balloon->x - balloon->offset.x;
        // && binds tighter than ||, so the edges are checked for the balloons that changed sides
        // and for the first case, which had room. The text that is too wide and the shape without
        // a twin are left out, since they keep their shape even if they cross the edge.
        if (c.shown != c.type || c.type == B::TYPE_BALOON_SUB && c.x == 600) {
            EXPECT_GE(left, 0) << c.what;
            EXPECT_LE(left + balloon->width, plat::CanvasSize::width) << c.what;
        }
    }
}

TEST_F(MessageBalloonTest, ANewTextKeepsTheTailAndTheFaceStaysAtTheTopLeft)
{
    // The face picture gets its size before the balloon is built, as the balloon's total size
    // depends on it.
    rig.assets->sizes["builtin/" + std::string(MessageBalloon::GUIDE_FACE)] = {96, 96};
    auto balloon = std::make_shared<MessageBalloon>(1000, 300, MessageBalloon::TYPE_BALOON_BOTTOM_LEFT, 0xFF00AADD,
                                                    "Short", MessageBalloon::FACE_GUIDE, true);
    for (const char* text : {"Short", "A text several times longer than the first one"}) {
        balloon->changeText(text);
        // The face stands 80 px left of and 10 px above the balloon, which keeps its tail.
        EXPECT_DOUBLE_EQ(balloon->width, 80 + balloon->balloonWidth()) << text;
        EXPECT_DOUBLE_EQ(balloon->height, 10 + balloon->balloonHeight()) << text;
        // The face adds 80 px on the left, so the tail moves right by the same amount within the
        // whole picture. A balloon 200 wide gives 80 + 200 - 18 = 262, and the tail still meets x
        // = 1000.
        EXPECT_DOUBLE_EQ(balloon->offset.x, 80 + balloon->balloonWidth() - 18) << text;
        EXPECT_DOUBLE_EQ(balloon->offset.y, 10) << text;
    }
}

TEST_F(MessageBalloonTest, FontsFollowTheShapeAndTheEdition)
{
    // The last argument chooses the gothic font. It is false here, so the shape's own title font
    // is seen: plain for TYPE_BALOON_SUB, with a glow for the shape built next.
    auto sub = std::make_shared<MessageBalloon>(0, 0, MessageBalloon::TYPE_BALOON_SUB, 0xFF444444, "x", 0, false);
    EXPECT_FALSE(sub->textField()->filter()) << "the sub balloon's title font has no glow";
    EXPECT_EQ(sub->textField()->format().size, 28);
    auto subRight
        = std::make_shared<MessageBalloon>(0, 0, MessageBalloon::TYPE_BALOON_SUB_TOP_RIGHT, 0xFF444444, "x", 0, false);
    EXPECT_TRUE(subRight->textField()->filter());
    auto gothic = std::make_shared<MessageBalloon>(0, 0, MessageBalloon::TYPE_BALOON_TOP_LEFT, 0xFF00AADD, "x", 0, true);
    EXPECT_FALSE(gothic->textField()->filter());
    EXPECT_TRUE(gothic->textField()->format().bold);
    EXPECT_EQ(gothic->textField()->format().size, 28);
    // Taken before the locale changes, because later balloons take their font from the locale in
    // force when they are built.
    const double jaHeight = gothic->balloonHeight();

    UiRig::setLocale("en");
    auto english = std::make_shared<MessageBalloon>(0, 0, MessageBalloon::TYPE_BALOON_TOP_LEFT, 0xFF00AADD, "x", 0, true);
    UiRig::setLocale("zh-TW");
    auto taiwan = std::make_shared<MessageBalloon>(0, 0, MessageBalloon::TYPE_BALOON_TOP_LEFT, 0xFF00AADD, "x", 0, true);
    EXPECT_EQ(taiwan->textField()->format().size, 25);
    // Both balloons have the same shape and the text "x", so the 27 px come from the locale alone.
    // English is the reference here, not the Japanese height saved above.
    EXPECT_DOUBLE_EQ(taiwan->balloonHeight() - english->balloonHeight(), 27) << "the same text, 27 px taller";
    UiRig::setLocale("id");
    auto indonesian
        = std::make_shared<MessageBalloon>(0, 0, MessageBalloon::TYPE_BALOON_TOP_LEFT, 0xFF00AADD, "x", 0, true);
    EXPECT_EQ(indonesian->textField()->format().size, 19);
    EXPECT_LT(indonesian->balloonHeight(), jaHeight);
}

TEST_F(MessageBalloonTest, TheShellShowsItsMessageInASubBalloonOnTheTopState)
{
    // No balloon maker has been installed yet, so the call gives back nothing and logs the reason
    // instead of failing.
    EXPECT_FALSE(tav::ZoUtil::showMessage("nothing to show it in", 10, 10));
    EXPECT_TRUE(rig.logged("no speech balloon"));

    // Only the third entry, the balloon maker, is filled in, since this test needs nothing else
    // from the shell.
    tav::ZoUtil::install({nullptr, nullptr, tav::ShellMessageBalloon::make});
    tav::GameSetting::language = "ja";
    // Pushed over the rig's screen, so that the balloon can be seen to join the top state and not
    // the one beneath it.
    auto top = std::make_shared<strelltest::ProbeState>("dialog", rig.trace);
    zokr::Zo::pushState(top);
    auto shown = std::dynamic_pointer_cast<MessageBalloon>(tav::ZoUtil::showMessage("Saved.", 300, 200));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->type, MessageBalloon::TYPE_BALOON_SUB);
    EXPECT_EQ(uint32_t(shown->textColor), 0xFF444444u);
    EXPECT_TRUE(shown->gothic) << "the Japanese text needs the system font";
    EXPECT_DOUBLE_EQ(shown->x, 300);
    EXPECT_DOUBLE_EQ(shown->y, 200);
    ASSERT_FALSE(top->members().empty());
    EXPECT_EQ(top->members().back(), shown);
}

// Counts and times of a window's two callbacks. The counts show that each one ran exactly once,
// and the times are measured from the start of the opening or the closing.
struct Opening {
    uint32_t textAfter = 0;
    int texts = 0;
    uint32_t closedAfter = 0;
    int closes = 0;
};

TEST_F(MessageBalloonTest, AWindowOpensFromItsCornerInItsTimeAndClosesBackToTheBubble)
{
    for (int corner : {MessageWindowSprite::RIGHT_TOP, MessageWindowSprite::LEFT_TOP, MessageWindowSprite::LEFT_BOTTOM}) {
        Opening seen;
        const uint32_t start = zokr::Zo::now;
        // The callbacks hold references to this iteration's locals, so both have to run before the
        // iteration ends. The loop below and the 400 ms after finish() see to that.
        auto window = std::make_shared<MessageWindowSprite>(corner, 662, "The first line\nand the second one", 200, [&] {
            ++seen.texts;
            seen.textAfter = zokr::Zo::now - start;
        });
        rig.screen->add(window);
        // Relies on the order of the corner constants: RIGHT_TOP lies below LEFT_TOP, and
        // LEFT_BOTTOM does not.
        const bool left = corner >= MessageWindowSprite::LEFT_TOP;
        const bool top = corner == MessageWindowSprite::RIGHT_TOP || corner == MessageWindowSprite::LEFT_TOP;
        // The window starts as a bubble of 82 x 67 inside its full 662 px width. From a left
        // corner it begins at 662 - 82 = 580, from the right one at 0, and x runs to 0 as it
        // grows.
        EXPECT_DOUBLE_EQ(window->currentX, left ? 662 - 82 : 0) << corner;
        EXPECT_DOUBLE_EQ(window->currentY, top ? window->fullHeight() - 67 : 0) << corner;
        window->execute();
        bool fullBeforeText = false;
        // Stops at the first text callback. The limit of 40 frames keeps a window that never opens
        // from hanging the test.
        for (int i = 0; i < 40 && seen.texts == 0; ++i) {
            rig.frame();
            // Written again on every frame at full width in phase 3, so the last such frame
            // decides. It stays false if the text is already there by then, or if the window never
            // passes through that phase.
            if (window->currentW == 662 && window->phase == 3)
                fullBeforeText = !window->textShown();
        }
        EXPECT_TRUE(fullBeforeText) << "full size one frame before the text: " << corner;
        EXPECT_EQ(seen.texts, 1);
        // The tolerance of 20 ms is there because the callback can only come on a frame, not at an
        // exact time.
        EXPECT_NEAR(double(seen.textAfter), 224, 20) << corner;
        EXPECT_TRUE(window->textShown());
        EXPECT_DOUBLE_EQ(window->currentX, 0);
        EXPECT_DOUBLE_EQ(window->currentY, 0);

        const uint32_t closing = zokr::Zo::now;
        window->finish([&] {
            ++seen.closes;
            seen.closedAfter = zokr::Zo::now - closing;
        });
        rig.runFor(400);
        EXPECT_EQ(seen.closes, 1);
        EXPECT_NEAR(double(seen.closedAfter), 224, 20) << corner;
        // Closing runs the opening backwards: the window is a bubble of 82 x 67 at its first
        // position again, and its text is gone.
        EXPECT_DOUBLE_EQ(window->currentW, 82);
        EXPECT_DOUBLE_EQ(window->currentH, 67);
        EXPECT_DOUBLE_EQ(window->currentX, left ? 662 - 82 : 0);
        EXPECT_FALSE(window->textShown());
    }
}

} // namespace
