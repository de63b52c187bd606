// The first-run dialogs without the server: the agreement's answers, the name entry's length check
// by edition as the name is typed, the confirmation's cancel, the buttons' sides by platform and
// the back key, which none of them takes.
#include "support/TalkRig.h"

#include "tav/data/GameSetting.h"
#include "tav/title/AgreementDialog.h"
#include "tav/title/FirstLoginDialog.h"
#include "tav/ui/NativeInputField.h"
#include "tav/title/UserNameConfirmDialog.h"

#include "tav/ui/PictureButton.h"
#include "tav/ui/ZoTextLabel.h"

#include "platform/app/AppEvent.h"
#include "platform/app/TextInput.h"
#include "platform/app/scripted/ScriptedTextInput.h"
#include "platform/http/Http.h"

#include <gtest/gtest.h>

using strelltest::UiRig;
using tav::AgreementDialog;
using tav::FirstLoginDialog;
using tav::UserNameConfirmDialog;
using zokr::Zo;

namespace {

// Runs the first-run dialogs without a server: the rig installs a scripted keyboard, opens a
// screen and offers helpers to wait for a dialog, press its buttons and send the back key. Each
// test shows a dialog, waits until it is on top and then types or taps, running frames so the
// effects arrive before the checks. Locale and platform are set before the dialog is shown, since
// its layout and length check depend on them. The keyboard object is shared with the platform
// layer, so text typed through the rig reaches the dialog's native field.
struct DialogRig : UiRig {
    strelltest::TalkFiles files;
    std::shared_ptr<plat::ScriptedTextInput> keyboard = std::make_shared<plat::ScriptedTextInput>();

    DialogRig()
    {
        plat::TextInput::install(keyboard);
        // The tests recognise the length error by a label that is not empty, so its text is fixed
        // here.
        texts->texts["login.first.length"] = "2 to 10, please";
        startScreen();
    }
    template <class Dialog> std::shared_ptr<Dialog> top() const
    {
        return Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<Dialog>(Zo::states().back());
    }
    // Returns null if the dialog has not come within 600 frames. The further 400 ms let it settle
    // before a test taps its buttons.
    template <class Dialog> std::shared_ptr<Dialog> waitFor()
    {
        // A picture the test did not package is asked of the (absent) server first.
        for (int i = 0; i < 600 && !top<Dialog>(); ++i) {
            plat::Http::client().pump();
            frame();
        }
        runFor(400);
        return top<Dialog>();
    }
    // Taps and then runs 200 ms, so that closing or opening a dialog has taken effect before the
    // next check.
    void press(const std::shared_ptr<tav::PictureButton>& button)
    {
        tap(*button);
        runFor(200);
    }
    // Sends the key down and up through the normal event handling instead of calling a dialog's
    // handler, so the check covers the whole way the key takes.
    static void backKey()
    {
        Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
        Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyUp, plat::AppEvent::KEY_BACK));
    }
};

} // namespace

TEST(AgreementDialog, OnlyAgreeingCallsBackAndTheConfirmingButtonsSideFollowsThePlatform)
{
    for (const int32_t platform : {Zo::PLATFORM_ANDROID, Zo::PLATFORM_IOS, Zo::PLATFORM_OTHER}) {
        DialogRig rig;
        Zo::platform = platform;
        std::vector<int> answers;
        AgreementDialog::show([&](int choice) { answers.push_back(choice); });
        auto dialog = rig.waitFor<AgreementDialog>();
        ASSERT_TRUE(dialog);
        const bool agreeLeft = dialog->agreeButton()->x < dialog->disagreeButton()->x;
        EXPECT_EQ(agreeLeft, platform == Zo::PLATFORM_ANDROID) << platform;
        DialogRig::backKey();
        rig.runFor(300);
        EXPECT_TRUE(rig.top<AgreementDialog>()) << "the back key does nothing";
        // iOS takes the refusing path and the other two the agreeing one. Both close the dialog,
        // but refusing never calls back, so `answers` stays empty there, while agreeing gives a
        // single 0.
        rig.press(platform == Zo::PLATFORM_IOS ? dialog->disagreeButton() : dialog->agreeButton());
        EXPECT_FALSE(rig.top<AgreementDialog>());
        EXPECT_EQ(answers, platform == Zo::PLATFORM_IOS ? std::vector<int>{} : std::vector<int>{0}) << platform;
    }
}

