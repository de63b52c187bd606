// The rescue request's list and counter: candidates latest player first, the player's own row
// without a box, the counter over the rule's cap turning red and disabling run until a box is
// unticked, and the ticked players named in row order.
#include "support/ShowRig.h"

#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/friends/map/FriendListItem.h"
#include "tav/lobby/RaidBattleRescueDialog.h"
#include "tav/ui/CheckBox.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

namespace {

// The player's uid differs from those of the other candidates, so exactly one row is his own.
constexpr int32_t OWN = 99;

std::shared_ptr<tav::UserProfileData> candidate(int32_t uid, double lastPlayTime)
{
    auto profile = std::make_shared<tav::UserProfileData>();
    profile->encodedUid = uid;
    profile->playerName = "P" + std::to_string(uid);
    profile->lastPlayTime = lastPlayTime;
    return profile;
}

} // namespace

TEST(RaidRescueDialog, RowsGoLatestFirstAndTicksBeyondTheCapDisableRunUntilOneIsUnticked)
{
    strelltest::ShowRig rig;
    // The uid is set before the dialog is built, so that the dialog can recognise the player among
    // the candidates.
    rig.login().encodedUid = OWN;
    if (!rig.settings().rule)
        rig.settings().rule = std::make_shared<tav::RuleDef>();
    // With a cap of 1, two ticks are already enough to go over it.
    rig.settings().rule->maxRescueNumForRaidBattle = 1;
    rig.startScreen();
    auto dialog = std::make_shared<tav::RaidBattleRescueDialog>(tav::RaidRescueArguments{
        7, {candidate(11, 100), candidate(12, 300), candidate(OWN, 50), candidate(13, 200)}, [] {}, false});
    ASSERT_TRUE(dialog->isLoaded());
    zokr::Zo::pushState(dialog);
    rig.runFor(1000);

    const auto& rows = dialog->listGroup()->rows();
    std::vector<int32_t> order;
    for (const auto& row : rows)
        order.push_back(row->getUserProfileData()->encodedUid);
    // The last play times 300, 200, 100 and 50 set this order, though the candidates were passed
    // in as 11, 12, 99, 13. The row indices used below rely on it.
    EXPECT_EQ(order, (std::vector<int32_t>{12, 13, 11, OWN}));
    // The plate stands under the last-login line of the row's top right, inside the row.
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(rows[i]->tickPanel());
        EXPECT_GE(rows[i]->tickPanel()->y, tav::FriendListItem::LOGIN_Y + tav::FriendListItem::LOGIN_HEIGHT) << i;
        EXPECT_LE(rows[i]->tickPanel()->y + rows[i]->tickPanel()->height, tav::FriendListItem::ITEM_HEIGHT) << i;
    }
    EXPECT_FALSE(rows[3]->tickBox()) << "the player's own row has no box";
    EXPECT_FALSE(rows[3]->isChecked());
    EXPECT_EQ(dialog->counterText(), "0/1");
    EXPECT_TRUE(dialog->runEnabled()) << "a request may name nobody";

    // One tap and the whole state expected after it.
    struct Step {
        size_t row;
        std::string counter;
        bool runEnabled;
        std::vector<int32_t> named;
    };
    // The steps build on each other, because a tap toggles the box and nothing is reset between
    // them. Row 0 is player 12 and row 1 player 13. The second tap gives two ticks against a cap
    // of 1, so run is disabled, yet both stay ticked and named. The third tap hits row 0 again and
    // unticks it, which leaves 13 and enables run.
    const Step steps[] = {
        {0, "1/1", true, {12}},
        {1, "2/1", false, {12, 13}},
        {0, "1/1", true, {13}},
    };
    for (const Step& step : steps) {
        rig.tap(*rows[step.row]->tickBox());
        rig.runFor(200);
        EXPECT_EQ(dialog->counterText(), step.counter);
        EXPECT_EQ(dialog->runEnabled(), step.runEnabled) << step.counter;
        EXPECT_EQ(dialog->counterColor(), step.runEnabled ? tav::RaidBattleRescueDialog::COUNT_COLOR
                                                          : tav::RaidBattleRescueDialog::OVER_COLOR)
            << step.counter;
        // The button itself is checked besides the dialog's flag, so that it really stops taking
        // presses.
        EXPECT_EQ(dialog->runButton()->mouseAccessible(), step.runEnabled) << step.counter;
        EXPECT_EQ(dialog->listGroup()->getCheckUser(), step.named) << step.counter;
    }
}
