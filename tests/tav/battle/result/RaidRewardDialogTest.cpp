/*
 * Plays the raid result dialog from the gauge's drain to the tap prompt and checks the damage, the
 * stamp on a beaten boss and who is asked for help after a loss. raid() builds a raid at full HP
 * and open() pushes the dialog with the HP the battle left. The rescue dialog's name is registered
 * to a probe that records its arguments, so a test can inspect the candidates and let the chain go
 * on by calling the recorded callback itself.
 */
#include "support/ResultRig.h"

#include "tav/battle/result/RaidBossHpSprite.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/arguments/RaidRescueArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

using strelltest::ResultRig;
using tav::RaidRewardDialog;
using zokr::Zo;

namespace {

struct RaidRewardDialogTest : ::testing::Test {
    ResultRig rig;
    int callbacks = 0;
    std::vector<tav::RaidRescueArguments> rescues;

    RaidRewardDialogTest()
    {
        rig.deck(2);
        rig.addRobo(400).name = "Titan";
        // Pushing the rescue dialog by name lands here: the arguments are kept for the test and a
        // plain probe state goes on top. The factory captures the fixture, whose rescues list must
        // outlive the push.
        zokr::ZoStateFactory::registerStateTaking<tav::RaidRescueArguments>(
            RaidRewardDialog::RESCUE_DIALOG, [this](const tav::RaidRescueArguments& a) {
                rescues.push_back(a);
                return std::make_shared<strelltest::ProbeState>("rescue", rig.trace);
            });
    }
    static std::shared_ptr<tav::RaidBattleInfo> raid(bool master, bool guild = false)
    {
        auto info = std::make_shared<tav::RaidBattleInfo>();
        info->raidGroup = std::make_shared<tav::RaidGroupDef>();
        info->raidGroup->boss = std::make_shared<tav::CampaignEnemyParam>();
        // The same id as the robo added in the constructor, which is where the name "Titan" in the
        // boss's caption comes from.
        info->raidGroup->boss->roboId = 400;
        info->raidGroup->guildRaidBattle = guild;
        info->isMaster = master;
        info->master = 5005;
        info->uniqueKey = 77;
        info->level = 30;
        info->hp = 20000;
        info->maxHp = 20000;
        info->rescueMinimumHp = 1000;
        // User 9003 is already in the raid, so the rescue cases expect this friend to be left out.
        info->userList = std::vector<int32_t>{9003};
        return info;
    }
    std::shared_ptr<RaidRewardDialog> open(
        int32_t result, std::shared_ptr<tav::RaidBattleInfo> info, int32_t hp, bool defeated = false)
    {
        RaidRewardDialog::Arguments a;
        a.result = result;
        a.info = tav::RaidBattleInfoWrapper::getRaidInfoWrapper(std::move(info));
        a.currentHp = hp;
        a.rewardData = std::make_shared<tav::RewardData>();
        a.rewardData->isDefeatRaidBoss = defeated;
        a.rewardData->money = 70;
        a.callback = [this] { ++callbacks; };
        EXPECT_TRUE(tav::ZoUtil::pushDialog(RaidRewardDialog::CLASS_NAME, a));
        return std::dynamic_pointer_cast<RaidRewardDialog>(Zo::state());
    }
    static std::shared_ptr<tav::UserProfileData> friendOf(int32_t uid, int32_t state = 3)
    {
        auto profile = ResultRig::supporter(state);
        profile->encodedUid = uid;
        return profile;
    }
};

} // namespace

