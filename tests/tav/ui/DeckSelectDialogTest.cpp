/*
 * Tests the dialog that picks a deck and the button that shows the picked deck's letter. The
 * fixture fills three decks with two robos, opens the dialog on top of the screen and stores what
 * its callback reports. Selecting a deck only changes the preview; confirming, by call or by back
 * key, either reports the index or puts a message on top when the deck has no leader. The current
 * deck is kept per battle type in a global user wrapper, which the button and the dialog both
 * read.
 */
#include "support/UiRig.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/DeckSelectButton.h"
#include "tav/ui/DeckSelectDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"

#include "platform/app/AppEvent.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using strelltest::UiRig;
using tav::DeckSelectDialog;

namespace {

struct DeckSelectDialogTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        rig.addRobo(10);
        rig.addRobo(20);
        rig.player();
        auto& model = rig.model();
        model.own(1, 10);
        model.own(2, 20);
        model.putInDeck(0, 0, 1);
        model.putInDeck(0, 1, 2);
        // Deck B holds a robo but no leader.
        model.putInDeck(1, 3, 2);
        model.putInDeck(2, 0, 2);
    }
    // Waits a frame for loading before the push. The answer arrives in confirmed, which stays
    // empty until the dialog accepts a deck, so index 0 is distinct from no answer.
    std::shared_ptr<DeckSelectDialog> open(int type)
    {
        auto dialog = std::make_shared<DeckSelectDialog>(type, [this](int32_t index) { confirmed = index; });
        rig.frame();
        EXPECT_TRUE(dialog->isLoaded());
        zokr::Zo::pushState(dialog);
        // Past the entry animation, which moves every part.
        rig.runFor(300);
        return dialog;
    }
    static void backKey()
    {
        zokr::Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    }
    // Looks at the topmost state only. The cast yields null for any other kind of state, and the
    // stack must not be empty.
    bool messageOnTop() const
    {
        return std::dynamic_pointer_cast<tav::MessageDialog>(zokr::Zo::states().back()) != nullptr;
    }
    UiRig rig;
    std::optional<int32_t> confirmed;
};

} // namespace

TEST_F(DeckSelectDialogTest, PreviewsTheSelectedDecksRobosAndEmptyPlaces)
{
    auto dialog = open(0);
    EXPECT_EQ(dialog->selectedIndex(), 0);
    // Place 0 is the leader. An id of 0 marks an empty place, which gets no icon.
    EXPECT_EQ(dialog->previewRoboIds(), (std::array<int32_t, 8>{10, 20, 0, 0, 0, 0, 0, 0}));
    rig.frames(3);
    EXPECT_TRUE(dialog->previewIcons()[0] && dialog->previewIcons()[1]);
    EXPECT_FALSE(dialog->previewIcons()[2]);
    rig.hold(*dialog->deckButtons()[1]);
    EXPECT_EQ(dialog->selectedIndex(), 1);
    EXPECT_EQ(dialog->previewRoboIds(), (std::array<int32_t, 8>{0, 0, 0, 20, 0, 0, 0, 0}));
    EXPECT_EQ(dialog->deckButtons()[0]->color(), DeckSelectDialog::UNSELECTED_COLOR);
    EXPECT_EQ(dialog->deckButtons()[1]->color(), 0xFFFFFFFFu);
}

TEST_F(DeckSelectDialogTest, ADeckWithoutLeaderIsRefusedAlsoByTheBackKey)
{
    auto dialog = open(0);
    dialog->selectDeck(1);
    dialog->confirm();
    rig.frames(3);
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(messageOnTop());
    // The message has to go first, or the next back key would reach it instead of the dialog.
    zokr::Zo::popState();
    rig.frame();
    // The back key is the OK button.
    backKey();
    rig.runFor(200);
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(messageOnTop());
    zokr::Zo::popState();
    rig.frame();
    dialog->selectDeck(0);
    backKey();
    rig.runFor(200);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(*confirmed, 0) << "confirming the deck already current still answers";
}

TEST_F(DeckSelectDialogTest, EachBattleTypeKeepsItsOwnDeckAndFallsBackToTheCampaignDeck)
{
    auto& user = tav::UserDataWrapper::wrapper;
    // Deck indices count from 0, so 2 reads "C" and 3 reads "D".
    user.setCurrentDeckIndex(0, 2);
    tav::DeckSelectButton campaign(0);
    tav::DeckSelectButton match(1);
    EXPECT_EQ(campaign.letter(), "C");
    EXPECT_EQ(match.letter(), "C") << "a type never set shows the campaign deck";
    user.setCurrentDeckIndex(1, 3);
    // Both buttons were built before type 1 got its own deck, so they are refreshed to read the
    // setting again. The campaign button keeps its letter, as the types do not share a value once
    // set.
    campaign.refresh();
    match.refresh();
    EXPECT_EQ(campaign.letter(), "C");
    EXPECT_EQ(match.letter(), "D");
    auto dialog = open(1);
    EXPECT_EQ(dialog->selectedIndex(), 3);
}
