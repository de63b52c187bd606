// The own guild against the stand-in, by pointer on a manual clock: a member opens the screen from
// the world map, reads the members (leader, on line, off line), opens the stored chat on its newest
// page and pulls older pages back, writes a line and sees another member's lines arrive by polling
// (markup and control characters shown as plain text), then leaves the guild, after which the
// world map's button opens the guild menu; the leader removes a member; an invitation taken up in
// the mail box joins another guild.
#include "tav/guild/GuildWorld.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GuildChatLogData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/FriendDialog.h"
#include "tav/friends/FriendMenuButton.h"
#include "tav/friends/FriendsRegistry.h"
#include "tav/friends/map/FriendListItem.h"
#include "tav/guild/GuildAffiliationDialog.h"
#include "tav/guild/GuildChatBourdPanel.h"
#include "tav/guild/GuildChatInputPanel.h"
#include "tav/guild/GuildDialog.h"
#include "tav/guild/GuildJoinDialog.h"
#include "tav/guild/GuildMemberInfoDialog.h"
#include "tav/guild/GuildMemberListGroup.h"
#include "tav/guild/GuildMemberListItem.h"
#include "tav/guild/flag/GuildInfoLabel.h"
#include "tav/mail/MailRegistry.h"
#include "tav/net/ConnectionDialog.h"
#include "tav/mail/MessageListDialog.h"
#include "tav/mail/MessageListGroup.h"
#include "tav/mail/MessageListItem.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/SmallCheckBox.h"
#include "tav/ui/SwitchTextMessageListButton.h"

#include <gtest/gtest.h>

#include <algorithm>

using guildtest::Guilds;
using nlohmann::json;
using tav::GuildAffiliationDialog;
using tav::GuildChatLogData;
using tav::ServletConstants;
using tav::UserDataWrapper;
using tav::WorldGameState;

namespace {

constexpr int32_t LEADER = 3001;
const std::string LONG_WORD(90, 'W');

// The guild "Nova Crew" (id 1) of five pilots led by Aoi, joined by keyword, and the player in it at that position;
// a member on line writes a line of its own at every look at the chat.
json ownGuild(int32_t position)
{
    return json{{"player",
                 {{"mainZoneClearFlags", {1, 1, 1, 1, 1, 1, 1, 1}}, {"playerRank", 10}, {"guildID", 1}, {"guildPosition", position}}},
                {"guilds", {{{"gid", 1}, {"name", "Nova Crew"}, {"comment", "Friendly pilots"}, {"keyword", "nova1"}, {"members", 5}, {"leader", position == 0 ? 0 : LEADER}}}},
                {"guildTalkEveryMs", 1},
                {"guildTalk", {"<b>bold</b> [color=red]x[/color]", "bell\u0007 and \u001b[31mred", LONG_WORD}}};
}

// Stored chat of more than five pages, over two days, before the screen opens.
void storeChat(int lines)
{
    auto local = tav::DataStorage::getLocalData();
    const double start = 1.76e12;
    for (int i = 0; i < lines; ++i) {
        tav::LocalGuildChatLogData line;
        line.encodingUid = LEADER;
        line.playerName = "Aoi";
        line.message = "Stored line " + std::to_string(i);
        line.date = start + (i < lines / 2 ? 0 : 86400000.0) + i * 1000.0;
        local->addGuildChatLog(line);
    }
    tav::DataStorage::saveLocalData();
}

std::shared_ptr<GuildAffiliationDialog> openOwnGuild(Guilds& g)
{
    g.rig.tap(*g.world->featureButton(WorldGameState::GUILD));
    auto own = g.waitFor<GuildAffiliationDialog>();
    g.rig.runFor(600);
    return own;
}

bool shows(const GuildAffiliationDialog& own, const std::string& text)
{
    for (const auto& page : own.chatBoard()->column()->pagesOnView())
        for (const auto& shown : page->shownTexts())
            if (shown == text)
                return true;
    return false;
}

// The column pulled down by a finger well past its top, then let go.
void pull(Guilds& g, const GuildAffiliationDialog& own)
{
    const auto& board = *own.chatBoard();
    const auto& column = *board.column();
    const double x = board.x + column.x + column.width / 2;
    const double y = board.y + column.y + 40;
    strelltest::UiRig::pointerDown(x, y);
    g.rig.frame();
    for (int step = 1; step <= 10; ++step) {
        strelltest::UiRig::pointerMove(x, y + step * 30);
        g.rig.frame();
    }
    strelltest::UiRig::pointerUp(x, y + 300);
    g.rig.runFor(900);
}

} // namespace

