/*
 * Covers a dialog that offers to follow another user or to send a greeting. The choice of texts
 * and buttons is a plain mapping from follow state, full follow list and greeting mode, so it is
 * tested as a table without opening anything. The other tests push the dialog onto the state
 * stack, tap or type, and read the answers collected in choices. Where a greeting is wanted,
 * greetings(true) and the stored message come before open(), which builds on them.
 */
#include "support/ResultRig.h"

#include "tav/battle/result/FollowConfirmDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"

#include "platform/app/scripted/ScriptedTextInput.h"

#include <gtest/gtest.h>

using strelltest::ResultRig;
using tav::FollowConfirmDialog;
using Buttons = FollowConfirmDialog::Buttons;
using zokr::Zo;

namespace {

struct FollowConfirmDialogTest : ::testing::Test {
    ResultRig rig;
    // Keeps the answers in order, so a comparison with a one-element vector also proves that there
    // was a single answer.
    std::vector<int> choices;

    void greetings(bool on)
    {
        auto& flags = rig.model().rule().ruleFlags;
        if (!flags)
            flags = std::vector<uint8_t>{};
        // Resets to four zeros each time, so no flag survives from an earlier call; the list may
        // have been absent altogether and is created above. The flag's index has to stay below 4.
        flags->assign(4, 0);
        (*flags)[FollowConfirmDialog::RULEFLAG_PRESENT_FOLLOW_MUTUAL] = on ? 1 : 0;
    }
    std::shared_ptr<FollowConfirmDialog> open(int32_t state, bool max = false)
    {
        FollowConfirmDialog::Arguments a;
        a.profile = ResultRig::supporter(state);
        a.isMaxFollowNum = max;
        a.callback = [this](int choice) { choices.push_back(choice); };
        EXPECT_TRUE(tav::ZoUtil::pushDialog(FollowConfirmDialog::CLASS_NAME, a));
        return std::dynamic_pointer_cast<FollowConfirmDialog>(Zo::state());
    }
};

} // namespace

TEST_F(FollowConfirmDialogTest, ThePromptAsksByFollowState)
{
    struct Case {
        int32_t state;
        bool max, greeting;
        std::string title, desc;
        Buttons buttons;
    };
    const std::string none = "friend.random.follow.none.title";
    // State 7 behaves like 0, so unknown states fall back to "not followed". For 0 and 2 a full
    // list switches to the .max text and leaves just the Check button. For 1 and 3 the greeting
    // flag decides: with it, state 1 gives the transmit text and SendNo; without it, Check. The
    // row with state 7 shows that greeting has no effect outside those two.
    const std::vector<Case> cases{
        {0, false, false, none, "friend.random.follow.none.desc", Buttons::YesNo},
        {0, true, false, none, "friend.random.follow.none.desc.max", Buttons::Check},
        {7, false, true, none, "friend.random.follow.none.desc", Buttons::YesNo},
        {1, true, false, none, "friend.random.follow.follow.desc", Buttons::Check},
        {1, false, true, none, "friend.random.follow.mutual.transmit.desc", Buttons::SendNo},
        {2, false, true, "friend.random.follow.follower.title", "friend.random.follow.follower.desc", Buttons::YesNo},
        {2, true, false, "friend.random.follow.follower.title", "friend.random.follow.follower.desc.max",
            Buttons::Check},
        {3, true, false, none, "friend.random.follow.mutual.desc", Buttons::Check},
        {3, false, true, none, "friend.random.follow.mutual.transmit.desc", Buttons::SendNo},
    };
    for (const Case& c : cases) {
        const auto prompt = FollowConfirmDialog::promptOf(c.state, c.max, c.greeting);
        EXPECT_EQ(prompt.titleKey, c.title) << c.state << c.max << c.greeting;
        EXPECT_EQ(prompt.descKey, c.desc) << c.state << c.max << c.greeting;
        EXPECT_EQ(prompt.buttons, c.buttons) << c.state << c.max << c.greeting;
    }
    greetings(true);
    // Greeting mode needs both the rule flag and a fitting state: with the flag on, 3 qualifies
    // and 2 does not; with it off, 1 fails as well.
    EXPECT_TRUE(FollowConfirmDialog::greetingModeOf(3));
    EXPECT_FALSE(FollowConfirmDialog::greetingModeOf(2));
    greetings(false);
    EXPECT_FALSE(FollowConfirmDialog::greetingModeOf(1));
}

