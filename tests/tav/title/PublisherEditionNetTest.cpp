// The publisher edition's own screens on the screen rig: the splash with its font wait and the
// Korean consent, the consent dialog, the country chooser and the publisher's question.
#include "support/TitleRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/title/ChooseByCountryDialog.h"
#include "tav/title/ChooseCountryListGroup.h"
#include "tav/title/ChooseCountryListItem.h"
#include "tav/title/PublisherLogoState.h"
#include "tav/title/TermsDialog.h"
#include "tav/title/TitleGameState.h"
#include "tav/title/TitleRegistry.h"
#include "tav/title/TovanelMessageDialog.h"
#include "tav/ui/CheckBoxAdvance.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/TextButton.h"

#include "platform/store/Stores.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::TitleRig;
using tav::DataStorage;
using tav::GameSetting;
using tav::TitleGameState;
using zokr::Zo;

namespace {

// Tests the publisher edition's screens one by one: the splash, the consent dialog, the country
// chooser and the publisher's question. Helpers find the dialog on top, wait until it has content,
// change the loaded texts and read the device id straight from its store. Most tests depend on
// elapsed time, so they run the rig for exact spans and check just before and after a moment at
// which something should happen. Callbacks count or collect answers, which shows both that a
// dialog answers and that it does so no more than once. Locale, platform and settings come first,
// as the screens read them when they start.
struct RecordingBrowser : zokr::ZoBrowserHook {
    void openURL(const std::string& url) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

// Gives null both when no state is open and when the one on top is of another type, so it also
// serves to check that a dialog has gone.
template <class T> std::shared_ptr<T> top()
{
    return Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<T>(Zo::states().back());
}

// A dialog can be on top before it has built its content, so the wait also asks for members. It
// ends after 5,000 ms, and callers assert the result.
template <class T> std::shared_ptr<T> waitFor(TitleRig& rig)
{
    rig.frameUntil([] { return top<T>() && !Zo::states().back()->members().empty(); }, 5000);
    return top<T>();
}

// Labels live in `uitext` and addresses in `others`. Both helpers change the settings in use at
// the time of the call, so they must follow any replacement of those settings.
void setText(const std::string& key, const std::string& text) { GameSetting::def->dict->uitext.set(key, text); }
void setOther(const std::string& key, const std::string& text) { GameSetting::def->dict->others.set(key, text); }

std::shared_ptr<tav::PublisherLogoState> startSplash(TitleRig& rig, std::function<void()> done)
{
    auto splash = std::dynamic_pointer_cast<tav::PublisherLogoState>(
        zokr::ZoStateFactory::create(tav::PublisherLogoState::CLASS_NAME, std::function<void()>(std::move(done))));
    // The splash is added to the rig's screen directly instead of being switched to, so its
    // create() has to be called here.
    rig.screen->add(splash);
    splash->create();
    return splash;
}

// Reads the store itself, since DataStorage may hold an id in memory that has not been written
// yet. A missing store, a missing key and a value that is not a string all give nullopt.
std::optional<std::string> storedUiid()
{
    auto store = plat::Stores::open(DataStorage::STORE_UIID);
    const plat::StoreValue* value = store ? store->get(DataStorage::KEY_UIID) : nullptr;
    if (!value || !std::holds_alternative<std::string>(*value))
        return std::nullopt;
    return std::get<std::string>(*value);
}

// Both policies agreed on the consent dialog on top.
void agreeBoth(TitleRig& rig)
{
    auto terms = waitFor<tav::TermsDialog>(rig);
    ASSERT_TRUE(terms);
    // The boxes are tapped only after the dialog has risen into place; before that a tap could
    // miss them.
    rig.runFor(500);
    rig.tap(*terms->checkButton(0));
    rig.tap(*terms->checkButton(1));
    // The dialog closes a fixed delay after the second box is ticked; 50 ms more make sure that
    // moment has passed.
    rig.runFor(tav::TermsDialog::CLOSE_DELAY_MS + 50);
}

} // namespace

TEST(PublisherEditionNet, TheSplashCompletesAtItsTimeWaitingForTheKoreanFontOnAndroidOnly)
{
    // `doneAt` is the time of completion in milliseconds and `busy` the state shortly before it.
    // Only Korean on Android has to wait for a font; the other cases finish at the first check.
    struct Case {
        std::string locale;
        int32_t platform;
        int doneAt;
        bool busy;
    };
    const Case cases[] = {
        {"en", Zo::PLATFORM_OTHER, 1000, false},
        {"en", Zo::PLATFORM_ANDROID, 1000, false},
        {"ko", Zo::PLATFORM_IOS, 1000, false},
        // No "gulim" is ever registered here: checks at 1,000 to 5,000 ms, the last one gives up.
        {"ko", Zo::PLATFORM_ANDROID, 5000, true},
    };
    for (const Case& c : cases) {
        TitleRig rig;
        rig.poseAs(c.platform);
        rig.returningDevice();
        // A device id was stored when storage started: not a first login.
        DataStorage::init([] {});
        TitleRig::setLocale(c.locale);
        bool done = false;
        auto splash = startSplash(rig, [&] { done = true; });
        ASSERT_TRUE(splash->logo()) << c.locale;
        // Stops 100 ms short of the expected time, and the 200 ms below pass it: 900 and 1,100 ms
        // for most cases, 4,900 and 5,100 ms for the Korean font wait.
        rig.runFor(c.doneAt - 100);
        EXPECT_FALSE(done) << c.locale << " " << c.platform << " at " << Zo::now;
        EXPECT_EQ(splash->isBusy(), c.busy) << c.locale << " " << c.platform;
        rig.runFor(200);
        EXPECT_TRUE(done) << c.locale << " " << c.platform << " checks " << splash->loadingCount();
        EXPECT_FALSE(splash->isBusy());
    }
}

TEST(PublisherEditionNet, AFirstKoreanStartStoresTheDeviceIdOnly1700MsAfterBothPoliciesAreAgreed)
{
    TitleRig rig;
    TitleRig::setLocale("ko");
    ASSERT_TRUE(DataStorage::isFirstLogin());
    DataStorage::setUiid(TitleRig::DEVICE);
    // The id is held in memory only until the player agrees.
    plat::Stores::open(DataStorage::STORE_UIID)->set(DataStorage::KEY_UIID, std::string("none"));
    // The Korean texts come in a little later than the splash starts.
    GameSetting::def->dict->locale = "en";
    bool done = false;
    auto splash = startSplash(rig, [&] { done = true; });
    rig.runFor(1500);
    // At 1,500 ms an ordinary splash would be done. This one waits for the Korean texts and must
    // not show the policies in another language.
    EXPECT_TRUE(splash->isBusy());
    EXPECT_FALSE(top<tav::TermsDialog>());
    GameSetting::def->dict->locale = "ko";
    auto terms = waitFor<tav::TermsDialog>(rig);
    ASSERT_TRUE(terms);
    EXPECT_EQ(Zo::getLocale(), "ko");
    rig.runFor(500);

    // One policy keeps it open, by its box or its button.
    rig.tap(*terms->checkButton(0));
    rig.runFor(400);
    EXPECT_EQ(top<tav::TermsDialog>(), terms);
    terms->onHardwareBackKeyDown();
    rig.runFor(400);
    EXPECT_EQ(top<tav::TermsDialog>(), terms) << "the back key does nothing";
    // The first policy was agreed through its box and this one through its button; both ways count
    // towards closing.
    rig.tap(*terms->agreeButton(1));
    rig.runFor(tav::TermsDialog::CLOSE_DELAY_MS + 200);
    EXPECT_NE(top<tav::TermsDialog>(), terms);
    // The marker written at the start is still in the store right after the dialog closes, so
    // agreeing alone has not saved the id yet.
    EXPECT_EQ(storedUiid(), std::optional<std::string>("none"));
    EXPECT_FALSE(done);
    // The save delay runs from the closing, of which up to 200 ms have already passed above, so
    // this span safely reaches the save.
    rig.runFor(tav::PublisherLogoState::SAVE_DELAY_MS);
    EXPECT_TRUE(done);
    EXPECT_EQ(storedUiid(), std::optional<std::string>(TitleRig::DEVICE));
}

TEST(PublisherEditionNet, ConsentClosesOnlyWhenBothBoxesStillHoldAndAnswersOnce)
{
    struct Case {
        std::string name;
        // Taps on the boxes, in order, all within the close's delay.
        std::vector<int> taps;
        int answers;
    };
    // Each tap flips its box. In {0, 1, 1} the second policy ends unticked, so the close that was
    // already under way must not happen. In {0, 1, 1, 1} both boxes become ticked twice within the
    // delay, yet only one answer may follow.
    const Case cases[] = {
        {"both", {0, 1}, 1},
        {"both, one taken back", {0, 1, 1}, 0},
        {"both, one taken back and given again", {0, 1, 1, 1}, 1},
        {"one only", {0}, 0},
    };
    for (const Case& c : cases) {
        TitleRig rig;
        int answers = 0;
        tav::ZoUtil::pushDialog(tav::PublisherLogoState::TERMS_DIALOG, std::function<void(int)>([&](int answer) {
                                    EXPECT_EQ(answer, 0);
                                    ++answers;
                                }));
        auto terms = waitFor<tav::TermsDialog>(rig);
        ASSERT_TRUE(terms) << c.name;
        // Once the dialog has risen into place; the taps together take less than the close's delay.
        rig.runFor(500);
        for (int panel : c.taps) {
            rig.tap(*terms->checkButton(panel));
            // One frame per tap is enough to handle it and keeps the whole sequence shorter than
            // the close's delay.
            rig.frame();
        }
        // Long enough for the delay to pass, so a wrong close or a second answer would show up.
        rig.runFor(1000);
        EXPECT_EQ(answers, c.answers) << c.name;
        // The dialog stays open exactly when no answer was given.
        EXPECT_EQ(top<tav::TermsDialog>() == terms, c.answers == 0) << c.name;
    }
}

TEST(PublisherEditionNet, TheChooserListsTheOfferedLocalesWithTheCurrentOneTicked)
{
    TitleRig rig;
    TitleRig::setLocale("en");
    // The rows follow the order of this list, not an alphabetical one.
    GameSetting::def->rule->localeCode = std::vector<std::string>{"ja", "en", "ko", "th", "id"};
    // The placeholder appears twice on purpose: only the first is replaced, which gives "Use
    // English and %1?" below.
    setText("general.title.fixed.country", "Use %1 and %1?");
    setText("word.locale.en", "English");
    std::vector<std::string> chosen;
    rig.realSeat(TitleGameState::COUNTRY_DIALOG);
    tav::ZoUtil::pushDialog(TitleGameState::COUNTRY_DIALOG,
                            TitleGameState::CountryChosen([&](const std::string& code) { chosen.push_back(code); }));
    auto chooser = waitFor<tav::ChooseByCountryDialog>(rig);
    ASSERT_TRUE(chooser);
    rig.runFor(500);
    const auto& rows = chooser->listGroup()->checkBoxList();
    ASSERT_EQ(rows.size(), 5u);
    std::vector<std::string> ids;
    for (const auto& row : rows)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"ja", "en", "ko", "th", "id"}));
    for (const auto& row : rows)
        EXPECT_EQ(row.data->isChecked(), row.id == "en") << row.id;
    EXPECT_EQ(rows[1].data->y, 95);
    EXPECT_EQ(tav::ChooseCountryListItem::fontOf("th"), "__tahoma");

    // The ticked row ignores a tap; another row takes the tick from it.
    rig.tap(*rows[1].data->checkButton());
    // The tap must not untick the row, or the chooser would be left without a choice.
    rig.frame();
    EXPECT_TRUE(rows[1].data->isChecked());
    rig.tap(*rows[0].data->checkButton());
    rig.frame();
    EXPECT_TRUE(rows[0].data->isChecked());
    EXPECT_FALSE(rows[1].data->isChecked());
    EXPECT_EQ(chooser->checkedCountry(), "ja");
    // Ticks the starting locale again, so that OK below has no change of language to make.
    rig.tap(*rows[1].data->checkButton());
    rig.frame();
    EXPECT_EQ(chooser->checkedCountry(), "en");

    // OK on the current locale loads nothing and confirms it.
    chooser->onHardwareBackKeyDown();
    // The back key has just been sent to the chooser; that this tap still brings up the question
    // shows the key did not close it.
    rig.tap(*chooser->okButton());
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), "Use English and %1?");
    EXPECT_TRUE(rig.staticRequests("setting/").empty());
    // Cancelling closes only the question and reports nothing. Confirming with 0 closes the
    // chooser as well and reports the code once.
    rig.answerMessage(1);
    EXPECT_EQ(top<tav::ChooseByCountryDialog>(), chooser);
    rig.tap(*chooser->okButton());
    rig.answerMessage(0);
    rig.runFor(100);
    EXPECT_EQ(chosen, std::vector<std::string>{"en"});
    EXPECT_NE(top<tav::ChooseByCountryDialog>(), chooser);
}