TEST(GuildAffiliationE2E, AMemberReadsTheMembersChatsPullsOlderPagesAndLeaves)
{
    Guilds g(ownGuild(2));
    auto& rig = g.rig;
    storeChat(150);
    // The back picture at its packaged size, made for the other screens' 160 px buttons.
    rig.assets->sizes["locale/btn_back"] = {160, 48};
    auto own = openOwnGuild(g);
    EXPECT_FALSE(own->managementButton()) << "only the leader manages";
    EXPECT_EQ(own->shownMemberCount(), "6 / 20");
    EXPECT_TRUE(own->label()->showsKeyIcon()) << "the own guild shows that joining it needs a keyword";
    // The back button shows the whole picture, scaled to the room the title row leaves it, not a
    // middle cut out of it: narrowed to the button, it is as much lower.
    const plat::Bitmap& back = own->backButton()->brush();
    int shownRows = 0;
    for (int y = 0; y < back.height(); ++y)
        shownRows += (back.getPixel32(back.width() / 2, y) >> 24) == 0xFF;
    EXPECT_EQ(back.width(), tav::GuildAffiliationDialog::BACK_WIDTH);
    EXPECT_EQ(shownRows, 48 * tav::GuildAffiliationDialog::BACK_WIDTH / 160);

    // The leader first, then the members on line, then those off line.
    const auto& tiles = own->memberList()->tiles();
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles.front()->getUserProfileData()->encodedUid, LEADER);
    bool offline = false;
    for (size_t i = 1; i < tiles.size(); ++i) {
        const bool online = tiles[i]->getUserProfileData()->online;
        EXPECT_FALSE(online && offline) << "a member on line after one off line, at " << i;
        offline = offline || !online;
    }

    // The stored chat opens on its newest page, three pages of it drawn.
    auto column = own->chatBoard()->column();
    ASSERT_GE(column->retainedPages().size(), 6u);
    EXPECT_EQ(column->pagesOnView().size(), 3u);
    EXPECT_TRUE(column->atNewest());
    EXPECT_TRUE(shows(*own, "Stored line 149"));

    // A line written: line breaks go, the line comes back with the reply; no poll meanwhile.
    const size_t polls = rig.packets(ServletConstants::PACKET_GET_GUILD_MESSAGES).size();
    rig.tap(*own->chatBoard()->writeButton());
    auto input = g.waitFor<tav::GuildChatInputPanel>();
    EXPECT_FALSE(own->chatBoard()->polling());
    rig.runFor(uint32_t(tav::GuildChatBourdPanel::interval()) + 500);
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_GET_GUILD_MESSAGES).size(), polls) << "no poll while writing";
    EXPECT_EQ(input, own->chatBoard()->inputPanel()) << "the panel made with the board";
    EXPECT_EQ(input->titleText(), tav::GameSetting::getUIText("guild.chatinput.title").replace(
                                      tav::GameSetting::getUIText("guild.chatinput.title").find("%1"), 2, "120"));
    EXPECT_TRUE(input->field()->field()->options().multiline);
    // Only line breaks: nothing to send; a word with them: the word alone goes.
    rig.keyboard->type("\n\n");
    rig.frames(2);
    EXPECT_FALSE(input->sendButton()->mouseAccessible());
    rig.keyboard->type("Hello all\n\n");
    rig.frames(2);
    rig.tap(*input->sendButton());
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == own && !tav::HttpConnector::main().isResponseWaiting(); }));
    const auto sent = rig.packets(ServletConstants::PACKET_SEND_AND_GET_GUILD_MESSAGE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["obj0"], "Hello all");
    EXPECT_TRUE(shows(*own, "Hello all"));
    EXPECT_TRUE(own->chatBoard()->polling());

    // Written again: the same panel with an empty field; cancelled, nothing goes and polling resumes.
    rig.tap(*own->chatBoard()->writeButton());
    EXPECT_EQ(g.waitFor<tav::GuildChatInputPanel>(), input);
    EXPECT_EQ(input->field()->text(), "");
    EXPECT_FALSE(input->sendButton()->mouseAccessible()) << "nothing to send yet";
    rig.keyboard->type("never sent");
    rig.frames(2);
    rig.tap(*input->cancelButton());
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == own; }));
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_SEND_AND_GET_GUILD_MESSAGE).size(), 1u);
    EXPECT_TRUE(own->chatBoard()->polling());
    EXPECT_EQ(input->field()->text(), "");

    // The next poll brings the other member's lines, shown as their words; one poll at a time.
    rig.runFor(uint32_t(tav::GuildChatBourdPanel::interval()) + 200);
    ASSERT_TRUE(rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting(); }));
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_GET_GUILD_MESSAGES).size(), polls + 1);
    EXPECT_TRUE(shows(*own, "<b>bold</b> [color=red]x[/color]"));
    EXPECT_TRUE(shows(*own, "bell and [31mred")) << "control characters never reach the text";
    EXPECT_TRUE(shows(*own, LONG_WORD));
    EXPECT_TRUE(column->atNewest()) << "a reader at the newest line follows new lines";
    const auto stored = tav::DataStorage::getLocalData()->getGuildChatLog();
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(), [](const auto& line) { return line.message == "Hello all"; }));

    // Scrolled to the oldest page on view, as a player drags, then pulled: older pages come back.
    const size_t onView = column->pagesOnView().size();
    const size_t first = column->firstShownIndex();
    ASSERT_GE(first, 2u);
    column->setGroupPosition(column->getMinimumOffset());
    rig.frame();
    pull(g, *own);
    EXPECT_EQ(column->pagesOnView().size(), onView + 1) << "an older page is back";
    pull(g, *own);
    EXPECT_EQ(column->pagesOnView().size(), onView + 2);
    EXPECT_EQ(column->firstShownIndex(), first - 2);

    // A member's popup: no removal for a member; the mute is kept on the device.
    const auto mine = std::find_if(tiles.begin(), tiles.end(), [](const auto& tile) { return tile->own(); });
    ASSERT_NE(mine, tiles.end());
    EXPECT_TRUE((*mine)->shownState().empty()) << "the own tile tells no on-line state";
    const auto member = *std::find_if(tiles.begin() + 1, tiles.end(), [](const auto& tile) { return !tile->own(); });
    rig.tap(*member->face());
    auto popup = g.waitFor<tav::GuildMemberInfoDialog>();
    EXPECT_FALSE(popup->row()->kickButton());
    rig.tap(*popup->muteBox());
    rig.tap(*popup->closeButton());
    own = g.waitFor<GuildAffiliationDialog>();
    EXPECT_TRUE(tav::DataStorage::getLocalData()->isDisabledGuildChatMember(member->getUserProfileData()->encodedUid));
    EXPECT_TRUE(member->muteShown());

    // Leaving: confirmed, sent, forgotten; the button opens the guild menu again.
    rig.tap(*own->withdrawalButton());
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("guild.confirm.remove"));
    rig.answerMessage(0);
    ASSERT_TRUE(g.onWorld()) << rig.topName();
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_REMOVE_GUILD).size(), 1u);
    EXPECT_EQ(UserDataWrapper::wrapper.getGuildID(), -1);
    EXPECT_EQ(tav::DataStorage::getLocalData()->guildID, -1);
    EXPECT_TRUE(tav::DataStorage::getLocalData()->guildChatLog.empty());
    EXPECT_EQ(tav::GuildDataWrapper::data(), nullptr);
    const size_t pollsAfter = rig.packets(ServletConstants::PACKET_GET_GUILD_MESSAGES).size();
    rig.runFor(uint32_t(tav::GuildChatBourdPanel::interval()) * 2);
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_GET_GUILD_MESSAGES).size(), pollsAfter) << "polling ends with the screen";
    rig.tap(*g.world->featureButton(WorldGameState::GUILD));
    g.waitFor<tav::GuildDialog>();
}

