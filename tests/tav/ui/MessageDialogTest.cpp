/*
 * Checks the message dialog from the look of each kind to the answer it gives, with faked
 * pictures, texts and sounds. lookOf tells captions, colours and window picture from the kind
 * number alone, while the constructor settles the title and asks for the pictures. A dialog made
 * by show becomes Zo's state once its pictures are in. When it is answered it leaves that state,
 * and the callback gets 0 for confirming or 1 for cancelling. Tests of behaviour open dialogs
 * through the fixture, which records these answers.
 */
#include "platform/app/CanvasSize.h"
#include "support/UiRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

using tav::MessageDialog;
using zokr::Zo;

namespace {

struct MessageDialogTest : ::testing::Test {
    void SetUp() override
    {
        // ZoUtil keeps static state, so it is reset before the screen starts and once more in
        // TearDown; otherwise one test would see what another left behind.
        tav::ZoUtil::resetForTests();
        rig.startScreen();
    }
    void TearDown() override { tav::ZoUtil::resetForTests(); }

    // Shows a dialog of that kind through the loading protocol, recording its answers.
    std::shared_ptr<MessageDialog> open(int kind, std::optional<std::string> title = std::nullopt)
    {
        // The callback writes into the fixture, so an empty answers means that no choice has been
        // made yet. A title left at nullopt lets the kind choose its own.
        auto dialog = MessageDialog::show(kind, "message", [this](int choice) { answers.push_back(choice); },
                                          std::move(title));
        // Gives the finished loads time to be noticed and the dialog to be pushed. Tests that go
        // on to use the dialog assert that it is Zo's state.
        rig.frames(2);
        return dialog;
    }
    // Hands the event straight to Zo without running a frame, so a test can tell an answer given
    // at once from one that needs a later frame.
    void backKey() { Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK)); }
    bool requested(const std::string& request) const
    {
        const auto& r = rig.assets->requests;
        return std::find(r.begin(), r.end(), request) != r.end();
    }

    strelltest::UiRig rig;
    std::vector<int> answers;
};

// One row of the table: a kind, and what its look and a dialog built without a title of its own
// should show. Captions leave out the locale/ folder, which the test puts in front.
struct KindCase {
    int kind;
    std::string ok;
    std::string cancel; // "" for one button
    std::string title;  // what shows; "" for none
    std::string window;
};

TEST_F(MessageDialogTest, EveryKindHasItsCaptionsTitleAndWindow)
{
    rig.texts->texts = {{"message.title", "Notice"},
                        {"message.title.confirm", "Confirm"},
                        {"message.title.error", "Error"},
                        {"message.title.connection.error", "No connection"}};
    // Kind 99 stands for an unknown number and is expected to look just like kind 0. Kinds 13 and
    // 18 have an empty title because they show none.
    const std::vector<KindCase> cases{
        {0, "txt_close2", "", "Notice", "mat_unit"},
        {1, "txt_check", "", "Notice", "mat_unit"},
        {2, "txt_ok2", "txt_cancel", "Confirm", "mat_unit"},
        {3, "txt_redraw", "txt_ok2", "Notice", "mat_unit"},
        {4, "txt_close2", "", "Notice", "mat_unit"},
        {5, "txt_check2", "txt_close2", "Notice", "mat_orange"},
        {6, "txt_check", "", "Notice", "mat_orange"},
        {7, "txt_review", "txt_close2", "Notice", "mat_orange"},
        {8, "txt_tweet", "txt_close2", "Notice", "mat_orange"},
        {10, "txt_check", "", "Error", "mat_unit_gray"},
        {11, "txt_retry", "txt_totitle", "No connection", "mat_unit_gray"},
        {12, "txt_maintenanceinfo", "txt_close2", "No connection", "mat_unit_gray"},
        {13, "txt_proceed", "txt_totitle", "", "mat_unit_gray"},
        {15, "txt_pleasant", "txt_notreally", "Notice", "mat_orange"},
        {16, "txt_toform", "txt_close2", "Notice", "mat_orange"},
        {17, "txt_close2", "", "Notice", "mat_orange"},
        {18, "txt_check", "", "", "mat_orange"},
        {19, "txt_agree", "txt_disagree", "Notice", "mat_unit_gray"},
        {20, "txt_close2", "", "No connection", "mat_unit_gray"},
        {21, "txt_yes", "txt_no", "Confirm", "mat_unit"},
        {22, "txt_retry", "txt_close2", "No connection", "mat_unit_gray"},
        {99, "txt_close2", "", "Notice", "mat_unit"},
    };
    for (const auto& c : cases) {
        // Emptied for each kind, as the list would otherwise still hold the captions of earlier
        // ones: txt_close2 is the confirming caption of kinds 0, 4, 17, 20 and 99.
        rig.assets->requests.clear();
        MessageDialog dialog(c.kind, "text", nullptr, std::nullopt);
        EXPECT_TRUE(requested("locale/" + c.ok)) << c.kind;
        if (!c.cancel.empty()) {
            EXPECT_TRUE(requested("locale/" + c.cancel)) << c.kind;
        }
        const auto look = MessageDialog::lookOf(c.kind);
        EXPECT_EQ(look.okCaption, c.ok) << c.kind;
        // A missing cancelCaption and an empty one both match the "" that the table uses for one
        // button.
        EXPECT_EQ(look.cancelCaption.value_or(""), c.cancel) << c.kind;
        EXPECT_EQ(look.windowImage, c.window) << c.kind;
        EXPECT_EQ(dialog.title(), c.title) << c.kind;
        EXPECT_TRUE(requested("ui/dotline")) << c.kind;
    }
}