TEST(PublisherEditionNet, ChoosingKoreanLoadsItsSettingsAndReportsOnlyAfterThePolicies)
{
    TitleRig rig;
    TitleRig::setLocale("en");
    GameSetting::def->rule->localeCode = std::vector<std::string>{"en", "ko"};
    std::vector<std::string> chosen;
    rig.realSeat(TitleGameState::COUNTRY_DIALOG);
    tav::ZoUtil::pushDialog(TitleGameState::COUNTRY_DIALOG,
                            TitleGameState::CountryChosen([&](const std::string& code) { chosen.push_back(code); }));
    auto chooser = waitFor<tav::ChooseByCountryDialog>(rig);
    ASSERT_TRUE(chooser);
    rig.runFor(500);
    // Row 1 is "ko", the second entry of the list set above.
    rig.tap(*chooser->listGroup()->checkBoxList()[1].data->checkButton());
    rig.tap(*chooser->okButton());
    // The settings of the new language are fetched before the question can be shown in it, hence
    // the longer wait. By then the locale has already changed, although nothing is confirmed.
    ASSERT_TRUE(rig.waitForMessage(5000));
    EXPECT_EQ(Zo::getLocale(), "ko");
    EXPECT_FALSE(rig.staticRequests(TitleRig::localeSettingsPath("ko")).empty());
    // A cancelled confirmation leaves the game in Korean; the policies are still asked for, as
    // the chooser opened on English.
    rig.answerMessage(1);
    rig.tap(*chooser->okButton());
    rig.answerMessage(0);
    auto terms = waitFor<tav::TermsDialog>(rig);
    ASSERT_TRUE(terms);
    // The choice is held back while the policies are open, so the title cannot go on before the
    // player has agreed.
    EXPECT_TRUE(chosen.empty());
    // Finds the same consent dialog again, as it is still on top, and ticks both boxes.
    agreeBoth(rig);
    EXPECT_EQ(chosen, std::vector<std::string>{"ko"});
    EXPECT_FALSE(top<tav::ChooseByCountryDialog>());
}