TEST(GuildAffiliationE2E, TheLeaderRemovesAMemberWhoseTileGoesWithTheRemovalLine)
{
    Guilds g(ownGuild(0));
    auto& rig = g.rig;
    auto own = openOwnGuild(g);
    ASSERT_TRUE(own->managementButton());
    EXPECT_EQ(own->memberList()->tiles().front()->getUserProfileData()->encodedUid, UserDataWrapper::data->encodedUid)
        << "the leader's own tile first";
    const auto member = own->memberList()->tiles()[1];
    const int32_t uid = member->getUserProfileData()->encodedUid;
    const std::string count = own->shownMemberCount();
    rig.tap(*member->face());
    auto popup = g.waitFor<tav::GuildMemberInfoDialog>();
    ASSERT_TRUE(popup->row()->kickButton()) << "the leader removes members";
    rig.tap(*popup->row()->kickButton());
    ASSERT_TRUE(rig.waitForMessage());
    rig.answerMessage(0);
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == own && !tav::HttpConnector::main().isResponseWaiting(); }));
    const auto kicks = rig.packets(ServletConstants::PACKET_KICK_GUILD);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks[0]["ints"], json({uid}));
    EXPECT_EQ(own->memberList()->tiles()[1], member) << "the tile stays until the removal line";

    rig.runFor(uint32_t(tav::GuildChatBourdPanel::interval()) + 200);
    ASSERT_TRUE(rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting(); }));
    const auto order = own->memberList()->order();
    EXPECT_EQ(std::count(order.begin(), order.end(), uid), 0);
    EXPECT_EQ(own->shownMemberCount(), "5 / 20");
    EXPECT_NE(own->shownMemberCount(), count);
    EXPECT_FALSE(tav::GuildDataWrapper::isGuildMember(uid));
}