TEST_F(RaidRewardDialogTest, TheServersVerdictEmptiesTheGaugeButKeepsTheDamage)
{
    // The battle left 5000 HP, yet the reward data says the boss was defeated. The damage stays
    // 20000 - 5000 = 15000, while the HP the gauge drains to becomes 0.
    auto dialog = open(1, raid(true), 5000, true);
    EXPECT_EQ(dialog->damageValue(), 15000);
    EXPECT_EQ(dialog->currentHp(), 0);
    EXPECT_EQ(dialog->hpGauge()->shownNumber(), "20,000");
    EXPECT_EQ(dialog->shown("bossName"), "Titan Lv30");
    const int broken = rig.until([&] { return dialog->breakStamp() != nullptr; });
    // 500 ms before the drain, 1000 ms of drain, 400 ms before the stamp.
    EXPECT_NEAR(broken, 1900, 60);
    EXPECT_EQ(dialog->hpGauge()->shownNumber(), "0");
    ASSERT_GE(rig.until([&] { return dialog->shown("damage").has_value(); }), 0);
    EXPECT_EQ(dialog->shown("damage"), "15,000");
    ASSERT_GE(rig.until([&] { return dialog->chain().tapEnabled(); }), 0);
    EXPECT_TRUE(rescues.empty()) << "a won raid asks nobody";
    rig.press();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(RaidRewardDialogTest, ALosingOwnerAsksTheFriendsNotYetInTheRaid)
{
    // 9003 is already in the raid and drops out. 9001 and 9002 remain in the order they were
    // added, so the differing follow state of 9002 does not exclude it.
    tav::UserDataWrapper::wrapper.addFriend(friendOf(9001));
    tav::UserDataWrapper::wrapper.addFriend(friendOf(9003));
    tav::UserDataWrapper::wrapper.addFriend(friendOf(9002, 1));
    auto dialog = open(0, raid(true), 6000);
    EXPECT_EQ(dialog->currentHp(), 6000);
    ASSERT_GE(rig.until([&] { return !rescues.empty(); }), 0);
    ASSERT_EQ(rescues[0].candidates.size(), 2u);
    EXPECT_EQ(rescues[0].candidates[0]->encodedUid, 9001);
    EXPECT_EQ(rescues[0].candidates[1]->encodedUid, 9002);
    EXPECT_EQ(rescues[0].raidKey, 77);
    EXPECT_FALSE(rescues[0].isGuildRaid);
    EXPECT_FALSE(dialog->chain().tapEnabled());
    // The probe is taken off first, so that the reward dialog is the top state again when the
    // callback resumes its chain. Until then the chain waits and no tap is taken.
    Zo::popState();
    rescues[0].callback();
    ASSERT_GE(rig.until([&] { return dialog->chain().tapEnabled(); }), 0);
}

TEST_F(RaidRewardDialogTest, NoRescueAtTheMinimumOrWhenEveryoneIsIn)
{
    tav::UserDataWrapper::wrapper.addFriend(friendOf(9003));
    // The order matters because friends stay in the shared wrapper from one pass to the next. With
    // 6000 HP the only friend is 9003, who is already in. With 1000 HP 9001 could be asked, but
    // the HP equals rescueMinimumHp, and a rescue needs more than that.
    for (const auto& [hp, uid] : std::vector<std::pair<int32_t, int32_t>>{{6000, 9003}, {1000, 9001}}) {
        tav::UserDataWrapper::wrapper.addFriend(friendOf(uid));
        auto dialog = open(0, raid(true), hp);
        ASSERT_GE(rig.until([&] { return dialog->chain().tapEnabled(); }), 0);
        Zo::popState();
        rig.frame();
    }
    EXPECT_TRUE(rescues.empty());
}

TEST_F(RaidRewardDialogTest, ARescuerWithoutAMutualOwnerSendsNoMailButCountsTheRescue)
{
    // The uid matches the master set by raid(), so the dialog finds the raid's owner among the
    // friends. With this state the chain must still reach its tap, and the stored rescue count
    // goes from 4 to 5.
    auto owner = friendOf(5005, 1);
    owner->rescuedNum = 4;
    tav::UserDataWrapper::wrapper.addFriend(owner);
    auto dialog = open(0, raid(false), 6000);
    ASSERT_GE(rig.until([&] { return dialog->chain().tapEnabled(); }), 0);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getFriendUserProfileData(5005)->rescuedNum, 5);
}
