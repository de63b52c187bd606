// The login-present calendar on the UI rig: which days are dimmed, today's stamp on the manual
// clock, the phases after it, and when the dialog can be closed.
#include "platform/app/CanvasSize.h"
#include "support/UiRig.h"

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/LoginPresentDef.h"
#include "tav/data/compati/LoginPresentItemDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/MessageWindowSprite.h"
#include "tav/ui/PictureButton.h"
#include "tav/world/LoginPresentDialog.h"
#include "tav/world/LoginPresentItem.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using strelltest::UiRig;
using tav::ItemParam;
using tav::LoginPresentDialog;

namespace {

// What id means depends on the kind: for kind 1 it is the amount itself, so item(1, 1234) shows
// 1,234 coins, while the kind 7 present shows its num.
std::shared_ptr<ItemParam> item(int32_t kind, int32_t id, int32_t num = 0)
{
    auto made = std::make_shared<ItemParam>();
    made->kind = kind;
    made->id = id;
    made->num = num;
    return made;
}

// Builds five days with one present each, every one of a different kind. With an empty message the
// dialog falls back to the text under loginpresent.message.
std::shared_ptr<tav::LoginPresentDef> calendar(const std::string& message = "")
{
    auto def = std::make_shared<tav::LoginPresentDef>();
    def->message = message;
    // The list is optional and starts out empty, so it has to be created before the loop pushes
    // days into it.
    def->loginpresent.emplace();
    for (const auto& present : {item(1, 1234), item(3, 10), item(7, 1, 2), item(0, 100), item(6, 50)}) {
        auto day = std::make_shared<tav::LoginPresentItemDef>();
        day->presents = std::vector{present};
        def->loginpresent->push_back(day);
    }
    return def;
}

// Opens the dialog over a fixed calendar and counts its close callbacks. The callback captures the
// rig, so the rig must outlive each dialog; the tests declare it first.
struct PresentRig : UiRig {
    PresentRig()
    {
        startScreen();
        texts->texts = {{"loginpresent.message", "see you tomorrow"},
                        {"loginpresent.value.label.money", "%1 coins"},
                        {"loginpresent.value.label.metal", "x"}};
        // The fourth day's present, item(0, 100), refers to this robo; its card is expected to
        // show a picture and no value text.
        auto& scrap = addRobo(100);
        scrap.paramType = tav::RoboDef::PARAM_MATERIAL;
    }
    std::shared_ptr<LoginPresentDialog> open(int32_t today, bool sentMail, const std::string& message = "")
    {
        auto dialog = std::make_shared<LoginPresentDialog>(
            LoginPresentDialog::Arguments{calendar(message), today, std::nullopt, std::nullopt, std::nullopt, sentMail, [this] { ++closed; }});
        // Loading is waited for before the push, so the time spent on it does not eat into the
        // animation times that the tests step through.
        frameUntil([&] { return dialog->isLoaded(); });
        zokr::Zo::pushState(dialog);
        frame();
        return dialog;
    }
    // The condition is tested before each frame, so one that already holds costs no frame. After
    // at most 200 frames it is asked once more, and that answer is returned.
    bool frameUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 200 && !condition(); ++i)
            frame();
        return condition();
    }
    int closed = 0;
};

} // namespace