TEST(GuildAffiliationE2E, AnInvitationTakenUpInTheMailBoxJoinsTheGuild)
{
    Guilds g(json{{"guilds", {{{"gid", 1}, {"name", "Nova Crew"}, {"keyword", "secret1"}, {"members", 3}, {"leader", LEADER}}}},
                  {"friends", {{{"encodedUid", LEADER}, {"playerName", "Aoi"}, {"followState", 3}}}},
                  {"mails", {{{"sender", LEADER}, {"isBidGuildID", 1}, {"message", "Join Nova Crew!"}}}}});
    auto& rig = g.rig;
    tav::FriendsRegistry::registerStates();
    tav::MailRegistry::registerStates();
    rig.tap(*g.world->featureButton(WorldGameState::FRIENDS));
    auto menu = g.waitFor<tav::FriendDialog>();
    rig.tap(*menu->mailEntry());
    auto box = g.waitFor<tav::MessageListDialog>();
    rig.tap(*box->invitationTab());
    ASSERT_TRUE(rig.frameUntil([&] { return box->selectedTab() == tav::MessageListGroup::TYPE_GUILD_BID_MESSAGE && !box->list()->rows().empty(); }));
    rig.runFor(400);
    rig.tap(*box->list()->rows().front()->checkButton());
    auto join = g.waitFor<tav::GuildJoinDialog>();
    EXPECT_FALSE(join->usesKeyWord()) << "an invitation asks for no keyword";
    EXPECT_FALSE(join->keywordField());
    EXPECT_TRUE(join->joinButton()->mouseAccessible());
    rig.tap(*join->joinButton());
    ASSERT_TRUE(rig.waitForMessage());
    rig.answerMessage(0);
    ASSERT_TRUE(rig.frameUntil([&] { return UserDataWrapper::wrapper.getGuildID() == 1 && !tav::HttpConnector::main().isResponseWaiting(); }));
    const auto accepted = rig.packets(ServletConstants::PACKET_ACCEPTANCE_GUILD);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0]["ints"], json({LEADER}));
    EXPECT_TRUE(rig.packets(ServletConstants::PACKET_JOIN_GUILD).empty());
}

