#include "support/NetHarness.h"
#include "support/ResultRig.h"

#include "tav/battle/result/FollowConfirmDialog.h"
#include "tav/battle/result/LoseDialog.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"

#include "platform/app/scripted/ScriptedTextInput.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::ResultRig;
using tav::FollowConfirmDialog;
using tav::ServletConstants;
using zokr::Zo;

namespace {

// The supporter's name contains %1 on purpose of the message check: it is put into a text that has
// its own %1 and must come out unchanged, not be filled in a second time.
const json SCENARIO = {
    {"supporter", {{"encodedUid", 7007}, {"playerName", "Ally %1"}, {"followState", 2}, {"leaderRoboId", 100}}},
    {"badWords", {"darn"}},
    // The raid owner a rescuer thanks: mail goes only between mutual followers.
    {"friends", {{{"encodedUid", 5005}, {"playerName", "Owner"}, {"followState", 3}}}},
};

struct SupporterFollowNetTest : ::testing::Test {
    ResultRig rig;
    strelltest::NetHarness net{SCENARIO};
    int callbacks = 0;

    SupporterFollowNetTest()
    {
        rig.deck(0);
        rig.text("friend.follow.supported.message.success", "Now following %1");
        rig.text("friend.follow.supported.message.already", "Already");
        rig.text("friend.message.badword", "Refused");
        net.login();
    }
    // Frames with the connection pumped between them.
    bool until(const std::function<bool()>& done, int limitMs = 20000)
    {
        // The condition is tested before the first frame, so one that already holds costs no time.
        // Use this and not rig.until when an answer from the server is awaited, as the rig's
        // frames alone do not pump the connection here.
        for (int t = 0; t <= limitMs; t += 16) {
            if (done())
                return true;
            rig.frame();
            net.settle(2);
        }
        return false;
    }
    std::vector<json> packets(int32_t type)
    {
        std::vector<json> out;
        // Requests without a packet are skipped by the contains test, which has to come first:
        // operator[] on a const json must not be used with a missing key. The order of sending is
        // kept.
        for (const json& request : net.standin().requests("main"))
            if (request.contains("packet") && request["packet"]["type"] == type)
                out.push_back(request["packet"]);
        return out;
    }
    std::shared_ptr<tav::LoseDialog> lose(std::shared_ptr<tav::UserProfileData> supporter)
    {
        tav::LoseDialog::Arguments a;
        a.supportedUserProfileData = std::move(supporter);
        a.callback = [this] { ++callbacks; };
        EXPECT_TRUE(tav::ZoUtil::pushDialog(tav::LoseDialog::CLASS_NAME, a));
        return std::dynamic_pointer_cast<tav::LoseDialog>(Zo::state());
    }
    // Returns the prompt after a further 1100 ms, the same wait that the reward dialog test gives
    // it before tapping. If no prompt comes up, the expectation fails and the result is null.
    std::shared_ptr<FollowConfirmDialog> prompt()
    {
        EXPECT_TRUE(until([] { return Zo::getStateDesignationClass<FollowConfirmDialog>() != nullptr; }));
        auto dialog = Zo::getStateDesignationClass<FollowConfirmDialog>();
        rig.runFor(1100);
        return dialog;
    }
};

} // namespace

TEST_F(SupporterFollowNetTest, AFollowBackBecomesAMutualFriendOnceAndTheMessageSaysSo)
{
    // State 2 is a supporter who follows the player, so following back makes the friendship
    // mutual.
    auto dialog = lose(ResultRig::supporter(2));
    rig.tap(*prompt()->confirmButton());
    ASSERT_TRUE(until([] { return ResultRig::top() == "MessageDialog"; }));
    auto message = Zo::getStateDesignationClass<tav::MessageDialog>();
    EXPECT_EQ(message->message(), "Now following Ally %1");
    // One tap, one packet: a repeated request would show here.
    ASSERT_EQ(packets(ServletConstants::PACKET_SUPPORTED_PLAYER_FOLLOW).size(), 1u);
    const auto friends = tav::UserDataWrapper::wrapper.getFriendList();
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->size(), 1u);
    EXPECT_EQ((*friends)[0]->followState, tav::UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL);
    // The server has answered, yet the chain stays on its follow step until the message is closed.
    EXPECT_FALSE(dialog->chain().tapEnabled()) << "the step waits for the message";
    rig.tap(*message->okButton());
    ASSERT_TRUE(until([&] { return dialog->chain().tapEnabled(); }));

    // The server knows it is followed already: the list keeps its one entry.
    Zo::popState();
    rig.frame();
    // State 0 makes the client believe there is no tie, while the server still knows the follow
    // from the first half. The answer is then the other message.
    lose(ResultRig::supporter(0));
    rig.tap(*prompt()->confirmButton());
    ASSERT_TRUE(until([] { return ResultRig::top() == "MessageDialog"; }));
    EXPECT_EQ(Zo::getStateDesignationClass<tav::MessageDialog>()->message(), "Already");
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getFriendList()->size(), 1u);
}

