// The take-over against the stand-in: the chooser, issuing a code behind a password, and using a
// code on another device up to the login as that account.
#include "support/TitleRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/title/TakeOverCodeIssueDialog.h"
#include "tav/title/TakeOverCodeUseDialog.h"
#include "tav/title/TakeOverDialog.h"
#include "tav/title/TakeOverPasswordInputDialog.h"
#include "tav/title/TakeOverSuccessDialog.h"
#include "tav/title/TakeOverTextField.h"
#include "tav/title/TitleGameState.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"

#include "platform/store/Stores.h"
#include "zokr/ZoHooks.h"
#include "zokr/util/ZoUtf8.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::TitleRig;
using tav::DataStorage;
using tav::ServletConstants;
using tav::TitleGameState;
using zokr::Zo;

namespace {

// It has 36 characters (8+4+4+4+12 and four hyphens), the length an account id must have to be
// stored; the last test sends 35 and is refused.
constexpr const char* ACCOUNT = "aaaaaaaa-0000-4000-8000-00000000abcd";
// Nine characters, the length at which the use dialog enables its OK button. A shorter code would
// leave the button disabled in the tests that tap it.
constexpr const char* CODE = "CODE12345";
// Eight ASCII characters, inside the limits of four and twelve that both password dialogs check.
constexpr const char* PASSWORD = "pass1234";

// Stands in for the browser and keeps the addresses in the order they were opened, so a test can
// read the mail link without anything leaving the process.
struct RecordingBrowser : zokr::ZoBrowserHook {
    void openURL(const std::string& url) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

// Gives null both for an empty stack and for a top state of another type. Tests use that to check
// that a dialog has closed, by comparing the result with the dialog they hold.
template <class T> std::shared_ptr<T> top()
{
    return Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<T>(Zo::states().back());
}

// Being on top is not enough: the dialog must also report itself open and have its members,
// because the callers go straight on to its buttons and fields. After 5000 ms it returns whatever
// T is on top, or null, so callers assert on the result.
template <class T> std::shared_ptr<T> waitFor(TitleRig& rig)
{
    rig.frameUntil([] { return top<T>() && top<T>()->isOpen() && !Zo::states().back()->members().empty(); }, 5000);
    return top<T>();
}

// Types into the field as the player does: it takes the keyboard, its text is deleted key by key
// and the new one typed.
void retype(TitleRig& rig, tav::TakeOverTextField& field, const std::string& text)
{
    field.focus();
    // One backspace deletes one character, so the count is taken from the decoded text and not
    // from its bytes. Four half-width katakana are 12 bytes in UTF-8 but need 4 key presses.
    rig.keyboard->backspace(int(zokr::ZoUtf8::decode(field.text()).size()));
    rig.keyboard->type(text);
}

// A missing button counts as disabled. A test that expects false therefore waits for the button to
// exist first, or the check would pass before the dialog is built.
bool enabled(const std::shared_ptr<tav::PictureButton>& button) { return button && button->mouseAccessible(); }

// Reads the store itself and not the value DataStorage holds, so a test can tell what was really
// written. A store that does not open, a missing key and a value that is not a string all give
// nullopt.
std::optional<std::string> stored(const std::string& key)
{
    auto store = plat::Stores::open(DataStorage::STORE_UIID);
    const plat::StoreValue* value = store ? store->get(key) : nullptr;
    if (!value || !std::holds_alternative<std::string>(*value))
        return std::nullopt;
    return std::get<std::string>(*value);
}

json account(const std::string& name, int64_t issuedAgoMs = 0)
{
    return {{"uiid", ACCOUNT}, {"player", {{"playerName", name}}}, {"code", CODE}, {"password", PASSWORD}, {"issuedAgoMs", issuedAgoMs}};
}

// A returning device on the title with its buttons, the take-over chooser open.
std::shared_ptr<tav::TakeOverDialog> openChooser(TitleRig& rig)
{
    // These seats must be made real before the title is shown and its button pressed, since the
    // tests work with the actual dialogs here and do not answer for them.
    for (const char* seat : {TitleGameState::TAKE_OVER_DIALOG, TitleGameState::PASSWORD_INPUT_DIALOG,
                             TitleGameState::CODE_ISSUE_DIALOG, TitleGameState::CODE_USE_DIALOG,
                             TitleGameState::TAKE_OVER_SUCCESS_DIALOG})
        rig.realSeat(seat);
    rig.returningDevice();
    auto title = rig.showTitle();
    rig.toButtons(title);
    title->takeOverButton()->processPush();
    return waitFor<tav::TakeOverDialog>(rig);
}

// Passes on null when the chooser did not come up, so the caller's single assert covers both
// steps.
std::shared_ptr<tav::TakeOverCodeUseDialog> openUse(TitleRig& rig)
{
    auto chooser = openChooser(rig);
    if (!chooser)
        return nullptr;
    rig.tap(*chooser->useButton());
    return waitFor<tav::TakeOverCodeUseDialog>(rig);
}

} // namespace

TEST(TakeOverNet, ThePasswordEntryChecksBothFieldsOnEveryChangeAndAgainAtThePress)
{
    TitleRig rig;
    std::vector<std::string> reported;
    // The callback appends to reported, so the vector shows both whether a password was handed out
    // and how many times.
    auto dialog = std::make_shared<tav::TakeOverPasswordInputDialog>([&](const std::string& p) { reported.push_back(p); });
    tav::ZoUtil::pushState(dialog);
    ASSERT_TRUE(rig.frameUntil([&] { return top<tav::TakeOverPasswordInputDialog>() == dialog && dialog->okButton(); }));
    EXPECT_FALSE(enabled(dialog->okButton()));
    EXPECT_TRUE(dialog->firstField()->focused());
    EXPECT_TRUE(dialog->firstField()->masked());

    struct Case {
        std::string first, second;
        bool ok;
        std::string error;
    };
    // All rows run on the same dialog, so their order matters. In the fourth row the two entries
    // are equal and only too short, yet the mismatch line of the second row still stands. The
    // fifth row is valid and clears it.
    const Case cases[] = {
        {"ab12", "ab12", true, ""},
        {"ab12", "ab13", false, "?takeover.pass.password.input.mismatch"},
        // One character less: too short, and the line keeps what it showed.
        {"ab12", "ab1", false, "?takeover.pass.password.input.mismatch"},
        {"abc", "abc", false, "?takeover.pass.password.input.mismatch"},
        {"abcdefghijkl", "abcdefghijkl", true, ""},
    };
    for (const Case& c : cases) {
        retype(rig, *dialog->firstField(), c.first);
        retype(rig, *dialog->secondField(), c.second);
        EXPECT_EQ(enabled(dialog->okButton()), c.ok) << c.first << "/" << c.second;
        EXPECT_EQ(dialog->errorText(), c.error) << c.first << "/" << c.second;
    }
    // The fields refuse what is not a letter or digit and stop at twelve.
    retype(rig, *dialog->firstField(), "ab#c-d");
    // The '#' and the '-' are dropped key by key while the rest gets through, so six key presses
    // leave four characters.
    EXPECT_EQ(dialog->firstField()->text(), "abcd");
    // Thirteen letters are typed; the last one, 'm', finds the field full and is ignored.
    retype(rig, *dialog->firstField(), "abcdefghijklm");
    EXPECT_EQ(dialog->firstField()->text(), "abcdefghijkl");
    EXPECT_EQ(dialog->firstField()->shownText(), std::string(12, '*') + "|") << "masked, with the caret";

    // A change within the button's delay is caught at the press: nothing is reported.
    retype(rig, *dialog->secondField(), "abcdefghijkl");
    ASSERT_TRUE(enabled(dialog->okButton()));
    // The push is started with the button's delay still ahead, which leaves time to change the
    // second field before the action runs. The assert above matters: with a disabled button an
    // empty report would prove nothing.
    dialog->okButton()->processPush(tav::ButtonBase::PUSH_DELAY_MS);
    // Now eleven characters against twelve in the first field, so the check made when the action
    // runs must fail.
    retype(rig, *dialog->secondField(), "abcdefghijk");
    rig.runFor(300);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(top<tav::TakeOverPasswordInputDialog>(), dialog);

    retype(rig, *dialog->secondField(), "abcdefghijkl");
    rig.tap(*dialog->okButton());
    rig.runFor(300);
    // Comparing the whole vector also shows that the earlier, refused press was not reported late.
    EXPECT_EQ(reported, std::vector<std::string>{"abcdefghijkl"});
    EXPECT_NE(top<tav::TakeOverPasswordInputDialog>(), dialog);
    // The test's own pointer keeps the closed dialog alive, so its field can still be asked
    // whether it was released.
    EXPECT_TRUE(dialog->firstField()->field()->disposed());
}

TEST(TakeOverNet, TheHalfWidthRuleTakesAsciiOrHalfWidthKatakanaButNeverBoth)
{
    using Dialog = tav::TakeOverPasswordInputDialog;
    // Empty text passes because this rule looks at the kind of characters only; the length has its
    // own check.
    EXPECT_TRUE(Dialog::checkHalf(""));
    EXPECT_TRUE(Dialog::checkHalf("abc1"));
    EXPECT_TRUE(Dialog::checkHalf("\uFF71\uFF72\uFF73\uFF74"));
    // Either kind passes alone, as the two lines above show, but two of each in one text fail.
    EXPECT_FALSE(Dialog::checkHalf("ab\uFF71\uFF72"));
    // U+3042 is a full-width hiragana, which belongs to neither permitted kind, so the ASCII after
    // it does not help.
    EXPECT_FALSE(Dialog::checkHalf("\u3042bcd"));
    EXPECT_TRUE(Dialog::checkLength("\uFF71\uFF72\uFF73\uFF74"));
    // Three and thirteen lie just outside the limits; the password entry test above accepts four
    // and twelve.
    EXPECT_FALSE(Dialog::checkLength("abc"));
    EXPECT_FALSE(Dialog::checkLength("abcdefghijklm"));
}

TEST(TakeOverNet, IssuingLogsInAsksForAPasswordAndShowsTheCodeWithoutThePassword)
{
    TitleRig rig;
    auto browser = std::make_shared<RecordingBrowser>();
    // Has to be in place before the send button is tapped, as the dialog opens its mail address
    // through this hook.
    zokr::ZoHooks::browser = browser;
    auto chooser = openChooser(rig);
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(enabled(chooser->issueButton()));
    rig.tap(*chooser->issueButton());

    // The account has no code yet: the caution, then the password entry.
    ASSERT_TRUE(rig.waitForMessage(5000));
    // The error kind is used for the caution here and does not mean that the request failed; the
    // password entry follows once it is answered.
    EXPECT_EQ(rig.openMessage()->kind(), tav::MessageDialog::TYPE_ERROR);
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_CHECK_TAKEOVER_CODE).size(), 1u);
    EXPECT_TRUE(rig.packets(ServletConstants::PACKET_INIT_AT_LOGIN).empty()) << "the session alone is wanted";
    rig.answerMessage(0);
    auto entry = waitFor<tav::TakeOverPasswordInputDialog>(rig);
    ASSERT_TRUE(entry);
    retype(rig, *entry->firstField(), PASSWORD);
    retype(rig, *entry->secondField(), PASSWORD);
    rig.tap(*entry->okButton());

    auto display = waitFor<tav::TakeOverCodeIssueDialog>(rig);
    ASSERT_TRUE(display);
    const auto requests = rig.packets(ServletConstants::PACKET_REQUEST_TAKEOVER_CODE);
    ASSERT_EQ(requests.size(), 1u);
    // The server does receive the password in plain form in this field. The rule checked further
    // down is that the mail to the player leaves it out.
    EXPECT_EQ(requests[0]["obj0"], PASSWORD);
    rig.tap(*display->sendButton());
    rig.runFor(300);
    ASSERT_EQ(browser->urls.size(), 1u);
    const std::string mail = browser->urls[0];
    // A reverse search that starts at 0 can match at 0 alone, so this tests that the address
    // begins with the given text.
    EXPECT_EQ(mail.rfind("mailto:?subject=", 0), 0u);
    EXPECT_EQ(mail.find(PASSWORD), std::string::npos);
    // No texts are loaded, so the body is its own key with a '?' in front, and the encoding turns
    // that '?' into %3F.
    EXPECT_NE(mail.find("%3Ftakeover.pass.code.issue.mailto_body"), std::string::npos) << mail;
    rig.tap(*display->closeButton());
    rig.runFor(300);
    // The title must be on top again here, because its button is pressed through this pointer in
    // the second round.
    EXPECT_TRUE(rig.topTitle());

    // A second issue finds the code in force; "no" ends there.
    rig.topTitle()->takeOverButton()->processPush();
    auto again = waitFor<tav::TakeOverDialog>(rig);
    ASSERT_TRUE(again);
    rig.tap(*again->issueButton());
    ASSERT_TRUE(rig.waitForMessage(5000));
    EXPECT_EQ(rig.openMessage()->kind(), tav::MessageDialog::TYPE_MESSAGE_CONFIRM_YESNO);
    rig.answerMessage(1);
    rig.runFor(300);
    EXPECT_TRUE(rig.topTitle());
    // Still the one request of the first round: answering "no" left the existing code in force and
    // asked for no new one.
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_REQUEST_TAKEOVER_CODE).size(), 1u);
}