TEST_F(MessageDialogTest, WindowFamiliesColoursAndMailWindows)
{
    // Colours do not follow from the window picture. Kinds 17 and 18 share mat_orange but have
    // message colours 0x268080 and 0xE57300, and kinds 11 and 19 differ in the same way over
    // mat_unit_gray.
    EXPECT_EQ(MessageDialog::lookOf(11).titleColor, 0xFFFFA64Cu);
    EXPECT_EQ(MessageDialog::lookOf(11).messageColor, 0xE57300u);
    EXPECT_EQ(MessageDialog::lookOf(11).textAreaColor, 0xF9F9F9F2u);
    EXPECT_EQ(MessageDialog::lookOf(19).messageColor, 0x268080u);
    EXPECT_EQ(MessageDialog::lookOf(17).messageColor, 0x268080u);
    EXPECT_EQ(MessageDialog::lookOf(18).messageColor, 0xE57300u);
    EXPECT_EQ(MessageDialog::lookOf(6).textAreaColor, 0xFFFFFFF2u);
    EXPECT_EQ(MessageDialog::lookOf(0).textAreaColor, 0xF5FAFAF2u);
    // 0 to 3 each choose a window of their own; 4 and -1 lie outside that range and fall back to
    // the orange of 0.
    const std::vector<std::pair<int, std::string>> mail{
        {0, "mat_orange"}, {1, "mat_blue"}, {2, "mat_pink"}, {3, "mat_green"}, {4, "mat_orange"}, {-1, "mat_orange"}};
    for (const auto& [bg, image] : mail)
        EXPECT_EQ(MessageDialog::lookOf(MessageDialog::TYPE_SYSTEMMAIL_URL, bg).windowImage, image) << bg;
    // The window colour argument means nothing outside the mail kinds.
    EXPECT_EQ(MessageDialog::lookOf(0, 2).windowImage, "mat_unit");
}

TEST_F(MessageDialogTest, TitlesGivenEmptyOrTakenFromTheKindAndLocale)
{
    // std::string() and std::nullopt mean different things: the first is a title that was given
    // and is blank, the second asks for the text of the kind.
    EXPECT_EQ(MessageDialog(0, "m", nullptr, std::string()).title(), "") << "an empty title stays empty";
    EXPECT_EQ(MessageDialog(0, "m", nullptr, std::string("Mine")).title(), "Mine");
    EXPECT_EQ(MessageDialog(13, "m", nullptr, std::string("Mine")).title(), "") << "kind 13 has no title";
    EXPECT_EQ(MessageDialog(18, "m", nullptr, std::string("Mine")).title(), "");
    // No texts are set here, and the fake answers an unknown key with the key itself behind a
    // question mark, so the result tells which key was looked up. Under en the connection error
    // key gains .en, while the confirmation key stays as it was.
    EXPECT_EQ(MessageDialog(11, "m", nullptr, std::nullopt).title(), "?message.title.connection.error");
    strelltest::UiRig::setLocale("en");
    EXPECT_EQ(MessageDialog(11, "m", nullptr, std::nullopt).title(), "?message.title.connection.error.en");
    EXPECT_EQ(MessageDialog(2, "m", nullptr, std::nullopt).title(), "?message.title.confirm");
}

