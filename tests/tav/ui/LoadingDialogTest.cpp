/*
 * Opens and closes a loading dialog on top of a started screen and checks the state stack, the
 * mouse lock, the curtain and the shared busy icon after each step. The dialog drives the one icon
 * held in LoadingIcon::singleton, and it can also hold a message of its own that takes the icon's
 * place. The rig supplies the clock, so time-dependent results appear only after its frames have
 * run. Tests that set the assets' hold flag keep a message in its loading stage until release() is
 * called.
 */
#include "platform/app/CanvasSize.h"
#include "support/UiRig.h"

#include "tav/ui/LoadingDialog.h"
#include "tav/ui/LoadingIcon.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <gtest/gtest.h>

using tav::LoadingDialog;
using tav::LoadingIcon;
using tav::MessageDialog;
using zokr::Zo;

namespace {

// The rig starts a screen first, so the state stack holds one entry before any dialog opens. The
// singleton is read after setup() so that the tests and the dialog look at the same icon.
struct LoadingDialogTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        LoadingIcon::setup();
        icon = LoadingIcon::singleton;
        dialog = std::make_shared<LoadingDialog>(0x80000000);
    }
    // close() pops the dialog without disposing it, so the fixture has to dispose it itself.
    void TearDown() override { dialog->dispose(); }

    bool iconVisible() const { return icon->character()->exists; }

    // Declared first and therefore destroyed last, after the pointers to the dialog and the icon
    // have been released.
    strelltest::UiRig rig;
    std::shared_ptr<LoadingIcon> icon;
    std::shared_ptr<LoadingDialog> dialog;
    std::vector<std::string> answers;
};

TEST_F(LoadingDialogTest, OpenAndCloseAreIdempotentAndTheInstanceIsReused)
{
    dialog->close();
    EXPECT_EQ(Zo::states().size(), 1u) << "closing a closed dialog pops nothing";

    // The second open() must not push again: the stack holds the screen and the dialog, 2 entries
    // and not 3.
    dialog->open(true);
    dialog->open(true);
    EXPECT_EQ(Zo::states().size(), 2u);
    EXPECT_EQ(Zo::state(), dialog);
    EXPECT_TRUE(dialog->isOpened());
    EXPECT_TRUE(Zo::isMouseDownDisabled());
    EXPECT_TRUE(dialog->curtain()->visible);
    EXPECT_EQ(dialog->curtain()->drawingLayer, Zo::DRAWINGLAYER_FORE);

    dialog->close();
    EXPECT_FALSE(dialog->isOpened());
    EXPECT_EQ(Zo::state(), rig.screen);
    EXPECT_FALSE(Zo::isMouseDownDisabled());
    rig.frame();
    EXPECT_FALSE(dialog->disposed) << "popped without disposal";

    // The same object opens again after a close. Here the second argument leaves the mouse
    // unlocked and the third hides the curtain.
    dialog->open(false, true, false);
    EXPECT_EQ(Zo::state(), dialog);
    EXPECT_FALSE(dialog->curtain()->visible);
    EXPECT_FALSE(Zo::isMouseDownDisabled()) << "opened without a lock";
    dialog->close();
}

TEST_F(LoadingDialogTest, BusyIconOnlyForWaitsLongerThanThreeHundredMilliseconds)
{
    // The close comes at 250 ms, before the icon's 300 ms delay is over. The further 800 ms prove
    // that the cancelled icon does not turn up late.
    const uint32_t base = Zo::realTime;
    dialog->open();
    rig.runFor(250);
    dialog->close();
    rig.runFor(800);
    EXPECT_FALSE(iconVisible()) << "a quick answer shows nothing";

    const uint32_t second = Zo::realTime;
    dialog->open();
    rig.runFor(400);
    EXPECT_TRUE(iconVisible());
    dialog->close();
    // The icon appears at 300 ms and stays for at least 600 ms, so a close at 400 ms is put off
    // until 300 + 600 = 900.
    EXPECT_EQ(icon->hideTime(), int64_t(second) + 900);
    // 400 + 490 = 890 ms, just before the hide time. The next 130 ms lead to 1020, past the hide
    // time and the 100 ms fade.
    rig.runFor(490);
    EXPECT_TRUE(icon->shown());
    rig.runFor(130);
    EXPECT_FALSE(iconVisible()) << "faded out after 100 ms";
    (void)base;
}