TEST(TakeOverNet, TheMailOfTheCodeIsPercentEncoded)
{
    TitleRig rig;
    // The code contains the three characters that would do harm unencoded: '&' starts a new field,
    // '#' starts a fragment and '%' starts an escape. The dialog is not pushed, since the address
    // can be built without showing it.
    auto dialog = std::make_shared<tav::TakeOverCodeIssueDialog>("A&B#C%D");
    // With no texts the keys stand as "?key"; the code is what must not break the address.
    const std::string url = dialog->mailUrl();
    EXPECT_EQ(url.find('#'), std::string::npos);
    // The search is case-sensitive, so it finds an unencoded "A&B" but does not trip over the
    // "&body=" that belongs there.
    EXPECT_EQ(url.find("&B"), std::string::npos);
    // The separator before the body must also be the last '&', which means neither the body nor
    // the code in it contributed another.
    EXPECT_EQ(url.find("&body="), url.rfind('&'));
}

TEST(TakeOverNet, OnThePublisherEditionAFirstStartCannotIssue)
{
    TitleRig rig;
    TitleRig::setLocale("en");
    // Guards the setup: the disabled issue button below is meant to follow from the first start.
    // With returningDevice, as in the issuing test, the same button is enabled.
    ASSERT_TRUE(DataStorage::isFirstLogin());
    auto dialog = std::make_shared<tav::TakeOverDialog>([](int) {});
    tav::ZoUtil::pushState(dialog);
    ASSERT_TRUE(rig.frameUntil([&] { return dialog->issueButton() != nullptr; }));
    EXPECT_FALSE(enabled(dialog->issueButton()));
    // Using a code needs no account on this device, so that way stays open on a first start.
    EXPECT_TRUE(enabled(dialog->useButton()));
}

