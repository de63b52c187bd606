// The friends menu against the stand-in, by pointer from the world map as a player reaches it: the
// search by key and by name (typed through the platform's text input, non-ASCII too), follows and
// an unfollow on the rows, a follow beyond the player's limit, one follow batch with the net change
// sent as the list closes, a follow the server refuses taken back, the follower list, and the map's
// markers showing the followed players on their zones.
#include "support/WorldRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/FollowRejectDialog.h"
#include "tav/friends/FriendDialog.h"
#include "tav/friends/FriendListDialog.h"
#include "tav/friends/FriendMenuButton.h"
#include "tav/friends/FriendSearchPanel.h"
#include "tav/friends/FriendsRegistry.h"
#include "tav/friends/UserSearchInputDialog.h"
#include "tav/friends/map/FriendListGroup.h"
#include "tav/friends/map/WorldFriendIconButton.h"
#include "tav/mail/MailRegistry.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PictureButton.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::WorldRig;
using tav::FriendListDialog;
using tav::FriendSearchPanel;
using tav::ServletConstants;
using tav::UserDataWrapper;
using tav::WorldGameState;

namespace {

template <class S> std::shared_ptr<S> top() { return std::dynamic_pointer_cast<S>(zokr::Zo::states().back()); }

struct Friends {
    Friends()
        : rig(json{{"version", WorldRig::INSTALLED_VERSION},
                   {"player", {{"mainZoneClearFlags", {1, 1, 1}}, {"maxFollowNum", 4}}},
                   {"friends",
                    {{{"encodedUid", 2001}, {"playerName", "Rin"}, {"numClearedMainZones", 1}, {"followState", 3},
                      {"leaderRoboId", 100}}}},
                   {"people", {{{"encodedUid", 3050}, {"playerName", "Brimm"}, {"numFollowers", 2}, {"numClearedMainZones", 3},
                                {"serverFollowers", 30}}}}})
    {
        rig.useSampleGame();
        rig.loginPlayer();
        rig.prepareWorld();
        tav::FriendsRegistry::registerStates();
        tav::MailRegistry::registerStates();
        world = rig.showWorld();
        rig.frameUntil([&] { return zokr::Zo::state() == world && !tav::HttpConnector::main().isResponseWaiting(); });
        rig.runFor(500);
    }
    // Waits until that screen is on top, loaded and no request is under way.
    template <class S> std::shared_ptr<S> waitFor() { return rig.waitForTop<S>(); }
    std::shared_ptr<FriendListDialog> listShown()
    {
        auto list = waitFor<FriendListDialog>();
        if (!rig.frameUntil([&] { return list->rowsDrawn() && rig.loadingDialogs() == 0; }))
            throw std::runtime_error("the rows were not drawn");
        return list;
    }
    // A search through the panel and the input dialog, typed as a player types it.
    std::shared_ptr<FriendListDialog> search(int32_t selection, const std::string& text)
    {
        auto list = top<FriendListDialog>();
        rig.tap(*list->searchPanel()->button(selection));
        auto input = waitFor<tav::UserSearchInputDialog>();
        EXPECT_FALSE(input->okButton()->mouseAccessible()) << "nothing typed, nothing to search";
        rig.keyboard->type(text);
        rig.frames(2);
        EXPECT_EQ(input->field()->text(), text);
        rig.tap(*input->okButton());
        return listShown();
    }
    std::shared_ptr<tav::FriendListItem> rowOf(const FriendListDialog& list, int32_t uid)
    {
        for (const auto& row : list.list()->rows())
            if (row->getUserProfileData()->encodedUid == uid)
                return row;
        return nullptr;
    }
    void follow(const std::shared_ptr<tav::FriendListItem>& row)
    {
        rig.tap(*row->followButton());
        ASSERT_TRUE(rig.waitForMessage());
        EXPECT_EQ(rig.openMessage()->kind(), tav::MessageDialog::TYPE_MESSAGE_CONFIRM);
        rig.answerMessage(0);
    }
    WorldRig rig;
    std::shared_ptr<WorldGameState> world;
};

} // namespace

