// A player without a guild on the guild board against the stand-in, by pointer from the world map:
// paging through three pages (kept pages are not asked for again), the search by name and its
// return to the recommended guilds, a guild's keyword refused and then accepted, and the join
// ending on the world map, whose guild button then asks for the own guild.
#include "tav/guild/GuildWorld.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/ReplyArguments.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/guild/GuildDialog.h"
#include "tav/guild/GuildJoinDialog.h"
#include "tav/guild/GuildListDialog.h"
#include "tav/guild/GuildListGroup.h"
#include "tav/guild/GuildSearchInputDialog.h"
#include "tav/guild/GuildSearchPanel.h"
#include "tav/friends/map/FriendListItem.h"
#include "tav/guild/flag/GuildInfoLabel.h"
#include "tav/ui/MessageDialog.h"

#include <gtest/gtest.h>

using guildtest::Guilds;
using nlohmann::json;
using tav::GuildJoinDialog;
using tav::GuildListDialog;
using tav::GuildSearchPanel;
using tav::ServletConstants;
using tav::UserDataWrapper;
using tav::WorldGameState;

namespace {

// 25 listed guilds (three pages of ten, newest first), the fourth asking for a keyword, the
// fifth full.
json boardGuilds()
{
    json guilds = json::array();
    // The number i is both the gid and the age order, so pages of ten hold guilds 25 to 16, 15 to
    // 6 and 5 to 1. With each page turned round on the board, the top rows are 16, 6 and 1, the
    // names the paging checks expect.
    for (int i = 1; i <= 25; ++i) {
        json guild{{"gid", i}, {"name", "Guild " + std::to_string(i)}, {"comment", "Pilots of guild " + std::to_string(i)},
                   {"members", 3}};
        // Guilds 4 and 5 both fall in the last page and neither is at its top, so renaming them
        // leaves the names the paging checks compare alone.
        if (i == 4) {
            guild["name"] = "Moon Base";
            guild["keyword"] = "moon42";
        }
        if (i == 5) {
            guild["name"] = "Full House";
            guild["members"] = 20;
        }
        guilds.push_back(guild);
    }
    return guilds;
}

// Names in the order the list shows them, so front() is the top row. They are copied as strings,
// which lets a test keep one page's names and compare them after the board has moved on.
std::vector<std::string> names(const tav::GuildListGroup& list)
{
    std::vector<std::string> shown;
    for (const auto& guild : list.shownGuilds())
        shown.push_back(guild->guildName);
    return shown;
}

// The board from the world map's guild button and the menu, as a player opens it.
std::shared_ptr<GuildListDialog> openBoard(Guilds& g)
{
    g.rig.tap(*g.world->featureButton(WorldGameState::GUILD));
    auto menu = g.waitFor<tav::GuildDialog>();
    // This tap already fetches page 0, before the board exists. That request is counted with the
    // board's own in the page request totals below.
    g.rig.tap(*menu->guildListButton());
    return g.waitFor<GuildListDialog>();
}

} // namespace

