// The dialogs over a battle: the pause screen freezing the clock and closing once, the guide page
// that cannot be closed during its first second, and the retry offer's wording.
#include "support/BattleScreenRig.h"

#include "tav/battle/GuideDialog.h"
#include "tav/battle/RetryConfirmDialog.h"
#include "tav/ui/VisiblePart.h"
#include "tav/ui/ZoTextLabel.h"
#include "tav/battle/SuspendDialog.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/TextButton.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::BattleScreenRig;
using strelltest::TimedBattleDemo;
using tav::BattleGameState;
using zokr::Zo;

namespace {

// Brings a two-robo battle of the zone on screen and lets it run for two seconds, so that dialogs
// open over a running battle. A failed load gives null, which is why each caller asserts the
// result before using it.
std::shared_ptr<BattleGameState> battleOf(BattleScreenRig& rig, int32_t zone)
{
    TimedBattleDemo::playMs = 100;
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(zone, 0, BattleScreenRig::deck({10, 11})));
    if (!rig.load(*screen))
        return nullptr;
    rig.show(screen);
    rig.runFor(2000);
    return screen;
}

// Taps the middle of the button in screen coordinates. The button's own x and y count from its
// parent, so inside a dialog they would miss it.
void press(BattleScreenRig& rig, const tav::ButtonBase& button)
{
    rig.tap(button.globalX() + button.width / 2, button.globalY() + button.height / 2);
}

} // namespace

// Zone 13 reads as stage 3 of its planet and zone 10 as stage 10; a bare remainder by ten would
// show 0 for the latter. The clock is compared with the value read after the pause opened, so the
// frames run meanwhile must add nothing to it.
TEST(BattleDialogs, ThePauseNamesTheStageFreezesTheClockAndATwiceTappedResumeResumesOnce)
{
    for (auto [zone, number] : {std::pair{13, "3"}, {10, "10"}}) {
        BattleScreenRig rig;
        auto screen = battleOf(rig, zone);
        ASSERT_TRUE(screen);
        auto pause = tav::SuspendDialog::show(*screen);
        const auto planet = screen->getZoneDef()->planetId;
        EXPECT_EQ(pause->modeText(), tav::PlanetDefWrapper::getPrefix(planet) + "-" + number) << zone;
        EXPECT_TRUE(Zo::isSuspended());
        EXPECT_EQ(Zo::state(), tav::SuspendDialog::dummyState());
        const int32_t frozen = screen->now();
        rig.runFor(300);
        EXPECT_EQ(screen->now(), frozen);
        press(rig, *pause->resumeButton());
        // The second tap comes before the frames that finish the close. If it resumed again, a
        // second pop would take the battle screen itself off the stack, which the state check
        // below would catch.
        press(rig, *pause->resumeButton());
        rig.runFor(400);
        EXPECT_FALSE(Zo::isSuspended());
        EXPECT_EQ(Zo::state(), screen) << "the empty state is popped once";
        EXPECT_GT(screen->now(), frozen);
        EXPECT_FALSE(screen->isBattleFinished());
    }
}

TEST(BattleDialogs, GivingUpRunsOnlyOnceTheDialogHasClosedAndTheClockRuns)
{
    BattleScreenRig rig;
    auto screen = battleOf(rig, 1);
    ASSERT_TRUE(screen);
    auto pause = tav::SuspendDialog::show(*screen);
    rig.runFor(200);
    press(rig, *pause->giveupButton());
    // The action runs 120 ms after the release, the close 150 ms after that.
    rig.runFor(100);
    EXPECT_FALSE(screen->isBattleFinished());
    // Together with the 100 ms above this makes 400 ms after the press, past the 270 ms that the
    // action and the close need.
    rig.runFor(300);
    EXPECT_TRUE(screen->isBattleFinished());
    EXPECT_FALSE(Zo::isSuspended());
}

TEST(BattleDialogs, TheGuidePageStaysUpForItsFirstSecondThenATapClosesItOnce)
{
    BattleScreenRig rig;
    auto screen = battleOf(rig, 1);
    ASSERT_TRUE(screen);
    int closed = 0;
    auto guide = std::make_shared<tav::GuideDialog>(tav::GuideDialog::Arguments{1, [&] { ++closed; }});
    // Waits for the page to load but gives up after 100 frames, so that a load that never ends
    // cannot hang the test.
    for (int i = 0; i < 100 && !guide->isLoaded(); ++i)
        rig.frame();
    Zo::pushState(guide);
    rig.frame();
    rig.tap(568, 320);
    rig.runFor(300);
    EXPECT_EQ(Zo::state(), guide) << "a tap at once is ignored";
    // With the 300 ms before it the page has now been up for a full second, and the next tap
    // counts.
    rig.runFor(700);
    EXPECT_TRUE(guide->isInitialized());
    EXPECT_TRUE(Zo::isSuspended()) << "the guide freezes the battle";
    rig.tap(568, 320);
    // The callback's counter must stay at 1 after this second tap, and only the guide may leave
    // the stack, giving the battle back.
    rig.tap(568, 320);
    rig.runFor(300);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Zo::state(), screen);
    EXPECT_FALSE(Zo::isSuspended());
}