TEST(PublisherEditionNet, ThePublisherQuestionAnswersItsButtonsAndOpensTheStoreWithMoreGame)
{
    // `store` is the address expected to be opened; the platform without one expects no page. OK
    // stands at the left on Android only.
    struct Case {
        int32_t platform;
        std::string store;
        bool okOnTheRight;
    };
    const Case cases[] = {{Zo::PLATFORM_IOS, "https://store.test/ios", true},
                          {Zo::PLATFORM_ANDROID, "https://store.test/android", false},
                          {Zo::PLATFORM_OTHER, "", true}};
    for (const Case& c : cases) {
        TitleRig rig;
        rig.poseAs(c.platform);
        auto browser = std::make_shared<RecordingBrowser>();
        zokr::ZoHooks::browser = browser;
        // Only the key that belongs to the platform gets an address. A dialog reading the other
        // platform's key would open no page and fail the count below.
        setOther("url.tovanel.appstore", c.platform == Zo::PLATFORM_IOS ? c.store : "");
        setOther("url.tovanel.googleplay", c.platform == Zo::PLATFORM_ANDROID ? c.store : "");
        std::vector<int> answers;
        rig.realSeat(TitleGameState::PUBLISHER_MESSAGE_DIALOG);
        tav::ZoUtil::pushDialog(TitleGameState::PUBLISHER_MESSAGE_DIALOG,
                                TitleGameState::Question{"Quit?", [&](int a) { answers.push_back(a); }});
        auto dialog = waitFor<tav::TovanelMessageDialog>(rig);
        ASSERT_TRUE(dialog) << c.platform;
        rig.runFor(500);
        EXPECT_EQ(dialog->title(), "?message.title");
        EXPECT_EQ(dialog->okButton()->x > dialog->cancelButton()->x, c.okOnTheRight) << c.platform;
        rig.tap(*dialog->moreGameButton());
        rig.runFor(300);
        // The second tap shows that the button keeps working while the question is open: two taps,
        // two pages.
        rig.tap(*dialog->moreGameButton());
        rig.runFor(300);
        EXPECT_EQ(browser->urls.size(), c.store.empty() ? 0u : 2u) << c.platform;
        EXPECT_EQ(top<tav::TovanelMessageDialog>(), dialog) << "MORE GAME leaves the question open";
        dialog->onHardwareBackKeyDown();
        rig.runFor(300);
        // Unlike the consent dialog, this one takes the back key and treats it as answer 1. A
        // single entry also proves that the two MORE GAME taps gave no answer.
        EXPECT_EQ(answers, std::vector<int>{1}) << c.platform;
        EXPECT_NE(top<tav::TovanelMessageDialog>(), dialog);
    }
}