TEST_F(LoadingDialogTest, StaticShowOpensWithCurtainAndIcon)
{
    auto shown = LoadingDialog::show();
    EXPECT_EQ(Zo::state(), shown);
    EXPECT_TRUE(shown->curtain()->visible);
    EXPECT_EQ(shown->curtainColor(), 0u) << "transparent by default";
    // Width times scale is the size on screen, whatever the size of the curtain's own picture.
    EXPECT_DOUBLE_EQ(shown->curtain()->width * shown->curtain()->scale.x, plat::CanvasSize::width);
    EXPECT_DOUBLE_EQ(shown->curtain()->height * shown->curtain()->scale.y, 640);
    EXPECT_GE(icon->showTime(), 0);
    shown->close();
    shown->dispose();
}

TEST_F(LoadingDialogTest, EmbeddedMessageOpensWithoutCurtainAndAnswersWhileOpen)
{
    // Holding the assets keeps the message in its loading stage, where it exists but has no
    // members yet and presses are locked.
    rig.assets->hold = true;
    dialog->showMessageDialog(MessageDialog::TYPE_CONNECTION_ERROR, "lost", [this](int choice) {
        answers.push_back("answer " + std::to_string(choice));
        // The dialog lets go of its message before it calls back, so a caller can open another one
        // from inside the answer.
        EXPECT_EQ(dialog->messageDialog(), nullptr) << "the message is gone before the caller hears";
    });
    EXPECT_TRUE(dialog->isOpened());
    EXPECT_FALSE(dialog->curtain()->visible);
    EXPECT_EQ(icon->showTime(), -1) << "the icon gives way to the message";
    rig.frames(3);
    EXPECT_TRUE(Zo::isMouseDownDisabled()) << "no presses while the message loads";
    ASSERT_NE(dialog->messageDialog(), nullptr);
    EXPECT_TRUE(dialog->messageDialog()->members().empty());

    rig.assets->release();
    rig.frames(2);
    EXPECT_FALSE(Zo::isMouseDownDisabled());
    auto message = dialog->messageDialog();
    ASSERT_NE(message->okButton(), nullptr);
    EXPECT_EQ(message->parent(), dialog);
    rig.runFor(200);
    rig.tap(*message->okButton());
    rig.runFor(150);
    // The OK button answers 0, and answering disposes the message but leaves the dialog on the
    // stack.
    EXPECT_EQ(answers, std::vector<std::string>{"answer 0"});
    EXPECT_TRUE(message->disposed);
    EXPECT_TRUE(dialog->isOpened()) << "the caller decides when to close";
    EXPECT_EQ(Zo::state(), dialog);
}

TEST_F(LoadingDialogTest, ASecondMessageReplacesOneNotYetShown)
{
    // With the assets held, the first message is still loading when the second is asked for. It is
    // disposed at once and its callback never runs, which is why the answers at the end hold only
    // the second.
    rig.assets->hold = true;
    dialog->showMessageDialog(MessageDialog::TYPE_ERROR, "first", [this](int) { answers.push_back("first"); });
    auto first = dialog->messageDialog();
    rig.frame();
    dialog->showMessageDialog(MessageDialog::TYPE_MESSAGE_CONFIRM, "second",
                              [this](int choice) { answers.push_back("second " + std::to_string(choice)); });
    EXPECT_TRUE(first->disposed);
    rig.assets->release();
    rig.frames(3);
    auto second = dialog->messageDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind(), MessageDialog::TYPE_MESSAGE_CONFIRM);
    EXPECT_EQ(dialog->members().size(), 2u) << "the curtain and the second message only";
    rig.runFor(200);
    Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    rig.frame();
    EXPECT_EQ(answers, std::vector<std::string>{"second 1"}) << "the back key reaches the embedded message";
}

TEST_F(LoadingDialogTest, CloseDisposesTheMessageAndShowLoadingIconRetriesUnderIt)
{
    dialog->showMessageDialog(MessageDialog::TYPE_ERROR, "x", nullptr);
    rig.frames(2);
    auto message = dialog->messageDialog();
    ASSERT_NE(message, nullptr);
    // Showing a message had reset the icon's time to -1. This call gives it a new appearance time
    // while the message is still there.
    dialog->showLoadingIcon();
    EXPECT_GE(icon->showTime(), 0);
    // Closing with an unanswered message has to dispose that message as well, and a null callback
    // must do no harm on the way.
    dialog->close();
    EXPECT_TRUE(message->disposed);
    EXPECT_EQ(dialog->messageDialog(), nullptr);
    EXPECT_EQ(Zo::state(), rig.screen);
}

} // namespace
