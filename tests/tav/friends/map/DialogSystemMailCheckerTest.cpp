// The link grammar of system mails and link banners, and the run through the queued mails: which
// dialog each mail gives, where its address opens, what is recorded, and that every mail, shown
// or not, lets the run carry on.
#include "support/UiRig.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/LinkBannerDef.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/data/compati/UserData.h"
#include "tav/friends/map/DialogSystemMailChecker.h"
#include "tav/friends/map/LinkBannerGroup.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/WebViewDialog.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::UiRig;
using tav::DialogSystemMailChecker;
using tav::MessageDialog;
using tav::ReceivedSystemMailData;
using Form = DialogSystemMailChecker::Link::Form;

namespace {

// Covers the way from a link text to an open dialog. The first test reads links without showing
// anything; the others push mails or tap banners and look at the state that ends up on top. The
// fixture supplies the dictionary addresses and the player number that links and messages are
// filled in with. Dialogs appear and close over frames, so message() runs a few before looking and
// answer() lets time pass on both sides of its tap. The callbacks handed to the checker are
// counted, which shows whether a run went on, waited or stopped.
std::shared_ptr<ReceivedSystemMailData> mail(int type, std::string url, std::string message = "Hello %FRIENDKEY%!")
{
    auto m = std::make_shared<ReceivedSystemMailData>();
    m->type = int8_t(type);
    m->url = std::move(url);
    m->message = std::move(message);
    return m;
}

// Gives each test a fresh screen, common UI and dictionary. The %1 in the share address is where
// the text goes, and number 42 is what appears as 00042 wherever a friend key is filled in.
struct DialogSystemMailCheckerTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        auto& others = rig.settings().dict->others;
        others.set("url.twitter", "https://share.example/?text=%1");
        others.set("url.appstore", "https://store.example/ios");
        others.set("url.googleplay", "https://store.example/android");
        others.set("url.contact", "https://strellvane.example/contact?id=%1");
        rig.player().encodedUid = 42;
    }
    // Gives null if something other than a message dialog is on top after four frames, so callers
    // check the result before using it.
    std::shared_ptr<MessageDialog> message()
    {
        rig.frames(4);
        return std::dynamic_pointer_cast<MessageDialog>(zokr::Zo::states().back());
    }
    // Choice 0 taps the OK button, any other value the cancel button. The time before the tap lets
    // the dialog finish opening, the time after lets it close and the run reach its next step.
    void answer(int choice)
    {
        auto dialog = message();
        // A failure here leaves just this helper; the calling test carries on with its next line.
        ASSERT_NE(dialog, nullptr);
        rig.runFor(400);
        rig.tap(choice == 0 ? *dialog->okButton() : *dialog->cancelButton());
        rig.runFor(400);
    }
    UiRig rig;
};

} // namespace

TEST_F(DialogSystemMailCheckerTest, LinksReadByTheGrammar)
{
    struct Case {
        const char* link;
        Form form;
        std::string address;
        bool navigate;
        bool direct;
        int color;
        // Stays unset without an image prefix, which differs from an image with an empty name.
        std::optional<std::string> image;
        // Holds the two values on either side of the comma. With one value, as in "adjust#aa!",
        // the prefix is still removed from the address but no pair is stored.
        std::optional<std::pair<std::string, std::string>> tokens;
        bool withUid;
    };
    using P = std::pair<std::string, std::string>;
    // Prefixes end in "!" and can be chained, and what remains is the address. "color#1!" leaves
    // nothing, so its form is NONE although the colour is kept; "color!" without a number leaves
    // colour 0. A prefix counts if it merely contains a known word, so "mynavigatelink!"
    // navigates, while the unknown "hello!" stays part of the address. Shared text is
    // percent-encoded, or its "#" and "&" would cut the query short. Only the first %FRIENDKEY% is
    // replaced.
    const std::vector<Case> cases = {
        {"", Form::NONE, "", false, false, 0, {}, {}, false},
        {"store", Form::STORE, "https://store.example/ios", true, false, 0, {}, {}, false},
        {"twitter:I beat #3 & won?", Form::SHARE, "https://share.example/?text=I%20beat%20%233%20%26%20won%3F", true, false, 0, {}, {}, false},
        {"https://strellvane.example/a", Form::ADDRESS, "https://strellvane.example/a", false, false, 0, {}, {}, false},
        {"color#1!", Form::NONE, "", false, false, 1, {}, {}, false},
        {"color!https://x.example/", Form::ADDRESS, "https://x.example/", false, false, 0, {}, {}, false},
        {"navigate!direct!https://x.example/", Form::ADDRESS, "https://x.example/", true, true, 0, {}, {}, false},
        {"image#notice1!color#2!https://x.example/", Form::ADDRESS, "https://x.example/", false, false, 2, "notice1", {}, false},
        {"adjustWithUid#aa,ii!https://x.example/", Form::ADDRESS, "https://x.example/", false, false, 0, {}, P{"aa", "ii"}, true},
        {"adjust#aa,ii!https://x.example/", Form::ADDRESS, "https://x.example/", false, false, 0, {}, P{"aa", "ii"}, false},
        {"adjust#aa!https://x.example/", Form::ADDRESS, "https://x.example/", false, false, 0, {}, {}, false},
        {"mynavigatelink!https://x.example/", Form::ADDRESS, "https://x.example/", true, false, 0, {}, {}, false},
        {"hello!https://x.example/", Form::ADDRESS, "hello!https://x.example/", false, false, 0, {}, {}, false},
        {"https://x.example/?k=%FRIENDKEY%&j=%FRIENDKEY%", Form::ADDRESS, "https://x.example/?k=00042&j=%FRIENDKEY%", false, false, 0, {}, {}, false},
    };
    for (const Case& c : cases) {
        // Adds the link text to any failure below, since the checks themselves do not say which
        // row they belong to.
        SCOPED_TRACE(c.link);
        const auto link = DialogSystemMailChecker::readLink(c.link, "00042");
        EXPECT_EQ(link.form, c.form);
        EXPECT_EQ(link.address, c.address);
        EXPECT_EQ(link.navigate, c.navigate);
        EXPECT_EQ(link.direct, c.direct);
        EXPECT_EQ(link.color, c.color);
        EXPECT_EQ(link.image, c.image);
        EXPECT_EQ(link.tokens, c.tokens);
        EXPECT_EQ(link.withUid, c.withUid);
    }
}

