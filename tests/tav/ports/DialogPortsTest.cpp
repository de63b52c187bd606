/*
 * Runs the dialog ports against real UI states on the test rig. A port wraps a loading or message
 * dialog that becomes the engine's current state, and the tests advance time, tap its buttons and
 * check which state is left on top. ZoUtil and the state factory keep static data, so the fixture
 * clears both before and after each test.
 */
#include "support/UiRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/ports/ConnectionLoadingDialog.h"
#include "tav/ports/MessageDialogRsrcShell.h"
#include "tav/ports/SwitchLoadingDialog.h"
#include "tav/ui/LoadingDialog.h"
#include "tav/ui/LoadingIcon.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <gtest/gtest.h>

using tav::LoadingDialog;
using tav::MessageDialog;
using zokr::Zo;

namespace {

// A screen that reports loaded only when told.
struct SlowState : zokr::ZoState {
    // The flag can hold loading back but cannot force it, since the base class must agree as well.
    bool ready = false;
    bool isLoaded() const override { return ready && ZoState::isLoaded(); }
};

struct DialogPortsTest : ::testing::Test {
    void SetUp() override
    {
        tav::ZoUtil::resetForTests();
        zokr::ZoStateFactory::resetForTests();
        rig.startScreen();
        // Has to run before the tests, as the switch test reads LoadingIcon::singleton.
        tav::LoadingIcon::setup();
    }
    void TearDown() override
    {
        tav::ZoUtil::resetForTests();
        zokr::ZoStateFactory::resetForTests();
    }
    // Runs 150 ms after the tap so that the button's answer has arrived when the caller checks it.
    void tap(const zokr::ZoEntity& button)
    {
        rig.tap(button);
        rig.runFor(150);
    }

    strelltest::UiRig rig;
};

TEST_F(DialogPortsTest, ScreenSwitchWaitsBehindTheLoadingDialogAndAsksAfterThirtySeconds)
{
    tav::ZoUtil::install({tav::SwitchLoadingDialog::make, nullptr, nullptr});
    auto next = std::make_shared<SlowState>();
    // The next state is not ready, so the loading dialog becomes the current state in its place.
    tav::ZoUtil::switchState(next);
    auto port = std::dynamic_pointer_cast<tav::SwitchLoadingDialog>(tav::ZoUtil::loadingDialog());
    ASSERT_NE(port, nullptr);
    const auto& dialog = port->dialog();
    EXPECT_EQ(Zo::state(), dialog);
    EXPECT_TRUE(dialog->curtain()->visible);
    EXPECT_EQ(dialog->curtainColor(), LoadingDialog::DEFAULT_CURTAIN_COLOR);

    // 100 ms more than the thirty seconds after which the dialog asks whether to go on waiting.
    rig.runFor(30100, 100);
    auto message = dialog->messageDialog();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->kind(), MessageDialog::TYPE_CONNECTION_ERROR_DOWNLOAD);
    EXPECT_EQ(message->title(), "");
    rig.runFor(200);
    tap(*message->okButton()); // wait again
    EXPECT_TRUE(message->disposed);
    EXPECT_EQ(Zo::state(), dialog);
    EXPECT_GE(tav::LoadingIcon::singleton->showTime(), 0) << "the icon is back for the second wait";

    // The switch has stayed pending through the question and the second wait. Once the state
    // reports loaded, it takes over and the loading dialog closes without another call.
    next->ready = true;
    rig.runFor(800);
    EXPECT_EQ(Zo::state(), next);
    EXPECT_FALSE(dialog->isOpened());
}

TEST_F(DialogPortsTest, ConnectionDialogShowsItsMessagesInsideItsOwnLoadingDialog)
{
    tav::ConnectionLoadingDialog port;
    port.open(true);
    EXPECT_TRUE(port.isOpened());
    EXPECT_EQ(port.dialog()->curtainColor(), tav::ConnectionDialog::CURTAIN_COLOR);
    EXPECT_TRUE(port.dialog()->curtain()->visible);

    std::vector<int> answers;
    // No title is passed, so the type chooses the text key. A key without a text shows as a
    // question mark and the key itself.
    port.showMessageDialog(tav::ConnectionDialog::TYPE_CONNECTION_ERROR, "no answer",
                           [&answers](int choice) { answers.push_back(choice); });
    rig.frames(2);
    auto message = port.dialog()->messageDialog();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title(), "?message.title.connection.error");
    rig.runFor(200);
    tap(*message->cancelButton()); // back to the title
    // The cancelling button answers 1. Answering closes the message alone; the loading dialog
    // around it stays open until close() is called.
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_TRUE(port.isOpened());

    port.showMessageDialog(tav::ConnectionDialog::TYPE_ERROR, "busy", nullptr, std::string(), 30);
    rig.frames(2);
    EXPECT_EQ(port.dialog()->messageDialog()->title(), "") << "an empty title means none";
    // The second message is still unanswered here, and close() must take it down together with the
    // loading dialog to get back to the screen.
    port.close();
    EXPECT_FALSE(port.isOpened());
    EXPECT_EQ(Zo::state(), rig.screen);
}

TEST_F(DialogPortsTest, ResourceErrorsShowAnErrorDialogAndLeadToTheTitle)
{
    auto title = std::make_shared<SlowState>();
    title->ready = true;
    // The factory hands out the same instance each time, so the state reached can be compared with
    // title by pointer.
    zokr::ZoStateFactory::registerState(tav::ZoUtil::TITLE_STATE, [title] { return title; });
    tav::MessageDialogRsrcShell shell;
    shell.switchToTitle();
    rig.runFor(600);
    ASSERT_EQ(Zo::state(), title);

    bool closed = false;
    shell.showErrorDialog("broken file", [&closed] { closed = true; });
    rig.frames(2);
    auto dialog = std::dynamic_pointer_cast<MessageDialog>(Zo::state());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->kind(), MessageDialog::TYPE_ERROR);
    EXPECT_EQ(dialog->message(), "broken file");
    // With no cancelling button, OK is the one button left to end the dialog; it runs the callback
    // and uncovers the title state again.
    EXPECT_EQ(dialog->cancelButton(), nullptr);
    rig.runFor(200);
    tap(*dialog->okButton());
    EXPECT_TRUE(closed);
    EXPECT_EQ(Zo::state(), title);
}

} // namespace