TEST(TakeOverNet, TheUseDialogEnablesOkOnlyForANineCharacterCodeAndAValidPassword)
{
    TitleRig rig;
    // The callback does nothing because this test never presses OK; it looks at the button's state
    // alone.
    auto dialog = std::make_shared<tav::TakeOverCodeUseDialog>([](const std::string&, const std::string&, std::function<void(int)>) {});
    tav::ZoUtil::pushState(dialog);
    ASSERT_TRUE(rig.frameUntil([&] { return dialog->okButton() != nullptr; }));
    struct Case {
        std::string code, password;
        bool ok;
    };
    // The first row fails on the code, one character short, and the last two on the password: one
    // mixes ASCII with katakana, the other has three characters.
    const Case cases[] = {
        {"12345678", "abcd", false},
        {"123456789", "abcd", true},
        {"123456789", "\uFF71\uFF72\uFF73\uFF74", true},
        {"123456789", "ab\uFF71\uFF72", false},
        {"123456789", "abc", false},
    };
    for (const Case& c : cases) {
        retype(rig, *dialog->codeField(), c.code);
        retype(rig, *dialog->passwordField(), c.password);
        EXPECT_EQ(enabled(dialog->okButton()), c.ok) << c.code << "/" << c.password;
        // Unlike the password entry, this dialog shows no line for an entry that is merely
        // incomplete; its line appears after a refused take-over.
        EXPECT_TRUE(dialog->errorText().empty());
    }
    retype(rig, *dialog->codeField(), "1234567890");
    // The tenth character is ignored, so an overlong code cannot disable the button again.
    EXPECT_EQ(dialog->codeField()->text(), "123456789");
    EXPECT_TRUE(dialog->passwordField()->masked());
}