TEST_F(FollowConfirmDialogTest, TapsInTheFirstSecondDoNothingThenYesFollows)
{
    auto dialog = open(0);
    rig.runFor(200);
    // This tap comes about 200 ms after opening, inside the first second. The next one follows at
    // least 200 + 300 + 600 = 1100 ms after opening, when taps count.
    rig.tap(*dialog->confirmButton());
    rig.runFor(300);
    EXPECT_TRUE(choices.empty());
    rig.runFor(600);
    rig.tap(*dialog->confirmButton());
    rig.runFor(300);
    // Exactly one answer, 0 for yes: the early tap was dropped, not saved up for later.
    EXPECT_EQ(choices, std::vector<int>{0});
    EXPECT_NE(Zo::state(), dialog) << "it closed itself before answering";
}

TEST_F(FollowConfirmDialogTest, TheConfirmingButtonStandsLeftOnAndroidOnly)
{
    // The platform is a global that other tests share, so it is put back at the end. It is set
    // before open(), since the button order is checked on a freshly built dialog.
    const int32_t saved = Zo::platform;
    for (const int32_t platform : {Zo::PLATFORM_ANDROID, Zo::PLATFORM_IOS}) {
        Zo::platform = platform;
        auto dialog = open(0);
        EXPECT_EQ(dialog->confirmButton()->x < dialog->noButton()->x, platform == Zo::PLATFORM_ANDROID);
        Zo::popState();
        rig.frame();
    }
    Zo::platform = saved;
}

TEST_F(FollowConfirmDialogTest, AGreetingOfTwoToFifteenUnitsTypedIntoTheFieldCanBeSent)
{
    greetings(true);
    // Stored before the dialog opens, because the field takes its starting text from here.
    tav::DataStorage::getLocalData()->setTransmitMessage("Thanks!");
    auto dialog = open(3);
    ASSERT_TRUE(dialog->greetingMode());
    ASSERT_TRUE(dialog->greetingField());
    EXPECT_EQ(dialog->greetingField()->text(), "Thanks!") << "prefilled with the last greeting";
    EXPECT_TRUE(dialog->confirmButton()->mouseAccessible()) << "the prefilled text is not checked";
    // The field must already have the keyboard without being tapped; otherwise the typing below
    // would not reach it.
    ASSERT_EQ(rig.keyboard->target(), dialog->greetingField()->field());
    const auto& options = dialog->greetingField()->field()->options();
    EXPECT_EQ(options.maxChars, 15);
    EXPECT_EQ(options.returnLabel, "done");
    EXPECT_TRUE(options.bold);

    // Each case is typed into an emptied field.
    const struct {
        std::string typed;
        std::string kept;
        bool sendable;
    } cases[] = {
        {"", "", false},
        {"a", "a", false},
        {"ab", "ab", true},
        {"123456789012345", "123456789012345", true},
        {"1234567890123456789", "123456789012345", true},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", true},
    };
    // The cases walk the limits: one unit is too short, two are enough, fifteen are kept whole,
    // and nineteen are cut to the first fifteen and can still be sent. The last is a single emoji:
    // four bytes in UTF-8 but two UTF-16 units, which is how one visible character meets the
    // minimum of two.
    for (const auto& c : cases) {
        // Forty is more than the field's 15 units, so whatever the previous case left is gone.
        rig.keyboard->backspace(40);
        rig.keyboard->type(c.typed);
        // The button is read after a frame has passed since the typing.
        rig.frame();
        EXPECT_EQ(dialog->greetingText(), c.kept) << c.typed;
        EXPECT_EQ(dialog->confirmButton()->mouseAccessible(), c.sendable) << c.typed;
    }
}
