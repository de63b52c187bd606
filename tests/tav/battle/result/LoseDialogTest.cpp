/*
 * Runs the defeat dialog through its chain of timed steps: captions and a random hint, the
 * leader's gauge, a follow prompt when there is a supporter, and at last a tap that fires the
 * callback. Tests fill or empty the deck before open(), because the gauge step depends on it, and
 * then wait on the chain's state with rig.until. The callbacks counter tells whether the dialog
 * has been left.
 */
#include "platform/app/CanvasSize.h"
#include "support/ResultRig.h"

#include "tav/battle/result/FollowConfirmDialog.h"
#include "tav/battle/result/LoseDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoMath.h"

#include <gtest/gtest.h>

#include <set>

using strelltest::ResultRig;
using tav::LoseDialog;
using zokr::Zo;

namespace {

struct LoseDialogTest : ::testing::Test {
    ResultRig rig;
    int callbacks = 0;

    // With the default null supporter the tests wait straight for the final tap; passing a
    // supporter brings in the follow prompt.
    std::shared_ptr<LoseDialog> open(std::shared_ptr<tav::UserProfileData> supporter = nullptr, int32_t exp = 100)
    {
        LoseDialog::Arguments arguments;
        arguments.addExp = exp;
        arguments.supportedUserProfileData = std::move(supporter);
        arguments.callback = [this] { ++callbacks; };
        EXPECT_TRUE(tav::ZoUtil::pushDialog(LoseDialog::CLASS_NAME, arguments));
        return std::dynamic_pointer_cast<LoseDialog>(Zo::state());
    }
    void close()
    {
        // Stops at the bottom state, so the stack is never emptied, and also removes a prompt
        // lying above the dialog.
        while (Zo::states().size() > 1)
            Zo::popState();
        rig.frame();
    }
};

} // namespace

TEST_F(LoseDialogTest, HintsComeFromTheSeededStreamOverOneToTheCount)
{
    rig.deck(0);
    struct Case {
        int32_t count;
        std::set<int32_t> allowed;
    };
    // A count of 0 must still yield hint 1, and a count of 1 can yield nothing else.
    for (const Case& c : std::vector<Case>{{0, {1}}, {1, {1}}, {5, {1, 2, 3, 4, 5}}}) {
        rig.model().dict().hintNum = c.count;
        std::set<int32_t> seen;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            zokr::ZoMath::seedRandom(seed);
            auto dialog = open();
            rig.until([&] { return dialog->hint() > 0; });
            seen.insert(dialog->hint());
            zokr::ZoMath::seedRandom(seed);
            // Seeding again replays the stream, so the dialog's hint has to match the first number
            // drawn after the seed. With a count of 5, a draw of 0.5 gives 1 + int(2.5) = 3; as
            // draws stay below 1, the result does not exceed 5.
            const int32_t again = 1 + int32_t(zokr::ZoMath::random() * c.count);
            EXPECT_EQ(dialog->hint(), std::max(again, 1)) << "the same seed, the same hint";
            close();
        }
        for (const int32_t hint : seen) {
            EXPECT_TRUE(c.allowed.count(hint)) << hint;
        }
        if (c.count == 5) {
            // Twelve seeds must produce at least three of the five hints, which a fixed hint would
            // fail.
            EXPECT_GE(seen.size(), 3u);
        }
    }
}

TEST_F(LoseDialogTest, TheFollowStepStartsWhenTheLeaderGaugeEndsAndTheTapEnds)
{
    rig.deck(0);
    auto dialog = open(ResultRig::supporter());
    const int prompt = rig.until([] { return ResultRig::top() == "FollowConfirmDialog"; });
    // The caption's 380 px at 1100 px/s and 100 ms, the hint's 800 ms, the strip's canvas width at
    // 3000 px/s and 200 ms, then the leader's 1000 ms gauge; the prompt opens at once.
    EXPECT_NEAR(prompt, 345 + 100 + 800 + 379 + 200 + 1000, 100);
    EXPECT_EQ(dialog->chain().reached().back(), "follow");
    // The back key is sent while the prompt is up; the prompt is looked up afterwards and must
    // still be there for its No button to be tapped.
    Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    auto follow = Zo::getStateDesignationClass<tav::FollowConfirmDialog>();
    // Waits out the prompt's first second, during which it ignores taps.
    rig.runFor(1100);
    rig.tap(*follow->noButton());
    ASSERT_GE(rig.until([] { return ResultRig::top() != "FollowConfirmDialog"; }), 0);
    const int label = rig.until([&] { return dialog->chain().tapEnabled(); });
    EXPECT_NEAR(label, 700, 60);
    // The second press checks that the callback fires once, however often the player taps.
    rig.press();
    rig.press();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LoseDialogTest, ADeckWithoutALeaderStillGoesOn)
{
    // The one robo goes into slot 2 of the deck, leaving the leader's place empty.
    rig.own(2, 101, 10);
    rig.putInDeck(0, 2, 2);
    auto dialog = open();
    EXPECT_GE(rig.until([&] { return dialog->chain().tapEnabled(); }), 0) << "the first robo's gauge carries the step";
    close();
    for (int slot = 0; slot < 8; ++slot)
        rig.putInDeck(0, slot, 0);
    auto empty = open();
    EXPECT_GE(rig.until([&] { return empty->chain().tapEnabled(); }), 0) << "no robo at all: a gauge's time";
}

TEST_F(LoseDialogTest, TheBackKeyDoesNothing)
{
    rig.deck(0);
    auto dialog = open();
    // The key is sent once a tap would be accepted; any earlier, a count of zero would say nothing
    // about the key.
    ASSERT_GE(rig.until([&] { return dialog->chain().tapEnabled(); }), 0);
    Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    rig.frames(3);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(dialog->chain().tapLabel()->getText(), "battle.reward.please.tap");
}