TEST(FirstLoginDialog, TheLengthCheckFollowsTheEditionAsTheNameIsTyped)
{
    // The text is typed first and the backspaces follow; the two flags are the state expected
    // after both.
    struct Step {
        const char* typed;
        int backspaces;
        bool okEnabled;
        bool error;
    };
    struct Case {
        const char* name;
        const char* locale;
        bool okAtFirst;
        std::vector<Step> steps;
    };
    // In the home edition "a" is too short, "ab" enables OK, and one backspace brings the error
    // back while OK stays enabled. Ten more letters would make 11, and the field keeps at most 10.
    // Blanks at the ends do not count: "  ab  " has length 2. The publisher edition has OK enabled
    // from the start and only shows the error; in Korean even the error stays away while typing.
    const Case cases[] = {
        {"home edition", "ja", false,
         {{"a", 0, false, true}, {"b", 0, true, false}, {"", 1, true, true}, {"bcdefghijk", 0, true, false}}},
        {"blanks around two letters", "ja", false, {{"  ", 0, false, true}, {"ab  ", 0, true, false}}},
        {"publisher edition", "en", true, {{"a", 0, true, true}, {"b", 0, true, false}}},
        {"publisher edition in Korean", "ko", true, {{"a", 0, true, false}}},
    };
    for (const Case& c : cases) {
        DialogRig rig;
        UiRig::setLocale(c.locale);
        FirstLoginDialog::show({});
        auto dialog = rig.waitFor<FirstLoginDialog>();
        ASSERT_TRUE(dialog) << c.name;
        EXPECT_EQ(dialog->okEnabled(), c.okAtFirst) << c.name;
        for (const Step& step : c.steps) {
            rig.keyboard->type(step.typed);
            rig.keyboard->backspace(step.backspaces);
            rig.frame();
            EXPECT_EQ(dialog->okEnabled(), step.okEnabled) << c.name << " after " << step.typed;
            EXPECT_EQ(dialog->errorLabel()->getText().empty(), !step.error) << c.name << " after " << step.typed;
        }
        // Holds after every step list, including the one that types past the limit.
        EXPECT_LE(FirstLoginDialog::trimmedLength(dialog->nativeInput()->text()), 10u) << c.name;
    }
}

TEST(FirstLoginDialog, TheNameFieldIsCentredOnItsFrame)
{
    // The frame, 416 x 46, stands centred 98 px below the top of the 660 x 408 window in the
    // middle of the canvas; the publisher edition's window stands 50 px higher and its frame 20 px
    // left of the middle.
    struct Case {
        const char* locale;
        double frameMiddleX;
        double frameMiddleY;
    };
    for (const Case& c : {Case{"ja", 568, 116 + 98 + 23}, Case{"en", 548, 66 + 98 + 23}}) {
        DialogRig rig;
        UiRig::setLocale(c.locale);
        FirstLoginDialog::show({});
        auto dialog = rig.waitFor<FirstLoginDialog>();
        ASSERT_TRUE(dialog) << c.locale;
        const auto& field = *dialog->nativeInput();
        // The middle is compared because x and y are the field's top left corner: x plus 200 has
        // to give 568 or 548.
        EXPECT_EQ(field.x + field.width / 2, c.frameMiddleX) << c.locale;
        EXPECT_EQ(field.y + field.height / 2, c.frameMiddleY) << c.locale;
        // At 400 x 50 the field leaves 8 px free at each side of the 416 x 46 frame and reaches 2
        // px beyond it above and below.
        EXPECT_EQ(field.width, 400) << c.locale;
        EXPECT_EQ(field.height, 50) << c.locale;
    }
}

TEST(FirstLoginDialog, InKoreanTheCheckRunsAtOkAndAShortNameOpensNoConfirmation)
{
    DialogRig rig;
    UiRig::setLocale("ko");
    FirstLoginDialog::show({});
    auto dialog = rig.waitFor<FirstLoginDialog>();
    ASSERT_TRUE(dialog);
    rig.keyboard->type("a");
    rig.press(dialog->okButton());
    // Typing one letter has shown no error in Korean, so this text can only come from pressing OK.
    // The entry has to stay on top for the player to correct the name.
    EXPECT_EQ(dialog->errorLabel()->getText(), tav::GameSetting::getUIText("login.first.length"));
    EXPECT_TRUE(rig.top<FirstLoginDialog>());
}

TEST(FirstLoginDialog, CancelInTheConfirmationGivesTheFieldBackWithTheTypedName)
{
    DialogRig rig;
    Zo::platform = Zo::PLATFORM_ANDROID;
    FirstLoginDialog::show({});
    auto dialog = rig.waitFor<FirstLoginDialog>();
    ASSERT_TRUE(dialog);
    // The blanks are left out of the length, 4 instead of 6, but not removed from the name, which
    // reaches the confirmation and returns from it unchanged.
    rig.keyboard->type(" Nova ");
    rig.press(dialog->okButton());
    auto confirm = rig.waitFor<UserNameConfirmDialog>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->name(), " Nova ") << "the name as typed";
    EXPECT_FALSE(dialog->nativeInput()->field()->visible()) << "the field is hidden under the confirmation";
    EXPECT_LT(confirm->okButton()->x, confirm->cancelButton()->x) << "OK at the left on Android";
    DialogRig::backKey();
    rig.runFor(300);
    EXPECT_TRUE(rig.top<UserNameConfirmDialog>());
    rig.press(confirm->cancelButton());
    EXPECT_TRUE(rig.top<FirstLoginDialog>());
    EXPECT_TRUE(dialog->nativeInput()->field()->visible());
    // Focus has to return along with visibility, so the player can go on typing without tapping
    // the field.
    EXPECT_TRUE(dialog->nativeInput()->field()->focused());
    EXPECT_EQ(dialog->nativeInput()->text(), " Nova ");
    DialogRig::backKey();
    rig.runFor(300);
    EXPECT_TRUE(rig.top<FirstLoginDialog>());
    // The field belongs to the platform's text input, so disposing of the dialog has to dispose of
    // it too.
    dialog->dispose();
    EXPECT_TRUE(dialog->nativeInput()->field()->disposed());
}