TEST(LoginPresentDialog, DaysBeforeTodayAreDimmedAndEachKindShowsItsValue)
{
    PresentRig rig;
    // Today counts from zero: 2 is the third card, so cards 0 and 1 are dimmed and today's own
    // card is not.
    auto dialog = rig.open(2, false);
    const auto& cards = dialog->itemGroup();
    ASSERT_EQ(cards.size(), 5u);
    std::vector<bool> acquired;
    for (const auto& card : cards)
        acquired.push_back(card->acquired());
    EXPECT_EQ(acquired, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(cards[0]->valueText(), "1,234 coins");
    EXPECT_EQ(cards[1]->unitText(), "x");
    EXPECT_EQ(cards[2]->valueText(), "2");
    EXPECT_TRUE(cards[3]->hasPicture());
    EXPECT_EQ(cards[3]->valueText(), "");
    // Paid premium currency has no card picture.
    EXPECT_FALSE(cards[4]->hasPicture());
    EXPECT_EQ(cards[1]->x - cards[0]->x, 180);
    // An arrow leads from each day's panel (140 px, centred on its card) to the next one's.
    const auto& arrows = dialog->dayArrows();
    ASSERT_EQ(arrows.size(), cards.size() - 1);
    // The card is wider than its panel, so INSET is the empty margin on either side. At the 180 px
    // step checked above, the arrow has 180 - 140 = 40 px between two panels.
    constexpr double PANEL = 140, INSET = (tav::LoginPresentItem::WIDTH - PANEL) / 2;
    for (size_t i = 0; i < arrows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(arrows[i]->x, cards[i]->x + INSET + PANEL);
        EXPECT_LE(arrows[i]->x + arrows[i]->width, cards[i + 1]->x + INSET);
        const double middle = cards[i]->y + tav::LoginPresentItem::HEIGHT / 2.0;
        EXPECT_NEAR(arrows[i]->y + arrows[i]->height / 2, middle + 7, 1);
    }
    EXPECT_EQ(dialog->messageText(), "see you tomorrow");
    // A message in the definition wins over the common text. This second dialog opens on top of
    // the first, which stays in place.
    EXPECT_EQ(rig.open(0, false, "own words")->messageText(), "own words");
}

TEST(LoginPresentDialog, TodaysStampRunsOnTheClockThenTheMailNoticeThenTheClosingLine)
{
    PresentRig rig;
    // The true says that a mail was sent, which puts the notice between the stamp and the closing
    // line.
    auto dialog = rig.open(2, true);
    const auto& today = dialog->itemGroup()[2];
    EXPECT_FALSE(today->light()->visible);
    // The times add up: the slide is over by 340 ms, the light gives way to the selection by 1,560
    // ms and the check mark stands by 2,780 ms. Changing one phase's length in the dialog shifts
    // all the later checks.
    rig.runFor(340);
    // Slid in: the stamp begins.
    EXPECT_EQ(dialog->body()->y, 0);
    // The closing line rises from the frame's bottom beside the guide, clear of the close button.
    const auto& line = *dialog->message();
    // The frame is centred on the canvas, so half the leftover height plus the frame's own height
    // is its bottom edge. The line may end 12 px below that, within one pixel.
    EXPECT_NEAR(line.y + line.fullHeight(), (plat::CanvasSize::height - LoginPresentDialog::FRAME_HEIGHT) / 2.0 + LoginPresentDialog::FRAME_HEIGHT + 12, 1);
    EXPECT_LE(line.y + line.fullHeight(), dialog->closeButton()->y);
    EXPECT_GE(line.y, 0);
    EXPECT_TRUE(today->light()->visible);
    EXPECT_FALSE(today->select()->visible);
    rig.runFor(1220);
    EXPECT_TRUE(today->select()->visible);
    EXPECT_FALSE(today->check()->visible);
    rig.runFor(1220);
    EXPECT_FALSE(today->light()->visible);
    EXPECT_TRUE(today->check()->visible);
    // Yesterday's card is dimmed but gets no check mark from this run; the stamp belongs to
    // today's card alone.
    EXPECT_FALSE(dialog->itemGroup()[1]->check()->visible);

    // The back key does nothing before the closing line has opened.
    dialog->onHardwareBackKeyDown();
    // A frame has to pass before the count is read, or a close that was wrongly started would have
    // had no chance to show.
    rig.frame();
    EXPECT_EQ(rig.closed, 0);
    rig.runFor(800);
    // The notice is a state of its own above the calendar. The cast yields null for any other top
    // state, and the assertion stops the test before the pointer is used.
    auto mail = std::dynamic_pointer_cast<tav::MessageDialog>(zokr::Zo::states().back());
    ASSERT_TRUE(mail);
    EXPECT_FALSE(dialog->message()->visible);
    // The closing line waits for this push: it is still hidden while the notice is up.
    mail->okButton()->processPush();
    rig.runFor(800);
    EXPECT_TRUE(dialog->message()->visible);
    rig.runFor(1500);
    EXPECT_TRUE(dialog->closeButton()->mouseAccessible());
    // The same key that did nothing earlier now closes the dialog, and the count of exactly 1
    // shows that the earlier press was not kept for later.
    dialog->onHardwareBackKeyDown();
    rig.runFor(300);
    EXPECT_EQ(rig.closed, 1);
}

TEST(LoginPresentDialog, ADayOutsideTheCalendarSkipsTheStampAndCanStillBeClosed)
{
    PresentRig rig;
    // Index 9 has no card among the five days, and without a mail there is no notice either.
    auto dialog = rig.open(9, false);
    // This is less than the 2,780 ms the stamp alone takes in the test above, so the closing line
    // can only be up by now if the stamp was skipped.
    rig.runFor(2500);
    EXPECT_TRUE(dialog->message()->visible);
    EXPECT_TRUE(dialog->closeButton()->mouseAccessible());
}