TEST(GuildAffiliationE2E, PollingKeepsItsIntervalWaitsOutASlowAnswerAndSkipsWhileUnfocused)
{
    json s = ownGuild(2);
    // The first poll's answer is slow to come, as over a failing connection.
    s["faults"] = json::array({{{"servlet", "main"}, {"packet", ServletConstants::PACKET_GET_GUILD_MESSAGES}, {"action", "delay"},
                                {"ms", 2500}, {"times", 1}}});
    Guilds g(s);
    auto& rig = g.rig;
    auto own = openOwnGuild(g);
    const auto board = own->chatBoard();
    const auto polls = [&] { return rig.packets(ServletConstants::PACKET_GET_GUILD_MESSAGES).size(); };
    const uint32_t interval = uint32_t(tav::GuildChatBourdPanel::interval());
    const size_t before = polls();
    rig.runFor(interval - 1000);
    EXPECT_EQ(polls(), before) << "not before the interval has passed";
    ASSERT_TRUE(rig.frameUntil([&] { return board->pollWaiting(); }, 3000));
    ASSERT_TRUE(rig.frameUntil([&] { return polls() == before + 1; }, 3000));
    // However many due moments pass while the answer is out (the connection may send it again),
    // the board sends no second poll beside it.
    const int sent = board->pollsSent();
    for (int frame = 0; frame < 4000 && board->pollWaiting(); ++frame) {
        rig.step(16);
        ASSERT_EQ(board->pollsSent(), sent) << "a poll stacked on one still out, at frame " << frame;
    }
    ASSERT_FALSE(board->pollWaiting()) << "the slow answer came";
    // Polling goes on at its interval.
    ASSERT_TRUE(rig.frameUntil([&] { return board->pollsSent() == sent + 1; }, 5000));
    ASSERT_TRUE(rig.frameUntil([&] { return !board->pollWaiting(); }, 3000));

    // Without the focus a due moment only restarts the interval.
    zokr::Zo::onFocus = false;
    rig.runFor(interval * 2 + 200);
    EXPECT_EQ(board->pollsSent(), sent + 1);
    zokr::Zo::onFocus = true;
    ASSERT_TRUE(rig.frameUntil([&] { return board->pollsSent() == sent + 2; }, 3000));
}

TEST(GuildAffiliationE2E, ARefusedPollHoldsPollingUntilTheConnectionIsAnsweredThenPollingResumes)
{
    json s = ownGuild(2);
    // The server refuses the poll at once, and its resend too, as a host that is down would.
    s["faults"] = json::array({{{"servlet", "main"}, {"packet", ServletConstants::PACKET_GET_GUILD_MESSAGES}, {"action", "refuse"},
                                {"times", 2}}});
    Guilds g(s);
    auto& rig = g.rig;
    auto own = openOwnGuild(g);
    const auto board = own->chatBoard();
    const uint32_t interval = uint32_t(tav::GuildChatBourdPanel::interval());
    const size_t before = rig.packets(ServletConstants::PACKET_GET_GUILD_MESSAGES).size();
    rig.runFor(interval - 500);
    ASSERT_TRUE(rig.frameUntil([&] { return board->pollWaiting(); }, 3000));
    const int sent = board->pollsSent();

    // The connection sends the same poll again and then asks the player; however many due
    // moments pass meanwhile, the board sends no poll beside it.
    bool asked = false;
    for (int frame = 0; frame < 2000 && !asked; ++frame) {
        rig.step(16);
        ASSERT_EQ(board->pollsSent(), sent) << "a poll stacked on a refused one, at frame " << frame;
        asked = rig.net.dialog->showing().has_value();
    }
    ASSERT_TRUE(asked) << "the connection's error dialog";
    EXPECT_EQ(rig.net.dialog->showing()->kind, tav::ConnectionDialog::TYPE_CONNECTION_ERROR);
    EXPECT_TRUE(board->pollWaiting());
    rig.runFor(interval * 2);
    EXPECT_EQ(board->pollsSent(), sent);

    // Tried again from the dialog, the poll is answered; polling goes on at its interval.
    rig.net.dialog->press(0);
    ASSERT_TRUE(rig.frameUntil([&] { return !board->pollWaiting(); }, 3000));
    const auto polls = rig.packets(ServletConstants::PACKET_GET_GUILD_MESSAGES);
    ASSERT_EQ(polls.size(), before + 3) << "the poll, its resend and the retry";
    for (size_t i = before + 1; i < polls.size(); ++i)
        EXPECT_EQ(polls[i]["sequence"], polls[before]["sequence"]) << "one request, sent again";
    EXPECT_TRUE(board->polling());
    ASSERT_TRUE(rig.frameUntil([&] { return board->pollsSent() == sent + 1; }, 5000));
    ASSERT_TRUE(rig.frameUntil([&] { return !board->pollWaiting(); }, 3000));
    EXPECT_EQ(zokr::Zo::state(), own);
}