TEST_F(DialogSystemMailCheckerTest, QueuedMailsShowInTurnAndEveryMailCarriesTheRunOn)
{
    auto& user = tav::UserDataWrapper::wrapper;
    int finished = 0;
    // With nothing queued the callback runs inside the call itself, so the count can be checked
    // without running a frame.
    DialogSystemMailChecker::checkDialogMail([&] { ++finished; });
    EXPECT_EQ(finished, 1) << "an empty queue ends at once";

    // The order matters: the type 12 mail, which gives no dialog, sits between two that do, so the
    // third is reached only if the second passes the run on. The colour link of the third has no
    // address, so it remains a plain message.
    user.pushDialogSystemMail(mail(10, "", "First %FRIENDKEY% and %FRIENDKEY%"));
    user.pushDialogSystemMail(mail(12, "https://x.example/"));
    user.pushDialogSystemMail(mail(10, "color#1!", "Blue"));
    DialogSystemMailChecker::checkDialogMail([&] { ++finished; });
    auto first = message();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind(), MessageDialog::TYPE_SYSTEMMAIL_MESSAGE);
    // Message texts follow the same rule as links: the first placeholder is filled in and the
    // second stays as written.
    EXPECT_EQ(first->message(), "First 00042 and %FRIENDKEY%");
    answer(0);
    auto blue = message();
    ASSERT_NE(blue, nullptr) << "the mail of a type not shown is passed over, not stranding the rest";
    EXPECT_EQ(blue->message(), "Blue");
    EXPECT_EQ(blue->kind(), MessageDialog::TYPE_SYSTEMMAIL_MESSAGE);
    answer(0);
    // One call for the empty run and one for the three mails together: the callback marks the end
    // of a run, not of a mail.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(user.popDialogSystemMail(), nullptr);

    // An address asks first; declining carries on without opening anything.
    int next = 0;
    // Handles one mail outside the queue; its callback stands for going on to the next.
    DialogSystemMailChecker::processDialogMail(mail(13, "https://strellvane.example/event"), [&](auto) { ++next; });
    auto asked = message();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->kind(), MessageDialog::TYPE_SYSTEMMAIL_URL);
    answer(1);
    EXPECT_EQ(next, 1);
    // "direct!" opens the web view at once; the run goes on when it closes.
    DialogSystemMailChecker::processDialogMail(mail(10, "direct!https://strellvane.example/event"), [&](auto) { ++next; });
    rig.frames(4);
    auto view = std::dynamic_pointer_cast<tav::WebViewDialog>(zokr::Zo::states().back());
    ASSERT_NE(view, nullptr);
    // Still 1, since the open web view holds the run back.
    EXPECT_EQ(next, 1);
    rig.tap(*view->closeButton());
    rig.runFor(400);
    EXPECT_EQ(next, 2);
}

TEST_F(DialogSystemMailCheckerTest, ABannerWithoutLinkRecordsItsEventAndOpensNothing)
{
    // Has attribution values but no url, so a tap has something to record and nowhere to go.
    auto def = std::make_shared<tav::LinkBannerDef>();
    def->id = 3;
    def->bannerId = 1;
    def->title = "Fan page";
    def->message = "Visit us";
    def->attributionToken = std::vector<std::string>{"a1", "i1"};
    rig.settings().linkBannerTable.set(3, def);
    tav::LinkBannerGroup group;
    ASSERT_TRUE(group.existsBanner());
    const auto banner = group.banners()[0];
    EXPECT_FALSE(banner->useAffect) << "no link, no press effect";
    // Compared with the count after the tap, so a dialog of any kind opening would be noticed.
    const size_t states = zokr::Zo::states().size();
    banner->tapped();
    rig.frames(4);
    EXPECT_EQ(zokr::Zo::states().size(), states);

    // The table shares this object, so the change is seen there too. A new group is built because
    // the first one made its banner while there was no link.
    def->url = "store";
    tav::LinkBannerGroup storeGroup;
    storeGroup.banners()[0]->tapped();
    auto review = message();
    ASSERT_NE(review, nullptr);
    // The plain "store" link leads to a question about a review first, not straight to the store.
    EXPECT_EQ(review->kind(), MessageDialog::TYPE_SYSTEMMAIL_REVIEW_CONFIRM);
}