TEST_F(MessageDialogTest, ShowWaitsForItsPicturesThenPushesAndBuildsTheWindow)
{
    // Held loads stay pending until release, so show returns a dialog that is neither loaded nor
    // Zo's state yet.
    rig.assets->hold = true;
    auto dialog = MessageDialog::show(0, "message", nullptr);
    rig.frames(3);
    EXPECT_FALSE(dialog->isLoaded());
    EXPECT_NE(Zo::state(), dialog);
    // Set before the push to a layer other than the veil's DRAWINGLAYER_FORE, so the last check
    // can tell a restored value from one the dialog left behind.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    rig.assets->release();
    rig.frames(2);
    ASSERT_EQ(Zo::state(), dialog);
    rig.runFor(300); // the entry rise
    // The window is centred on a canvas of 1136 x 640: (1136 - 560) / 2 = 288 and (640 - 318) / 2
    // = 161. The single button is centred in the window the same way, at 288 + 175 = 463.
    EXPECT_DOUBLE_EQ(dialog->dialogWidth(), 560);
    EXPECT_DOUBLE_EQ(dialog->dialogHeight(), 318);
    EXPECT_DOUBLE_EQ(dialog->windowX(), 288);
    EXPECT_DOUBLE_EQ(dialog->windowY(), 161);
    // The veil reaches 100 px past both edges, so the entry rise never uncovers the screen.
    EXPECT_DOUBLE_EQ(dialog->background()->width, plat::CanvasSize::width);
    EXPECT_DOUBLE_EQ(dialog->background()->height, 840);
    EXPECT_EQ(dialog->background()->drawingLayer, Zo::DRAWINGLAYER_FORE);
    EXPECT_EQ(dialog->cancelButton(), nullptr);
    auto ok = dialog->okButton();
    EXPECT_DOUBLE_EQ(ok->x, 288 + (560 - 210) / 2);
    EXPECT_DOUBLE_EQ(ok->y, 161 + 318 - 13 - 81);
    EXPECT_EQ(Zo::defaultDrawingLayer, Zo::DRAWINGLAYER_BACK) << "the screen's layer is restored";
}

TEST_F(MessageDialogTest, ConfirmButtonSideFollowsThePlatformAndBackKeyCancels)
{
    for (const int platform : {Zo::PLATFORM_ANDROID, Zo::PLATFORM_IOS, Zo::PLATFORM_WINDOWS}) {
        Zo::platform = platform;
        answers.clear();
        auto dialog = open(MessageDialog::TYPE_MESSAGE_CONFIRM);
        ASSERT_EQ(Zo::state(), dialog);
        // The left place is x 329 and the right one x 597, each 41 px from its window edge. Of the
        // three platforms, Android alone puts the confirming button on the left.
        const double left = 288 + 41;
        const double right = 288 + 560 - 41 - 210;
        const bool android = platform == Zo::PLATFORM_ANDROID;
        EXPECT_DOUBLE_EQ(dialog->okButton()->x, android ? left : right) << platform;
        EXPECT_DOUBLE_EQ(dialog->cancelButton()->x, android ? right : left) << platform;
        rig.runFor(200);
        backKey();
        // No frame has run since the key, so the back key does not wait for the delay that a tap
        // goes through.
        EXPECT_EQ(answers, std::vector<int>{1}) << "at once: " << platform;
        EXPECT_NE(Zo::state(), dialog) << "popped before the callback";
        rig.frames(2);
    }
}

TEST_F(MessageDialogTest, OneButtonKindsAnswerZeroToTheBackKey)
{
    // These kinds have no cancelling button and so no answer 1; the key gives the same answer as
    // their one button.
    for (const int kind : {0, 1, 6, 10, 17, 18, 20}) {
        answers.clear();
        auto dialog = open(kind);
        ASSERT_EQ(Zo::state(), dialog) << kind;
        rig.runFor(200);
        backKey();
        rig.frame();
        EXPECT_EQ(answers, std::vector<int>{0}) << kind;
        rig.frames(2);
    }
}

TEST_F(MessageDialogTest, TapsAnswerAfterTheDelayWithTheirSoundsAndOnlyOnce)
{
    auto dialog = open(MessageDialog::TYPE_MESSAGE_CONFIRM);
    rig.runFor(200);
    // Cleared once the dialog is open, so that plays holds the sounds of the taps alone.
    rig.audio->clearCalls();
    rig.tap(*dialog->okButton());
    rig.runFor(100);
    EXPECT_TRUE(answers.empty()) << "nothing before 120 ms";
    // A second tap inside the delay is lost.
    rig.tap(*dialog->okButton());
    // The first 100 ms stay short of the 120 ms delay and these 60 ms carry it past. The single
    // answer and the single sound below then show that the second tap did nothing.
    rig.runFor(60);
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_EQ(Zo::state(), rig.screen);
    ASSERT_EQ(rig.plays().size(), 1u);
    EXPECT_EQ(rig.plays()[0].second, 0.5) << "the confirming button plays the button sound";

    answers.clear();
    rig.audio->clearCalls();
    dialog = open(MessageDialog::TYPE_MESSAGE_CONFIRM);
    rig.runFor(200);
    rig.tap(*dialog->cancelButton());
    rig.runFor(150);
    EXPECT_EQ(answers, std::vector<int>{1});
    ASSERT_EQ(rig.plays().size(), 1u);
    EXPECT_EQ(rig.plays()[0].second, 0.45) << "the cancelling button plays the cancel sound";
}

