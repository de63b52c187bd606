// A new player of the publisher edition from the title's start button to the world map against
// the stand-in: the country chooser, the policies of a switch to Korean, the agreement, the name
// and the opening story.
#include "support/TitleRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/arguments/TalkEventArguments.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/title/ChooseByCountryDialog.h"
#include "tav/title/ChooseCountryListGroup.h"
#include "tav/title/ChooseCountryListItem.h"
#include "tav/title/TermsDialog.h"
#include "tav/title/TitleGameState.h"
#include "tav/ui/CheckBoxAdvance.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/TextButton.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::TitleRig;
using tav::TitleGameState;
using zokr::Zo;

namespace {

// Runs frames until a T with members is on top of the state stack, or 5000 ms pass. The result is
// read afresh from the stack, so a timeout with another state on top gives null, and callers
// assert on it before use.
template <class T> std::shared_ptr<T> waitFor(TitleRig& rig)
{
    auto top = [] { return Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<T>(Zo::states().back()); };
    rig.frameUntil([&] { return top() && !Zo::states().back()->members().empty(); }, 5000);
    return top();
}

} // namespace

TEST(PublisherNewPlayerE2E, ANewPlayerChoosesKoreanAgreesNamesAndReachesTheWorldMap)
{
    // The first argument of loginData is the player's name. Left empty, it sends the login through
    // the agreement and the name entry instead of straight on.
    TitleRig rig(json{{"packets", json::array({{{"packet", 10}, {"reply", TitleRig::loginData("", "ko")}}})}});
    rig.realSeat(TitleGameState::COUNTRY_DIALOG);
    rig.serveLocaleSettings("ko");
    TitleRig::setLocale("en");
    tav::GameSetting::def->rule->ruleFlags = std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 0, 0, 1};
    // The test later ticks entry 1 of the chooser and expects "ko", which is index 1 here, so the
    // two have to change together.
    tav::GameSetting::def->rule->localeCode = std::vector<std::string>{"en", "ko", "th"};
    tav::DataStorage::makeLocalData();
    ASSERT_TRUE(tav::DataStorage::isFirstLogin());
    auto title = rig.showTitle();
    rig.toButtons(title);
    title->startButton()->processPush();

    auto chooser = waitFor<tav::ChooseByCountryDialog>(rig);
    ASSERT_TRUE(chooser);
    rig.runFor(500);
    rig.tap(*chooser->listGroup()->checkBoxList()[1].data->checkButton());
    rig.tap(*chooser->okButton());
    rig.answerMessage(0);
    auto terms = waitFor<tav::TermsDialog>(rig);
    ASSERT_TRUE(terms);
    rig.runFor(500);
    EXPECT_TRUE(rig.net.standin().requests("entrance").empty()) << "no login before the choice";
    rig.tap(*terms->checkButton(0));
    rig.tap(*terms->agreeButton(1));
    // The dialog hands on its answer after its closing delay; the extra 100 ms carry the test past
    // that point.
    rig.runFor(tav::TermsDialog::CLOSE_DELAY_MS + 100);

    // The title stores the choice and asks about the event voices, then logs in.
    ASSERT_TRUE(rig.waitForMessage(5000));
    EXPECT_EQ(rig.openMessage()->message(), "?message.title.useeventvoice");
    rig.answerMessage(1);
    EXPECT_EQ(tav::DataStorage::getLocalData()->getLocale(), "ko");
    EXPECT_EQ(Zo::getLocale(), "ko");

    // answerSeat waits for the seat and returns the callback it was opened with. The second pair
    // of parentheses calls that callback, here with 0 for agreeing.
    rig.answerSeat<TitleGameState::AgreementAnswer>(TitleGameState::AGREEMENT_DIALOG)(0);
    const auto entrance = rig.net.standin().requests("entrance");
    ASSERT_EQ(entrance.size(), 1u);
    EXPECT_EQ(entrance[0]["form"]["l"], "ko");
    rig.answerSeat<TitleGameState::NameAccepted>(TitleGameState::NAME_ENTRY_DIALOG)();
    // This seat carries a struct instead of a plain callback, so nothing has continued yet. The
    // title moves on to the world map when talk.then is called below.
    const auto talk = rig.answerSeat<tav::TalkEventArguments>(TitleGameState::TALK_STATE);
    EXPECT_EQ(talk.talkId, TitleGameState::OPENING_TALK_ID);
    ASSERT_TRUE(talk.then);
    talk.then();
    ASSERT_TRUE(rig.frameUntil([&] { return rig.onSeat(TitleGameState::WORLD_STATE); }));
    EXPECT_TRUE(tav::DataStorage::isValidUiid());
}