TEST(GuildBoardE2E, ThePlayerPagesSearchesAndJoinsAGuildWithItsKeyword)
{
    Guilds g(json{{"guilds", boardGuilds()}});
    auto& rig = g.rig;
    auto board = openBoard(g);
    // Time for the search panel to finish sliding in; its x is compared with the resting place
    // further down.
    rig.runFor(800);
    EXPECT_EQ(board->shownPageLabel(), "1/3");
    EXPECT_FALSE(board->backArrow()->mouseAccessible());
    EXPECT_TRUE(board->nextArrow()->mouseAccessible());
    // Page 0 comes newest first; the board shows the page's last guild at the top.
    const auto firstPage = names(*board->list());
    ASSERT_EQ(firstPage.size(), 10u);
    EXPECT_EQ(firstPage.front(), "Guild 16");
    EXPECT_EQ(firstPage.back(), "Guild 25");
    EXPECT_EQ(board->searchPanel()->x, zokr::Zo::width - GuildSearchPanel::WIDTH - 8) << "slid in beside the list";

    // Next, next: the last page; back, back: the first, from the kept pages.
    struct Step {
        bool next;
        const char* label;
        bool backEnabled;
        bool nextEnabled;
        // Total since the test began, not per step. The menu's page 0 is the first request, the
        // two taps forward make it 2 and then 3, and the taps back leave it at 3 because both
        // pages were kept.
        size_t pageRequests;
        const char* top;
    } const steps[] = {{true, "2/3", true, true, 2, "Guild 6"},
                       {true, "3/3", true, false, 3, "Guild 1"},
                       {false, "2/3", true, true, 3, "Guild 6"},
                       {false, "1/3", false, true, 3, "Guild 16"}};
    for (const auto& step : steps) {
        rig.tap(step.next ? *board->nextArrow() : *board->backArrow());
        // The run covers the page change, the wait after it covers an answer that takes longer,
        // and the last short run gives the board frames to take that answer in before anything is
        // read.
        rig.runFor(600);
        ASSERT_TRUE(rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting(); }));
        rig.runFor(100);
        EXPECT_EQ(board->shownPageLabel(), step.label);
        EXPECT_EQ(board->backArrow()->mouseAccessible(), step.backEnabled) << step.label;
        EXPECT_EQ(board->nextArrow()->mouseAccessible(), step.nextEnabled) << step.label;
        EXPECT_EQ(rig.packets(ServletConstants::PACKET_GET_GUILD_INFO_PAGE).size(), step.pageRequests) << step.label;
        // Stops the test here if the page is empty, since front() on an empty vector is undefined.
        ASSERT_FALSE(names(*board->list()).empty()) << step.label;
        EXPECT_EQ(names(*board->list()).front(), step.top) << step.label;
    }
    // Leaves the board on page two, so that the return to the recommended guilds can be told
    // apart: the rows will be page one's while the label still reads 2/3.
    rig.tap(*board->nextArrow());
    rig.runFor(600);

    // The search by name, cancelled: an empty list; the recommended guilds come back while the
    // label keeps the page the arrows reached.
    rig.tap(*board->searchPanel()->nameButton());
    auto search = g.waitFor<tav::GuildSearchInputDialog>();
    // The rows go as soon as the name search is opened, before anything is typed or sent.
    EXPECT_TRUE(board->list()->rows().empty());
    rig.tap(*search->cancelButton());
    board = g.waitFor<GuildListDialog>();
    EXPECT_TRUE(board->list()->rows().empty());
    // Cancelling does not switch the panel back: the name search stays selected over an empty list
    // until the recommend button is tapped.
    EXPECT_EQ(board->searchPanel()->selected(), GuildSearchPanel::SELECT_NAME);
    rig.tap(*board->searchPanel()->recommendButton());
    rig.runFor(600);
    EXPECT_EQ(names(*board->list()), firstPage);
    EXPECT_EQ(board->shownPageLabel(), "2/3");

    // A name nobody has, then one that is found.
    rig.tap(*board->searchPanel()->nameButton());
    search = g.waitFor<tav::GuildSearchInputDialog>();
    EXPECT_FALSE(search->okButton()->mouseAccessible()) << "nothing typed, nothing to search";
    rig.keyboard->type("Nobody");
    // The OK button cannot be tapped while nothing is typed, so the dialog gets two frames to take
    // up the text first.
    rig.frames(2);
    rig.tap(*search->okButton());
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("guild.search.nolist"));
    rig.answerMessage(0);
    board = g.waitFor<GuildListDialog>();
    // A search without a hit also leaves the list empty instead of falling back to the recommended
    // guilds.
    EXPECT_TRUE(board->list()->rows().empty());
    rig.tap(*board->searchPanel()->nameButton());
    search = g.waitFor<tav::GuildSearchInputDialog>();
    // Part of a name is enough: "Moon" finds "Moon Base", the one listed guild with that word in
    // its name.
    rig.keyboard->type("Moon");
    rig.frames(2);
    rig.tap(*search->okButton());
    board = g.waitFor<GuildListDialog>();
    rig.runFor(600);
    ASSERT_EQ(names(*board->list()), std::vector<std::string>{"Moon Base"});
    const auto row = board->list()->rows().front();
    EXPECT_TRUE(row->label()->showsKeyIcon());
    const auto searched = rig.packets(ServletConstants::PACKET_SEARCH_GUILD);
    // One request for "Nobody" and one for "Moon"; the search that was cancelled sent none.
    ASSERT_EQ(searched.size(), 2u);

    // The keyword: one letter is none, a wrong one is refused, the right one joins.
    const auto join = [&](const std::string& keyword) {
        // The board is fetched anew on each call. The second call relies on the refused join
        // having led back to a board that still lists the searched guild as its front row.
        rig.tap(*g.waitFor<GuildListDialog>()->list()->rows().front()->checkButton());
        auto dialog = g.waitFor<GuildJoinDialog>();
        EXPECT_TRUE(dialog->usesKeyWord());
        EXPECT_FALSE(dialog->joinButton()->mouseAccessible()) << "no keyword yet";
        EXPECT_TRUE(dialog->leaderRow()) << "the leader's row";
        g.enter<GuildJoinDialog>(*dialog->keywordField(), "x");
        EXPECT_EQ(dialog->keyWordString(), "");
        EXPECT_FALSE(dialog->joinButton()->mouseAccessible()) << "a one-letter keyword";
        // Entered over the earlier "x". The keyword can only match if the field now holds this
        // text alone.
        g.enter<GuildJoinDialog>(*dialog->keywordField(), keyword);
        EXPECT_TRUE(dialog->joinButton()->mouseAccessible());
        rig.tap(*dialog->joinButton());
        EXPECT_TRUE(rig.waitForMessage());
    };
    join("wrong1");
    EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("guild.join.different.passwd.desc"));
    rig.answerMessage(0);
    g.waitFor<GuildListDialog>();
    EXPECT_EQ(UserDataWrapper::wrapper.getGuildID(), -1) << "refused: nothing stored";
    join("moon42");
    EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("guild.join.message.desc"));
    rig.answerMessage(0);
    // All three are needed: the world map can be back while a request is still open, and the
    // checks below read through the guild data pointer, which must be set by then.
    ASSERT_TRUE(rig.frameUntil([&] {
        return zokr::Zo::state() == g.world && !tav::HttpConnector::main().isResponseWaiting()
               && tav::GuildDataWrapper::data() != nullptr;
    })) << rig.topName();
    const auto joins = rig.packets(ServletConstants::PACKET_JOIN_GUILD);
    // Both keywords went to the server, so the refusal of "wrong1" was its answer and not a check
    // in the dialog. The single letter was never sent.
    ASSERT_EQ(joins.size(), 2u);
    // 4 is the gid that boardGuilds gives "Moon Base". The id has to arrive in the user data and
    // in the local data alike.
    EXPECT_EQ(UserDataWrapper::wrapper.getGuildID(), 4);
    EXPECT_EQ(tav::DataStorage::getLocalData()->guildID, 4);
    EXPECT_EQ(tav::GuildDataWrapper::data()->guildName, "Moon Base");
    EXPECT_EQ(tav::GuildDataWrapper::data()->keyWord, "") << "the keyword is the leader's to see";
    EXPECT_FALSE(rig.packets(ServletConstants::PACKET_INIT_AT_LOGIN).empty());

    // The guild button now asks for the own guild.
    rig.runFor(500);
    rig.tap(*g.world->featureButton(WorldGameState::GUILD));
    // The request may go out some frames after the tap, so its count is polled instead of read
    // once.
    ASSERT_TRUE(rig.frameUntil([&] { return rig.packets(ServletConstants::PACKET_GET_MYGUILD_INFO).size() == 1; }));
}