TEST_F(MessageDialogTest, PictureDialogHasNoScrollingAreaAndWiderButtons)
{
    // Same kind and text but no picture, to show that it is the picture that takes the scrolling
    // body away.
    MessageDialog text(2, "a\nb", nullptr, std::nullopt, {}, 0, std::nullopt, true);
    EXPECT_NE(text.bodyGroup(), nullptr);

    // A picture name overrides the kind: 2 goes in and TYPE_DIALOG_WITHIMAGE comes out. The last
    // two arguments add to the size, giving 936 x 636.
    auto dialog = std::make_shared<MessageDialog>(2, "a\nb", nullptr, std::nullopt, [] {}, 0,
                                                  std::string("banner01"), true, -1, 35, 10, 20);
    EXPECT_EQ(dialog->dialogType(), MessageDialog::TYPE_DIALOG_WITHIMAGE);
    EXPECT_EQ(dialog->bodyGroup(), nullptr);
    EXPECT_TRUE(requested("dialog/banner01"));
    EXPECT_DOUBLE_EQ(dialog->dialogWidth(), 926 + 10);
    EXPECT_DOUBLE_EQ(dialog->dialogHeight(), 616 + 20);
    Zo::pushState(dialog);
    const double wx = dialog->windowX();
    // Both buttons keep 41 + 182 = 223 px from their window edge, so the confirming one starts at
    // 936 - 223 - 210 = 503.
    EXPECT_DOUBLE_EQ(dialog->cancelButton()->x, wx + 41 + 182);
    EXPECT_DOUBLE_EQ(dialog->okButton()->x, wx + 936 - 41 - 182 - 210);
}

TEST_F(MessageDialogTest, SizesOfTheMissionAndPolicyKinds)
{
    // The last two arguments are 5 in both dialogs, so the expected sizes already include whatever
    // these kinds make of them.
    MessageDialog mission(17, "m", nullptr, std::nullopt, {}, 0, std::nullopt, false, -1, 35, 5, 5);
    EXPECT_DOUBLE_EQ(mission.dialogWidth(), 740);
    EXPECT_DOUBLE_EQ(mission.dialogHeight(), 588);
    MessageDialog policy(19, "m", nullptr, std::nullopt, {}, 0, std::nullopt, true, -1, 35, 5, 5);
    EXPECT_DOUBLE_EQ(policy.dialogWidth(), 565);
    EXPECT_DOUBLE_EQ(policy.dialogHeight(), 588);
    ASSERT_NE(policy.bodyGroup(), nullptr);
    EXPECT_DOUBLE_EQ(policy.bodyGroup()->height, 420);
}

// Stands in for the mission list and writes down the calls the dialog makes on it, in order. The
// test keeps its own pointer to it, so the log can still be read after the dialog has closed.
struct FakeMissionList : MessageDialog::MissionList {
    std::shared_ptr<zokr::ZoGroup> group() override { return group_; }
    void setup() override { log->push_back("setup"); }
    void dispose() override { log->push_back("dispose"); }
    std::shared_ptr<zokr::ZoGroup> group_ = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

TEST_F(MessageDialogTest, DailyMissionListIsPlacedInTheWindowAndDisposedBeforeTheAnswer)
{
    auto list = std::make_shared<FakeMissionList>();
    // A static hook through which the dialog gets its list while opening. It hands out the one
    // list made above, so the test looks at the very object in use.
    MessageDialog::missionListMaker = [list] { return list; };
    auto dialog = open(MessageDialog::TYPE_DAILY_MISSION);
    // Cleared before the first ASSERT, since a failing one leaves the test at once and the hook
    // would stay set for later tests.
    MessageDialog::missionListMaker = nullptr;
    ASSERT_EQ(Zo::state(), dialog);
    EXPECT_EQ(*list->log, std::vector<std::string>{"setup"});
    EXPECT_DOUBLE_EQ(list->group_->x, dialog->windowX() + 4);
    EXPECT_DOUBLE_EQ(list->group_->y, dialog->windowY() + 65);
    rig.runFor(200);
    backKey();
    rig.frame();
    EXPECT_EQ(*list->log, (std::vector<std::string>{"setup", "dispose"}));
    EXPECT_EQ(answers, std::vector<int>{0});
}

TEST_F(MessageDialogTest, LoadsCompletingAfterDisposalChangeNothing)
{
    rig.assets->hold = true;
    auto dialog = std::make_shared<MessageDialog>(2, "m", nullptr, std::nullopt);
    EXPECT_FALSE(dialog->isLoaded());
    // Disposed while its loads are still pending. The test holds on to the pointer, so isLoaded
    // can still be asked after the late completions.
    dialog->dispose();
    rig.assets->release();
    EXPECT_FALSE(dialog->isLoaded()) << "the pending count of a disposed dialog is left alone";
    dialog.reset();
}

} // namespace