TEST(TakeOverNet, ATakeOverMovesTheAccountHereAndLogsInAsItThroughTheFirstRun)
{
    // The account's name is empty, which is what leads to the agreement and the name entry after
    // the take-over.
    TitleRig rig(json{{"accounts", json::array({account("")})}});
    // A platform that tracks and asks for push permission, so that neither shows by accident.
    rig.poseAs(Zo::PLATFORM_ANDROID);
    auto use = openUse(rig);
    ASSERT_TRUE(use);
    // A value other than 1 is saved before the take-over, so that reading 1 afterwards proves a
    // reset and not an untouched default.
    tav::DataStorage::getLocalData()->currentPlanetId = 5;
    tav::DataStorage::saveLocalData();
    retype(rig, *use->codeField(), CODE);
    retype(rig, *use->passwordField(), PASSWORD);
    rig.tap(*use->okButton());

    auto success = waitFor<tav::TakeOverSuccessDialog>(rig);
    ASSERT_TRUE(success);
    EXPECT_FALSE(use->isOpen());
    const auto posted = rig.net.standin().requests("takeover");
    ASSERT_EQ(posted.size(), 1u);
    // The request still goes out under the old device id; the account's id takes its place once
    // the reply is in.
    EXPECT_EQ(posted[0]["form"]["u"], TitleRig::DEVICE);
    EXPECT_EQ(DataStorage::getUiid(), std::optional<std::string>(ACCOUNT));
    EXPECT_EQ(stored(DataStorage::KEY_UIID), std::optional<std::string>(ACCOUNT));
    // The replaced id is kept under its own key and is not lost with the switch.
    EXPECT_EQ(stored(DataStorage::KEY_LAST_UIID), std::optional<std::string>(TitleRig::DEVICE));
    EXPECT_EQ(tav::DataStorage::getLocalData()->currentPlanetId, 1);
    // Loading again replaces the record in memory with the stored one. Without this step the check
    // would pass even if the reset had never been written.
    tav::DataStorage::loadLocalData();
    EXPECT_EQ(tav::DataStorage::getLocalData()->currentPlanetId, 1) << "the reset record was saved";

    rig.tap(*success->button());
    // The account has no name: agreement, name entry, then the opening talk; no push step.
    rig.answerSeat<TitleGameState::AgreementAnswer>(TitleGameState::AGREEMENT_DIALOG)(0);
    const auto entrance = rig.net.standin().requests("entrance");
    ASSERT_FALSE(entrance.empty());
    // The last login is the one that counts here, because it must carry the id taken over and not
    // the device's former one.
    EXPECT_EQ(entrance.back()["form"]["u"], ACCOUNT);
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_INIT_AT_LOGIN).size(), 1u);
    rig.answerSeat<TitleGameState::NameAccepted>(TitleGameState::NAME_ENTRY_DIALOG)();
    // The talk is awaited but not ended, which is why TRACK_OPENING_END is absent from the list of
    // tracked events below.
    ASSERT_TRUE(rig.waitForSeat(TitleGameState::TALK_STATE));
    EXPECT_TRUE(tav::DataStorage::getLocalData()->tutorialMode);
    EXPECT_EQ(rig.tracked(), (std::vector<std::string>{"TRACK_AGREED_SERVICE", "TRACK_LOGIN", "TRACK_INPUTED_PLAYERNAME"}));
    EXPECT_EQ(rig.pushRegistrations(), 0);
}

