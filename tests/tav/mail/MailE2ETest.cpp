// Mail against the stand-in, by pointer from the world map: two mails from a mutual friend fetched,
// kept and acknowledged, the conversation read, one answered; a guild invitation sent from a row;
// and a client killed between keeping the mails and telling the server, which shows each mail once
// after the restart.
#include "support/WorldRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/FriendDialog.h"
#include "tav/friends/FriendListDialog.h"
#include "tav/friends/FriendMenuButton.h"
#include "tav/friends/FriendsRegistry.h"
#include "tav/friends/map/FriendListGroup.h"
#include "tav/mail/MailRegistry.h"
#include "tav/mail/MessageHistoryDialog.h"
#include "tav/mail/MessageInputPopupDialog.h"
#include "tav/mail/MessageListDialog.h"
#include "tav/mail/MessageListGroup.h"
#include "tav/mail/MessageListItem.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/TextButton.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::WorldRig;
using tav::ServletConstants;
using tav::UserDataWrapper;
using tav::WorldGameState;

namespace {

// The dynamic cast yields null while a state of another type is on top, so callers can poll this
// until the wanted dialog arrives. back() needs a non-empty state stack.
template <class S> std::shared_ptr<S> top() { return std::dynamic_pointer_cast<S>(zokr::Zo::states().back()); }

// Builds the server's starting state. Rin's two mails come from one sender, so they must fold into
// one row, and Kai's guildID of -1 beside the player's guild 5 is what makes the invitation button
// appear later.
json scenario(json extra = json::object())
{
    json s = {{"version", WorldRig::INSTALLED_VERSION},
              {"player", {{"mainZoneClearFlags", {1, 1, 1}}, {"guildID", 5}, {"guildPosition", 0}}},
              {"friends",
               {{{"encodedUid", 2001}, {"playerName", "Rin"}, {"numClearedMainZones", 1}, {"followState", 3}},
                {{"encodedUid", 2002}, {"playerName", "Kai"}, {"numClearedMainZones", 2}, {"followState", 3}, {"guildID", -1}}}},
              {"mails",
               {{{"sender", 2001}, {"message", "Hi! Want to raid tonight?"}, {"hoursAgo", 30}},
                {{"sender", 2001}, {"message", "<b>Bring</b> your best deck\n\u0007;)"}, {"hoursAgo", 2}}}}};
    // update() replaces top-level keys whole. Passing "packets" adds to the scenario, but passing
    // "player" would drop the zone flags and the guild set above.
    s.update(extra);
    return s;
}

// The dialogs' states are registered before the world is shown, and the constructor returns once
// the map is on top with no answer outstanding. Tests can therefore tap straight away.
struct Mail {
    explicit Mail(const json& s)
        : rig(s)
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
    // Waits for S on top with no loading dialog and no answer pending, then lets another 400 pass
    // before handing it over. It throws instead of asserting, because a fatal gtest assertion
    // cannot be used in a function that returns a value.
    template <class S> std::shared_ptr<S> waitFor()
    {
        // Filled by the predicate through its reference capture, so the dialog returned is the one
        // seen on the last, successful poll.
        std::shared_ptr<S> found;
        if (!rig.frameUntil([&] {
                found = top<S>();
                return found && rig.loadingDialogs() == 0 && !tav::HttpConnector::main().isResponseWaiting();
            }))
            throw std::runtime_error("not on top: " + rig.topName()
                                     + (rig.openMessage() ? " saying " + rig.openMessage()->message() : ""));
        rig.runFor(400);
        return found;
    }
    // Goes from the map through the friend menu to the mail box. The dialog being on top does not
    // yet mean its rows exist, hence the second wait for rowsDrawn().
    std::shared_ptr<tav::MessageListDialog> openMailBox()
    {
        rig.tap(*world->featureButton(WorldGameState::FRIENDS));
        auto menu = waitFor<tav::FriendDialog>();
        rig.tap(*menu->mailEntry());
        auto box = waitFor<tav::MessageListDialog>();
        if (!rig.frameUntil([&] { return box->rowsDrawn(); }))
            throw std::runtime_error("the mail rows were not drawn");
        return box;
    }
    WorldRig rig;
    std::shared_ptr<WorldGameState> world;
};

} // namespace