// A full guild still opens its join dialog, with only the join button blocked. The test uses that
// to change the follow state of the leader there and then leave by cancel, which must send the
// follow and no join.
TEST(GuildBoardE2E, AFullGuildCannotBeJoinedAndACancelSendsTheFollowChangeOnly)
{
    Guilds g(json{{"guilds", boardGuilds()}});
    auto& rig = g.rig;
    auto board = openBoard(g);
    rig.tap(*board->searchPanel()->nameButton());
    auto search = g.waitFor<tav::GuildSearchInputDialog>();
    rig.keyboard->type("Full");
    rig.frames(2);
    rig.tap(*search->okButton());
    board = g.waitFor<GuildListDialog>();
    rig.runFor(600);
    ASSERT_EQ(names(*board->list()), std::vector<std::string>{"Full House"});
    rig.tap(*board->list()->rows().front()->checkButton());
    auto dialog = g.waitFor<GuildJoinDialog>();
    // Guild 5 has 20 members and counts as full; the other guilds have 3.
    EXPECT_TRUE(dialog->full());
    EXPECT_FALSE(dialog->joinButton()->mouseAccessible());
    ASSERT_TRUE(dialog->leaderRow());
    // Kept because the uid is needed at the end, after the dialog has closed, to recognise the
    // follow packet.
    const auto leader = dialog->leader();
    const int32_t state = leader->followState;
    ASSERT_TRUE(state == 0 || state == 2) << "a leader the player does not follow yet";
    rig.tap(*dialog->leaderRow()->followButton());
    ASSERT_TRUE(rig.waitForMessage()) << "the follow is asked for";
    rig.answerMessage(0);
    dialog = g.waitFor<GuildJoinDialog>();
    EXPECT_TRUE(rig.packets(ServletConstants::PACKET_CHENGESTATE_FOLLOW).empty()) << "batched until the dialog closes";
    rig.tap(*dialog->cancelButton());
    // Compared by pointer: the very board the dialog was opened from has to come back, not a new
    // one.
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == board; }, 3000))
        << rig.topName() << (rig.openMessage() ? rig.openMessage()->message() : "");
    rig.runFor(400);
    const auto follows = rig.packets(ServletConstants::PACKET_CHENGESTATE_FOLLOW);
    ASSERT_EQ(follows.size(), 1u);
    // Looks for the uid anywhere in the packet's text, so the check does not depend on which field
    // carries it.
    EXPECT_NE(follows.front().dump().find(std::to_string(leader->encodedUid)), std::string::npos);
    EXPECT_TRUE(rig.packets(ServletConstants::PACKET_JOIN_GUILD).empty());
    EXPECT_EQ(UserDataWrapper::wrapper.getGuildID(), -1);
}