TEST(TakeOverNet, ANamedAccountGoesStraightToTheWorldMap)
{
    // The one difference from the test before is the name. It is enough to skip the agreement, the
    // name entry and the talk.
    TitleRig rig(json{{"accounts", json::array({account("Old Pilot")})}});
    auto use = openUse(rig);
    ASSERT_TRUE(use);
    retype(rig, *use->codeField(), CODE);
    retype(rig, *use->passwordField(), PASSWORD);
    rig.tap(*use->okButton());
    auto success = waitFor<tav::TakeOverSuccessDialog>(rig);
    ASSERT_TRUE(success);
    rig.tap(*success->button());
    ASSERT_TRUE(rig.waitForSeat(TitleGameState::WORLD_STATE));
    // Counts openings over the whole run, so a dialog that had come and gone on the way to the map
    // would be noticed too.
    EXPECT_EQ(rig.openings(TitleGameState::AGREEMENT_DIALOG), 0u);
}

TEST(TakeOverNet, RefusedTakeOversShowTheirLineAndKeepTheDeviceAsItWas)
{
    struct Case {
        std::string name;
        json scenario;
        std::string password;
        std::string line;
    };
    const Case cases[] = {
        {"wrong password", json{{"accounts", json::array({account("A")})}}, "wrong999", "?takeover.pass.code.use.invalid_code"},
        {"expired code", json{{"accounts", json::array({account("A", 8LL * 24 * 3600 * 1000)})}}, PASSWORD,
         "?takeover.pass.code.use.error"},
        {"different platform",
         json{{"takeover", json::array({{{"code", CODE}, {"password", PASSWORD}, {"result", 47}}})}}, PASSWORD,
         "?takeover.pass.password.use.different.platform"},
        {"same device", json{{"takeover", json::array({{{"code", CODE}, {"password", PASSWORD}, {"result", 34}}})}}, PASSWORD,
         "?takeover.pass.code.use.same_uiid"},
        {"outside the table", json{{"takeover", json::array({{{"code", CODE}, {"password", PASSWORD}, {"result", 99}}})}},
         PASSWORD, "?takeover.pass.code.use.error"},
        {"server too slow",
         json{{"accounts", json::array({account("A")})},
              {"faults", json::array({{{"servlet", "takeover"}, {"action", "delay"}, {"ms", 25000}}})}},
         PASSWORD, "?takeover.pass.code.use.error"},
    };
    for (const Case& c : cases) {
        // A rig per case, gone before the next is built, so that the id and the text of one
        // refusal do not reach the following case.
        TitleRig rig(c.scenario);
        auto use = openUse(rig);
        ASSERT_TRUE(use) << c.name;
        retype(rig, *use->codeField(), CODE);
        retype(rig, *use->passwordField(), c.password);
        rig.tap(*use->okButton());
        // Waiting for the request to arrive first means that the watch time run off below is
        // counted from a request already under way.
        ASSERT_TRUE(rig.frameUntil([&] { return !rig.net.standin().requests("takeover").empty(); })) << c.name;
        if (c.name == "server too slow")
            rig.runFor(tav::HttpConnector::FORM_WATCH_TIME + 200);
        ASSERT_TRUE(rig.frameUntil([&] { return !use->errorText().empty(); })) << c.name;
        EXPECT_EQ(use->errorText(), c.line) << c.name;
        EXPECT_TRUE(use->isOpen()) << c.name;
        // A refusal must leave both ids alone: the device keeps its own, and no former id is
        // recorded.
        EXPECT_EQ(DataStorage::getUiid(), std::optional<std::string>(TitleRig::DEVICE)) << c.name;
        EXPECT_EQ(stored(DataStorage::KEY_LAST_UIID), std::nullopt) << c.name;
        // Typing again takes the line away; OK stays enabled for another try.
        EXPECT_TRUE(enabled(use->okButton())) << c.name;
        // The appended letter makes nine characters, still a valid password, so the line goes
        // because of the typing and not because of a change in validity.
        retype(rig, *use->passwordField(), PASSWORD + std::string("x"));
        EXPECT_TRUE(use->errorText().empty()) << c.name;
    }
}