TEST(MailE2E, TwoMailsAreKeptReadAndOneIsAnswered)
{
    Mail m(scenario());
    auto& rig = m.rig;
    EXPECT_EQ(UserDataWrapper::wrapper.getNumMails(), 2);
    auto box = m.openMailBox();
    // Kept on the device, then acknowledged by key.
    const auto acks = rig.packets(ServletConstants::PACKET_REMOVE_MASSAGES);
    // The size is asserted fatally because the next line indexes the first packet.
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0]["obj0"], "41,42");
    EXPECT_EQ(tav::DataStorage::getLocalData()->getLocalMailData().size(), 2u);
    EXPECT_EQ(box->selectedTab(), tav::MessageListGroup::TYPE_MESSAGE);
    // Two new mails but one sender: the count is of people, not of mails.
    EXPECT_EQ(box->newPersonalSenders(), 1);
    ASSERT_EQ(box->list()->rows().size(), 1u) << "one row per sender";
    const auto row = box->list()->rows()[0];
    // The row stands for the sender's newest mail, key 42 sent 2 hours ago, not key 41 sent 30
    // hours ago.
    EXPECT_EQ(row->getCurrentMailData()->uniqueKey, 42);
    // The tags stay as literal characters, while the line break and the control character before
    // the semicolon are dropped.
    EXPECT_EQ(row->shownMessage(), "<b>Bring</b> your best deck;)") << "shown as plain text on one line";
    EXPECT_TRUE(row->canAnswer());

    rig.tap(*row->historyButton());
    auto history = m.waitFor<tav::MessageHistoryDialog>();
    ASSERT_FALSE(history->list()->shownPages().empty());
    // The row shows one mail, but the history must place both of them.
    EXPECT_EQ(history->list()->shownPages()[0]->placed().size(), 2u);
    rig.tap(*history->closeButton());
    m.waitFor<tav::MessageListDialog>();

    rig.tap(*row->answerButton());
    auto write = m.waitFor<tav::MessageInputPopupDialog>();
    rig.keyboard->type("S");
    // Typed text reaches the field and the button's state over the following frames, so the check
    // waits for two of them.
    rig.frames(2);
    EXPECT_FALSE(write->okButton()->mouseAccessible()) << "one character is too short";
    // Appended to the "S" already in the field, giving "Sure, see you at nine!" in the packet
    // below.
    rig.keyboard->type("ure, see you at nine!");
    rig.frames(2);
    ASSERT_TRUE(write->okButton()->mouseAccessible());
    rig.tap(*write->okButton());
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("friend.message.sent"));
    rig.answerMessage(0);
    const auto sent = rig.packets(ServletConstants::PACKET_SEND_MSG);
    ASSERT_EQ(sent.size(), 1u);
    // The first number is the recipient's encodedUid. The second is 0 for this personal answer and
    // 1 for the guild invitation further down.
    EXPECT_EQ(sent[0]["ints"], json({2001, 0}));
    EXPECT_EQ(sent[0]["obj0"], "Sure, see you at nine!");
    EXPECT_TRUE(row->answeredLook());
    const auto& mine = tav::DataStorage::getLocalData()->getMyLocalMailData();
    ASSERT_EQ(mine.size(), 1u);
    // The stored answer points at the received mail by its key, and that mail is flagged as
    // answered in turn, so both records must change together.
    EXPECT_EQ(mine[0]->receivedMailUKey, 42);
    EXPECT_TRUE(row->getCurrentMailData()->alreadyReturn);
    rig.tap(*box->closeButton());
    auto menu = m.waitFor<tav::FriendDialog>();

    // A guild invitation from the follow list's row of a player of no guild.
    rig.tap(*menu->followEntry());
    auto list = m.waitFor<tav::FriendListDialog>();
    ASSERT_TRUE(rig.frameUntil([&] { return list->rowsDrawn(); }));
    std::shared_ptr<tav::FriendListItem> kai;
    // Picks the row by encodedUid instead of by position, so the test does not depend on how the
    // list is sorted.
    for (const auto& r : list->list()->rows())
        if (r->getUserProfileData()->encodedUid == 2002)
            kai = r;
    ASSERT_NE(kai, nullptr);
    ASSERT_NE(kai->guildInviteButton(), nullptr);
    ASSERT_TRUE(kai->guildInviteButton()->visible);
    rig.tap(*kai->guildInviteButton());
    write = m.waitFor<tav::MessageInputPopupDialog>();
    rig.keyboard->type("Join our guild!");
    rig.frames(2);
    rig.tap(*write->okButton());
    rig.answerMessage(0);
    const auto invitations = rig.packets(ServletConstants::PACKET_SEND_MSG);
    // packets() still holds the earlier answer, so the invitation is the second entry.
    ASSERT_EQ(invitations.size(), 2u);
    EXPECT_EQ(invitations[1]["ints"], json({2002, 1}));
}

TEST(MailE2E, AClientKilledBeforeTheServerHeardShowsEachMailOnceAfterTheRestart)
{
    // The first acknowledgement never reaches the server's store: it keeps the mails.
    const int remove = ServletConstants::PACKET_REMOVE_MASSAGES;
    // With "times" at 1 the null reply applies to the first acknowledgement alone; the second one,
    // after the restart, is handled normally.
    Mail m(scenario({{"packets", {{{"packet", remove}, {"reply", nullptr}, {"times", 1}}}}}));
    auto& rig = m.rig;
    auto box = m.openMailBox();
    ASSERT_EQ(rig.packets(remove).size(), 1u);
    // Killed after the acknowledgement went out: all that survives is the stored record.
    tav::DataStorage::loadLocalData();
    // The reload discards what was only in memory, so finding two mails here proves they had been
    // saved.
    ASSERT_EQ(tav::DataStorage::getLocalData()->getLocalMailData().size(), 2u) << "kept before the server was told";
    rig.tap(*box->closeButton());
    auto menu = m.waitFor<tav::FriendDialog>();
    rig.tap(*menu->closeButton());
    // The map has to be on top again, because openMailBox() starts by tapping one of its buttons.
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == m.world; }));

    // After the restart the server sends the same mails again; each is kept and shown once.
    box = m.openMailBox();
    const auto acks = rig.packets(remove);
    ASSERT_EQ(acks.size(), 2u);
    EXPECT_EQ(acks[1]["obj0"], "41,42") << "repeats are acknowledged again";
    // Two and not four: the mails sent again are recognised as already kept.
    EXPECT_EQ(tav::DataStorage::getLocalData()->getLocalMailData().size(), 2u);
    ASSERT_EQ(box->list()->rows().size(), 1u);
    EXPECT_EQ(box->list()->rows()[0]->getCurrentMailData()->uniqueKey, 42);
}