TEST(GuildBoardE2E, AnEmptyBoardIsSaidAndTheMenuStays)
{
    Guilds g(json{{"guilds", json::array()}});
    auto& rig = g.rig;
    rig.tap(*g.world->featureButton(WorldGameState::GUILD));
    auto menu = g.waitFor<tav::GuildDialog>();
    rig.tap(*menu->guildListButton());
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("guild.dialog.hasnotlist"));
    rig.answerMessage(0);
    EXPECT_EQ(g.waitFor<tav::GuildDialog>(), menu);
    // Counts openings over the whole test, so a board that opened briefly and closed again would
    // fail here too.
    EXPECT_EQ(rig.openings(GuildListDialog::CLASS_NAME), 0u);
}

TEST(GuildBoardE2E, ALaterPageAnsweredWithNothingOrNoGuildsKeepsTheBoardsPagesInPlace)
{
    struct Case {
        const char* name;
        json reply;
        // Whether the player gets a message about the answer.
        bool said;
        const char* label;
    } const cases[] = {
        // No list at all: said, and the board stays on the page it showed.
        {"no list", nullptr, true, "1/3"},
        // A list without guilds: an empty page, nothing said.
        {"no guilds", json::array({json::array({2}), json::array()}), false, "2/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu's page 0 goes through; the board's first later page gets the answer.
        Guilds g(json{{"guilds", boardGuilds()},
                      {"packets", json::array({{{"packet", ServletConstants::PACKET_GET_GUILD_INFO_PAGE}, {"skip", 1},
                                                {"times", 1}, {"reply", c.reply}}})}});
        auto& rig = g.rig;
        auto board = openBoard(g);
        rig.runFor(800);
        const auto firstPage = names(*board->list());
        rig.tap(*board->nextArrow());
        rig.runFor(600);
        ASSERT_TRUE(rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting(); }));
        rig.runFor(100);
        // Checked both ways: the missing list must bring a message and the empty one must not.
        EXPECT_EQ(rig.openMessage() != nullptr, c.said);
        if (c.said) {
            EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("guild.dialog.hasnotlist"));
            rig.answerMessage(0);
            board = g.waitFor<GuildListDialog>();
            EXPECT_EQ(names(*board->list()), firstPage);
            EXPECT_FALSE(board->backArrow()->mouseAccessible());
        } else {
            // The empty page counts as page two, so there is a page to go back to.
            EXPECT_TRUE(names(*board->list()).empty());
            EXPECT_TRUE(board->backArrow()->mouseAccessible());
        }
        EXPECT_EQ(board->shownPageLabel(), c.label);
        // The board still knows of three pages in both cases, so a page lies ahead from 1/3 as
        // well as from 2/3.
        EXPECT_TRUE(board->nextArrow()->mouseAccessible());

        // The next page asked for again comes as the server has it, in its place.
        rig.tap(*board->nextArrow());
        rig.runFor(600);
        ASSERT_TRUE(rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting(); }));
        rig.runFor(100);
        // Without a list nothing was kept for page two, so the tap asks for it again and Guild 6
        // is on top. The empty page was kept in its place, so the same tap moves on to page three
        // with Guild 1 on top.
        const bool refetched = c.said;
        EXPECT_EQ(board->shownPageLabel(), refetched ? "2/3" : "3/3");
        ASSERT_FALSE(names(*board->list()).empty());
        EXPECT_EQ(names(*board->list()).front(), refetched ? "Guild 6" : "Guild 1");
        // The menu's page 0, the request with the prepared reply, and one more: page two again in
        // the first case, page three in the second.
        EXPECT_EQ(rig.packets(ServletConstants::PACKET_GET_GUILD_INFO_PAGE).size(), 3u);
    }
}