TEST(TakeOverNet, AnAccountIdThatIsNot36CharactersStoresNothingAndEndsAtTheTitle)
{
    // The take-over itself succeeds here, but the id is 35 characters long, one short of what is
    // accepted.
    TitleRig rig(json{{"takeover", json::array({{{"code", CODE}, {"password", PASSWORD}, {"uiid", std::string(35, 'b')}}})}});
    auto use = openUse(rig);
    ASSERT_TRUE(use);
    retype(rig, *use->codeField(), CODE);
    retype(rig, *use->passwordField(), PASSWORD);
    rig.tap(*use->okButton());
    // The complaint comes through the connection dialog and not as a line in the use dialog: a
    // malformed reply is treated as a protocol error, not as a wrong entry by the player.
    ASSERT_TRUE(rig.frameUntil([&] { return rig.net.dialog->showing().has_value(); }));
    EXPECT_EQ(rig.net.dialog->showing()->text, "<message.error.response_mismatch>");
    EXPECT_EQ(DataStorage::getUiid(), std::optional<std::string>(TitleRig::DEVICE));
    EXPECT_EQ(stored(DataStorage::KEY_LAST_UIID), std::nullopt);
    // Whatever title is on top now is remembered, so that the wait below ends at a different one
    // and not at this one.
    const auto title = rig.topTitle();
    rig.net.dialog->press(0);
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topTitle() && rig.topTitle() != title; }));
}