TEST(FriendsE2E, SearchFollowUnfollowAndOneBatchWithTheNetChangeThenMarkersOnTheirZones)
{
    Friends f;
    auto& rig = f.rig;
    rig.tap(*f.world->featureButton(WorldGameState::FRIENDS));
    auto menu = f.waitFor<tav::FriendDialog>();
    EXPECT_EQ(menu->shownFriendKey(), UserDataWrapper::toFriendKey(UserDataWrapper::data->encodedUid));
    EXPECT_EQ(menu->followEntry()->caption(), "1 / 4");

    rig.tap(*menu->searchEntry());
    auto list = f.listShown();
    EXPECT_EQ(list->kind(), FriendListDialog::TYPE_SEARCH);
    EXPECT_FALSE(list->list()->rows().empty()) << "recommended players first";
    EXPECT_GT(list->lastPage(), 0);

    // By key: one player, followed.
    list = f.search(FriendSearchPanel::SELECT_UID, "3006");
    ASSERT_EQ(list->list()->rows().size(), 1u);
    const auto fuuka = list->list()->rows()[0];
    EXPECT_EQ(fuuka->getUserProfileData()->playerName, "フウカ") << "a player of the Japanese player's world";
    f.follow(fuuka);
    EXPECT_EQ(fuuka->getUserProfileData()->followState, 3) << "she follows the player: now mutual";
    EXPECT_EQ(menu->followEntry()->caption(), "2 / 4") << "the menu's count follows at once";

    // By a name in another script: followed, then unfollowed on the same row.
    list = f.search(FriendSearchPanel::SELECT_NAME, "ミナ");
    ASSERT_EQ(list->list()->rows().size(), 1u);
    const auto mina = list->list()->rows()[0];
    f.follow(mina);
    rig.tap(*mina->followingButton());
    auto question = f.waitFor<tav::FollowRejectDialog>();
    EXPECT_EQ(question->row()->getUserProfileData()->encodedUid, 3027);
    rig.tap(*question->runButton());
    f.waitFor<FriendListDialog>();
    EXPECT_EQ(mina->getUserProfileData()->followState, 0);
    EXPECT_TRUE(mina->followButton()->visible);

    // A name nobody has.
    auto panel = list->searchPanel();
    rig.tap(*panel->button(FriendSearchPanel::SELECT_NAME));
    auto input = f.waitFor<tav::UserSearchInputDialog>();
    rig.keyboard->type("Nobody");
    rig.frames(2);
    rig.tap(*input->okButton());
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("friend.search.nolist"));
    rig.answerMessage(0);
    EXPECT_TRUE(list->list()->rows().empty());

    // Brimm, whom the server will refuse, and a recommended player fill the list of four.
    list = f.search(FriendSearchPanel::SELECT_NAME, "brimm");
    f.follow(list->list()->rows().at(0));
    rig.tap(*panel->button(FriendSearchPanel::SELECT_RECOMMEND));
    list = f.listShown();
    std::vector<std::shared_ptr<tav::FriendListItem>> open;
    for (const auto& row : list->list()->rows())
        if (row->followButton() && row->followButton()->visible)
            open.push_back(row);
    ASSERT_GE(open.size(), 2u);
    const int32_t recommended = open[0]->getUserProfileData()->encodedUid;
    f.follow(open[0]);
    EXPECT_EQ(UserDataWrapper::wrapper.getFriendNum(), 4);
    // One more is beyond the player's limit: taken back at once, and told.
    rig.tap(*open[1]->followButton());
    rig.answerMessage(0);
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("friend.follow.overlimit"));
    rig.answerMessage(0);
    EXPECT_TRUE(open[1]->followButton()->visible);
    EXPECT_TRUE(rig.packets(ServletConstants::PACKET_CHENGESTATE_FOLLOW).empty()) << "nothing is sent while the list is open";

    // Closing sends the net change once; the server refuses Brimm, who is taken back and reported.
    rig.tap(*list->closeButton());
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_NE(rig.openMessage()->message().find("Brimm"), std::string::npos) << rig.openMessage()->message();
    rig.answerMessage(0);
    const auto sent = rig.packets(ServletConstants::PACKET_CHENGESTATE_FOLLOW);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["obj0"], "3006,3050," + std::to_string(recommended));
    EXPECT_TRUE(sent[0]["obj1"].is_null());
    EXPECT_EQ(UserDataWrapper::wrapper.getFriendUserProfileData(3050), nullptr);
    EXPECT_NE(UserDataWrapper::wrapper.getFriendUserProfileData(3006), nullptr);
    menu = f.waitFor<tav::FriendDialog>();
    EXPECT_EQ(menu->followEntry()->caption(), "3 / 4");

    // The follower list comes from the server, every follower shown.
    rig.tap(*menu->followerEntry());
    list = f.listShown();
    EXPECT_EQ(list->kind(), FriendListDialog::TYPE_FOLLOWER);
    EXPECT_EQ(list->list()->rows().size(), size_t(UserDataWrapper::wrapper.getFollowerNum()));
    EXPECT_GT(list->list()->rows().size(), 0u);
    rig.tap(*list->closeButton());
    menu = f.waitFor<tav::FriendDialog>();
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_CHENGESTATE_FOLLOW).size(), 1u) << "no change, no request";
    rig.tap(*menu->closeButton());
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == f.world; }));

    // The player followed by key (five zones cleared) stands on zone 5's marker.
    const auto marker = f.world->friendMarker(5);
    ASSERT_NE(marker, nullptr);
    bool onMarker = false;
    for (const auto& p : marker->getStageProfileData())
        onMarker = onMarker || p->encodedUid == 3006;
    EXPECT_TRUE(onMarker);
}