TEST_F(SupporterFollowNetTest, AGreetingWithARefusedWordKeepsThePromptOpen)
{
    // With the third rule flag set and a supporter in state 3, the prompt asks for a greeting
    // instead of a follow.
    rig.model().rule().ruleFlags = std::vector<uint8_t>{0, 0, 1};
    lose(ResultRig::supporter(3));
    auto dialog = prompt();
    ASSERT_TRUE(dialog->greetingMode());
    // Clears the text the field opens with, up to 40 characters, so that only the typed words are
    // sent.
    rig.keyboard->backspace(40);
    rig.keyboard->type("you darn bot");
    rig.tap(*dialog->confirmButton());
    ASSERT_TRUE(until([&] { return !dialog->errorLine().empty(); }));
    EXPECT_EQ(dialog->errorLine(), "Refused");
    EXPECT_TRUE(dialog->greetingField()->field()->visible()) << "back for another try";
    EXPECT_EQ(Zo::state(), dialog);
    // A refused greeting must not be stored; the local message changes only with the accepted one
    // below.
    const std::string stored = tav::DataStorage::getLocalData()->getTransmitMessage();
    EXPECT_NE(stored, "you darn bot");

    rig.keyboard->backspace(40);
    rig.keyboard->type("hello there");
    rig.tap(*dialog->confirmButton());
    // Acceptance shows in the prompt leaving the top.
    ASSERT_TRUE(until([&] { return Zo::state() != dialog; }));
    EXPECT_EQ(tav::DataStorage::getLocalData()->getTransmitMessage(), "hello there");
    const auto sent = packets(ServletConstants::PACKET_PRESENT_SUPPORTED_PLAYER);
    // Both attempts reached the server, so the word was refused there and not on the client. Index
    // 1 is the accepted one.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["obj0"], "hello there");
    EXPECT_TRUE(sent[1]["obj1"].is_string());
    EXPECT_TRUE(packets(ServletConstants::PACKET_SUPPORTED_PLAYER_FOLLOW).empty()) << "a greeting is no follow";
}

TEST_F(SupporterFollowNetTest, ARescuerThanksAMutualOwnerByMail)
{
    rig.text("raid.gratitude.message", "Thanks!");
    // The owner has to be a mutual friend on both sides: state 3 here for the client, and the same
    // id and state under friends in the scenario for the server.
    auto owner = ResultRig::supporter(3);
    owner->encodedUid = 5005;
    owner->playerName = "Owner";
    tav::UserDataWrapper::wrapper.addFriend(owner);
    auto info = std::make_shared<tav::RaidBattleInfo>();
    info->raidGroup = std::make_shared<tav::RaidGroupDef>();
    info->raidGroup->boss = std::make_shared<tav::CampaignEnemyParam>();
    // The raid belongs to 5005 and not to the player, which makes the player a rescuer.
    info->master = 5005;
    info->hp = 100;
    info->maxHp = 100;
    tav::RaidRewardDialog::Arguments a;
    a.info = tav::RaidBattleInfoWrapper::getRaidInfoWrapper(info);
    a.currentHp = 40;
    a.rewardData = std::make_shared<tav::RewardData>();
    a.callback = [this] { ++callbacks; };
    // The size is compared with an earlier reading, so mails already in local storage do not
    // matter.
    const size_t before = tav::DataStorage::getLocalData()->sentMailList.size();
    ASSERT_TRUE(tav::ZoUtil::pushDialog(tav::RaidRewardDialog::CLASS_NAME, a));
    auto dialog = std::dynamic_pointer_cast<tav::RaidRewardDialog>(Zo::state());
    // Nothing is tapped on the way: the mail goes out by itself before the tap is enabled.
    ASSERT_TRUE(until([&] { return dialog->chain().tapEnabled(); }));
    const auto mails = packets(ServletConstants::PACKET_SEND_MSG);
    ASSERT_EQ(mails.size(), 1u);
    // The first number is the owner's id, taken from the raid's master.
    EXPECT_EQ(mails[0]["ints"], json({5005, 0}));
    EXPECT_EQ(mails[0]["obj0"], "Thanks!");
    EXPECT_EQ(tav::DataStorage::getLocalData()->sentMailList.size(), before + 1);
    // The thanks are also counted on the local friend entry, which is why addFriend has to come
    // before the dialog.
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getFriendUserProfileData(5005)->rescuedNum, 1);
}