// Opens the offer once with free retries and nothing collected, and once without free retries but
// with treasure. Each round checks the wording first, then the layout, and presses the buttons
// last, since cancel takes the dialog away.
TEST(BattleDialogs, TheRetryOfferNamesFreeRetriesOrTheMetalAndWarnsOfCollectedRewards)
{
    struct Case {
        int32_t free;
        bool treasure;
        std::string descKey;
    };
    const Case cases[] = {
        {2, false, "battle.confirm.retry.desc"},
        {0, true, "battle.confirm.retry.desc.treasure"},
    };
    // Fills in the first occurrence of the mark only, and hands back a text without the mark
    // unchanged, so one expression serves for both descriptions whether or not they name the card
    // numbers.
    auto replaced = [](std::string text, const std::string& mark, const std::string& by) {
        if (const size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), by);
        return text;
    };
    for (const Case& c : cases) {
        BattleScreenRig rig;
        int32_t chose = -1;
        // The callback only notes the choice and calls neither of the two functions it is given,
        // so whatever happens to the dialog after a press is the dialog's own doing.
        auto dialog = std::make_shared<tav::RetryConfirmDialog>(tav::RetryConfirmDialog::Arguments{
            1, c.free, c.treasure, [&](int32_t choose, std::function<void()>, std::function<void()>) { chose = choose; }});
        for (int i = 0; i < 100 && !dialog->isLoaded(); ++i)
            rig.frame();
        Zo::pushState(dialog);
        rig.runFor(300);
        // The literal 2 is the free count of the first case; a new case with another count needs
        // its own number here.
        EXPECT_EQ(dialog->retryLineText(), c.free > 0
                                               ? replaced(tav::GameSetting::getUIText("battle.confirm.retry.free"), "%1", "2")
                                               : tav::GameSetting::getUIText("confirm.use.metal"));
        const auto& rule = *tav::GameSetting::def->rule;
        EXPECT_EQ(dialog->descriptionText(),
                  replaced(replaced(tav::GameSetting::getUIText(c.descKey), "%1", std::to_string(rule.retryCombineCardNum)),
                           "%2", std::to_string(rule.retryCombineCardLevel)));
        // The description wraps whole within its width; the holdings line stands above the buttons.
        const auto& description = *dialog->descriptionLabel();
        EXPECT_TRUE(description.labelText()->wordWrap()) << c.descKey;
        // The wrapped text must fit the label's height, or its last lines would be cut off or run
        // into the line below.
        EXPECT_GE(description.height, description.labelText()->textHeight()) << c.descKey;
        const auto& holdings = *dialog->holdingsLabel();
        for (const auto* button : {dialog->okButton().get(), dialog->cancelButton().get()})
            EXPECT_LE(holdings.y + holdings.height, button->y) << c.descKey;
        // The cost's digits stand right of the metal stone, not under it.
        const auto& cost = *dialog->costLabel();
        ASSERT_TRUE(dialog->stoneSprite());
        const auto& stone = *dialog->stoneSprite();
        // The digits are set against the right edge of their label, so their left end is found by
        // going back from there. A label at 100, 80 wide, with digits 30 wide has them start at
        // 150, and the stone must end at or before that.
        EXPECT_GE(cost.x + cost.width - cost.labelText()->textWidth(), stone.x + stone.width) << c.descKey;
        // Between the dotted line under the description and the one over the buttons, the retry
        // line's letters, the cost box with the stone in it and the holdings' letters stand one
        // under the other without touching; the window is opaque, so the battle does not show through.
        ASSERT_TRUE(dialog->windowSprite() && dialog->windowSprite()->getKeptBitmapData());
        const auto& window = *dialog->windowSprite();
        // Gives the top and bottom of the drawn letters rather than of the label, whose box may
        // have empty space above and below them. The rendered text counts from its own corner, so
        // the label's y is added to both.
        auto letters = [](const tav::ZoTextLabel& label) {
            const plat::PixelRect ink = tav::visibleRect(label.labelText()->render(), tav::LETTER_ALPHA);
            return std::pair<double, double>{label.y + ink.y, label.y + ink.y + ink.height};
        };
        const auto [retryTop, retryBottom] = letters(*dialog->retryLineLabel());
        const auto [heldTop, heldBottom] = letters(holdings);
        const plat::PixelRect box = dialog->costBox();
        EXPECT_GT(retryTop, window.y + 86 + 2 + description.height) << c.descKey;
        EXPECT_LT(retryBottom, box.y) << c.descKey;
        EXPECT_GE(stone.y, box.y) << c.descKey;
        EXPECT_LE(stone.y + stone.height, box.y + box.height) << c.descKey;
        EXPECT_LT(box.y + box.height, heldTop) << c.descKey;
        EXPECT_LT(heldBottom, window.y + window.height - 104) << c.descKey;
        // The top byte of the pixel is its alpha: at least 0xF0, 240 of 255, is taken as opaque.
        // The middle of the window stands for its whole ground.
        const uint32_t ground = window.getKeptBitmapData()->getPixel32(int(window.width / 2), int(window.height / 2));
        EXPECT_GE(ground >> 24, 0xF0u) << std::hex << ground;
        // OK leaves the dialog to the screen; cancel closes it first.
        press(rig, *dialog->okButton());
        rig.runFor(200);
        EXPECT_EQ(chose, tav::RetryConfirmDialog::CHOOSE_RETRY);
        EXPECT_EQ(Zo::state(), dialog);
        // Works on the same dialog only because OK left it open. The choice noted for OK is
        // overwritten here, so the check below proves a second call of the callback.
        press(rig, *dialog->cancelButton());
        rig.runFor(200);
        EXPECT_EQ(chose, tav::RetryConfirmDialog::CHOOSE_CANCEL);
        EXPECT_NE(Zo::state(), dialog);
    }
}
