// The guild chat's pages and column without a server: lines cut into pages by height, the lines
// about members handed on once each, day separators, muted members' talk, the newest pages drawn
// first, received pages appended with the oldest on view dropped at the cap; and the member
// list's order, its grid and its moves.
#include "support/UiRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/GuildChatLogData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/guild/GuildMemberListGroup.h"
#include "tav/guild/GuildMessageHistoryArrayItem.h"
#include "tav/guild/GuildMessageHistoryGroup.h"
#include "tav/ui/CommonUIDesc.h"

#include <gtest/gtest.h>

#include <utility>

using strelltest::UiRig;
using tav::GuildChatLogData;
using tav::GuildMemberListGroup;
using tav::GuildMessageHistoryArrayItem;
using tav::GuildMessageHistoryGroup;
using Line = tav::LocalGuildChatLogData;
using Lines = std::vector<Line>;

namespace {

constexpr double DAY = 86400000.0;
constexpr double NOON = 1.7600004e12;

Line line(int32_t type, int32_t uid, const std::string& message, double date = NOON)
{
    Line l;
    l.type = type;
    l.encodingUid = uid;
    l.playerName = "P" + std::to_string(uid);
    l.message = message;
    l.date = date;
    return l;
}

Lines talk(int n, double date = NOON, int32_t uid = 7)
{
    Lines lines;
    for (int i = 0; i < n; ++i)
        lines.push_back(line(GuildChatLogData::GUILD_MESSAGE_TYPE_NORMAL, uid, "line " + std::to_string(i), date + i));
    return lines;
}

struct ChatPages : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        rig.player();
    }
    std::shared_ptr<GuildMessageHistoryArrayItem> page(GuildMessageHistoryArrayItem::Handler handler = {},
                                                      std::optional<std::string> day = std::nullopt)
    {
        return std::make_shared<GuildMessageHistoryArrayItem>(nullptr, nullptr, nullptr, std::move(day), std::move(handler));
    }
    UiRig rig;
};

} // namespace

TEST_F(ChatPages, APageTakesLinesWhileTheirTopsStayWithinItsHeight)
{
    const Lines lines = talk(60);
    auto first = page();
    const Lines rest = first->preSetup(lines);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(first->lines().size() + rest.size(), lines.size()) << "every line once";
    EXPECT_EQ(rest.front().message, lines[first->lines().size()].message) << "the rest starts where the page ended";
    // The last line's top lies within the limit; the next one's would not.
    const double lastTop = first->reservedHeight() - GuildMessageHistoryArrayItem::LINE_STEP;
    EXPECT_LE(lastTop, GuildMessageHistoryArrayItem::PAGE_LIMIT);
    EXPECT_GT(first->reservedHeight(), GuildMessageHistoryArrayItem::PAGE_LIMIT);
    // The next page continues on the same day: no separator of its own.
    auto second = page({}, first->lastedCheckDay());
    second->preSetup(rest);
    second->setup();
    EXPECT_TRUE(second->separators().empty());
    first->setup();
    EXPECT_EQ(first->separators().size(), 1u) << "the first line of the day";
}

TEST_F(ChatPages, DaySeparatorsStandBeforeTheFirstLineOfEachDay)
{
    struct Case {
        std::vector<double> dates;
        size_t separators;
    } const cases[] = {
        {{NOON, NOON + 1, NOON + 2}, 1},
        {{NOON, NOON + DAY, NOON + DAY + 5}, 2},
        {{NOON, NOON + DAY, NOON + 2 * DAY}, 3},
    };
    for (const auto& c : cases) {
        Lines lines;
        for (const double date : c.dates)
            lines.push_back(line(GuildChatLogData::GUILD_MESSAGE_TYPE_NORMAL, 7, "hi", date));
        auto p = page();
        p->preSetup(lines);
        p->setup();
        EXPECT_EQ(p->separators().size(), c.separators) << c.dates.size();
    }
}

TEST_F(ChatPages, LinesAboutMembersReachTheHandlerOnceInOrderAndSomeTakeNoRoom)
{
    std::vector<std::pair<int32_t, int32_t>> heard;
    const auto handler = [&](int32_t kind, int32_t uid) { heard.emplace_back(kind, uid); };
    Lines lines = talk(22);
    lines.push_back(line(GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_LOGIN, 11, ""));
    lines.push_back(line(GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_JOIN, 12, "Kai joined the guild."));
    lines.push_back(line(GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_JOIN, 13, "Rin joined the guild."));
    lines.push_back(line(GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_UPDATE_GUILDINFO, 14, ""));
    lines.push_back(line(GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_KICK, 15, "Vex was removed."));
    Lines rest = lines;
    std::optional<std::string> day;
    size_t pages = 0;
    size_t shown = 0;
    while (!rest.empty()) {
        auto p = page(handler, day);
        rest = p->preSetup(rest);
        day = p->lastedCheckDay();
        shown += p->lines().size();
        ++pages;
    }
    EXPECT_GE(pages, 2u) << "the lines about members run over into a second page";
    EXPECT_EQ(shown, lines.size() - 2) << "logins and changed information take no room";
    const std::vector<std::pair<int32_t, int32_t>> wanted{{6, 11}, {1, 12}, {1, 13}, {8, 14}, {4, 15}};
    EXPECT_EQ(heard, wanted);
}

TEST_F(ChatPages, AMutedMembersTalkIsKeptOutOfThePage)
{
    tav::DataStorage::makeLocalData();
    tav::DataStorage::getLocalData()->addDisabledGuildChatMember(9);
    Lines lines = talk(2, NOON, 7);
    lines.push_back(line(GuildChatLogData::GUILD_MESSAGE_TYPE_NORMAL, 9, "muted"));
    lines.push_back(line(GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_LEAVE, 9, "P9 left the guild."));
    auto p = page();
    p->preSetup(lines);
    p->setup();
    EXPECT_EQ(p->shownTexts(), (std::vector<std::string>{"line 0", "line 1", "P9 left the guild."}));
}

TEST_F(ChatPages, OthersLinesAreShownAsTheirWordsOnOneLine)
{
    const std::string longWord(120, 'x');
    struct Case {
        std::string message;
        std::string shown;
    } const cases[] = {
        {"<b>bold</b> <font color='red'>x</font>", "<b>bold</b> <font color='red'>x</font>"},
        {"two\nlines\r", "twolines"},
        {"bell\x07 esc\x1b[31m", "bell esc[31m"},
        {"\xEF\xBC\x81", "!"},
        {longWord, longWord},
    };
    for (const auto& c : cases) {
        auto p = page();
        p->preSetup({line(GuildChatLogData::GUILD_MESSAGE_TYPE_NORMAL, 7, c.message)});
        p->setup();
        ASSERT_EQ(p->shownTexts().size(), 1u);
        EXPECT_EQ(p->shownTexts()[0], c.shown);
    }
    // A word longer than the balloon breaks within it instead of running off the page.
    EXPECT_GT(GuildMessageHistoryArrayItem::textHeight(line(0, 7, longWord)), GuildMessageHistoryArrayItem::TEXT_MIN);
}

TEST_F(ChatPages, TheColumnShowsTheNewestPagesAndDropsTheOldestOnViewAtTheCap)
{
    rig.model().rule().maxAddGuildLogNum = 4;
    GuildMessageHistoryGroup column(450, 455);
    column.setup(talk(6 * 23), nullptr, nullptr, nullptr);
    const size_t retained = column.retainedPages().size();
    ASSERT_GE(retained, 6u);
    EXPECT_EQ(column.pagesOnView().size(), size_t(GuildMessageHistoryGroup::INITIAL_COUNT));
    EXPECT_EQ(column.firstShownIndex(), retained - GuildMessageHistoryGroup::INITIAL_COUNT);
    column.setupPanel();
    column.setScrollBarPos();
    EXPECT_TRUE(column.atNewest());

    // A page for each received batch; at the cap of four each new one drops the oldest on view.
    struct Step {
        size_t onView;
        size_t firstShown;
    } const steps[] = {{4, retained - 3}, {4, retained - 2}, {4, retained - 1}};
    double date = NOON + 10000;
    for (const auto& step : steps) {
        column.addGuildMessage({line(0, 7, "new", date++)});
        EXPECT_EQ(column.pagesOnView().size(), step.onView);
        EXPECT_EQ(column.firstShownIndex(), step.firstShown);
        EXPECT_TRUE(column.atNewest()) << "a reader at the newest line follows";
    }
    EXPECT_EQ(column.pagesOnView().back()->shownTexts(), std::vector<std::string>{"new"});
}

TEST_F(ChatPages, AReaderFurtherUpKeepsSeeingTheSameLines)
{
    GuildMessageHistoryGroup column(450, 455);
    column.setup(talk(3 * 23), nullptr, nullptr, nullptr);
    column.setupPanel();
    column.setGroupPosition(column.getMinimumOffset());
    const auto top = column.pagesOnView().front();
    const double shownAt = top->y + column.contentOffset();
    column.addGuildMessage({line(0, 7, "new", NOON + 50000)});
    EXPECT_DOUBLE_EQ(top->y + column.contentOffset(), shownAt);
    EXPECT_FALSE(column.atNewest());
}

TEST_F(ChatPages, AReaderWithinTenPixelsOfTheNewestLineFollowsItAndOneFurtherUpStays)
{
    struct Case {
        int32_t cap;
        int distance;
        bool follows;
    } const cases[] = {
        // Below the cap: a follower keeps its small distance from the newest line.
        {10, 0, true}, {10, 10, true}, {10, 11, false}, {10, 300, false},
        // At the cap the oldest page on view goes: a follower lands on the newest line, the
        // others keep the same lines although the pages moved up by the dropped page.
        {3, 0, true}, {3, 7, true}, {3, 11, false}, {3, 300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cap " + std::to_string(c.cap) + ", " + std::to_string(c.distance) + " px above the newest line");
        rig.model().rule().maxAddGuildLogNum = c.cap;
        GuildMessageHistoryGroup column(450, 455);
        column.setup(talk(3 * 23), nullptr, nullptr, nullptr);
        ASSERT_EQ(column.pagesOnView().size(), 3u);
        column.setupPanel();
        column.setScrollBarPos();
        column.setGroupPosition(column.getMaximumOffset() + c.distance);
        const auto seen = column.pagesOnView().back();
        const double seenAt = seen->y + column.contentOffset();

        column.addGuildMessage({line(0, 7, "new", NOON + 50000)});
        const bool dropped = c.cap == 3;
        EXPECT_EQ(column.droppedHeight() > 0, dropped);
        if (!c.follows) {
            EXPECT_DOUBLE_EQ(seen->y + column.contentOffset(), seenAt) << "the same lines in view";
            continue;
        }
        const int expected = column.getMaximumOffset() + (dropped ? 0 : c.distance);
        EXPECT_EQ(int(column.contentOffset()), expected);
    }
}

TEST_F(ChatPages, APageThatCannotBeDrawnHalvesThePagesAnOpeningDrawsForTheRestOfTheRun)
{
    std::string huge;
    while (huge.size() < 12000)
        huge += "word ";
    const Line tall = line(0, 8, huge, NOON + 100);
    ASSERT_GT(GuildMessageHistoryArrayItem::textHeight(tall), GuildMessageHistoryArrayItem::MAX_SURFACE_HEIGHT);
    rig.model().rule().maxAddGuildLogNum = 8;

    // Three pages, the middle one too tall to draw: the opening draws only the newest then.
    Lines lines = talk(40);
    lines.push_back(tall);
    for (const Line& later : talk(10, NOON + 200))
        lines.push_back(later);
    GuildMessageHistoryGroup column(450, 455);
    column.setup(lines, nullptr, nullptr, nullptr);
    ASSERT_EQ(column.retainedPages().size(), 3u);
    EXPECT_EQ(GuildMessageHistoryGroup::initialCount(), 1);
    EXPECT_EQ(column.pageCap(), 4);
    ASSERT_EQ(column.pagesOnView().size(), 1u);
    EXPECT_EQ(column.pagesOnView().front()->lines().front().message, "line 0") << "the newest page";
    EXPECT_EQ(column.firstShownIndex(), 2u);

    // The next opening starts from the halved count; the cap is the rule's again.
    GuildMessageHistoryGroup next(450, 455);
    next.setup(talk(3 * 23), nullptr, nullptr, nullptr);
    EXPECT_EQ(next.pagesOnView().size(), 1u);
    EXPECT_EQ(next.pageCap(), 8);

    // Failing again brings the count to nothing shown; received lines still show, and with no page
    // on view none is dropped.
    GuildMessageHistoryGroup last(450, 455);
    last.setup({tall}, nullptr, nullptr, nullptr);
    EXPECT_EQ(GuildMessageHistoryGroup::initialCount(), 0);
    EXPECT_TRUE(last.pagesOnView().empty());
    EXPECT_GE(last.pageCap(), 1);
    last.addGuildMessage({line(0, 7, "after", NOON + 300)});
    ASSERT_EQ(last.pagesOnView().size(), 1u);
    EXPECT_EQ(last.pagesOnView().front()->shownTexts(), std::vector<std::string>{"after"});
    // A received line too tall to draw is not shown; the lines before it stay.
    last.addGuildMessage({tall});
    EXPECT_EQ(last.pagesOnView().size(), 1u);
}

TEST(GuildMembers, TheListPutsTheLeaderFirstThenMembersOnLineThenOffLine)
{
    UiRig rig;
    rig.startScreen();
    tav::CommonUIDesc::init();
    rig.player();
    const auto member = [](int32_t uid, bool online, int32_t position = 2) {
        auto p = std::make_shared<tav::UserProfileData>();
        p->encodedUid = uid;
        p->playerName = "M" + std::to_string(uid);
        p->online = online;
        p->guildPosition = position;
        return p;
    };
    // A, B off line; L the leader; C, D on line: sorted off line first as the screen hands them.
    GuildMemberListGroup::Entries entries{{0, member(1, false)}, {0, member(2, false)}, {1, member(9, true, 0)},
                                          {1, member(3, true)},  {1, member(4, true)}};
    GuildMemberListGroup list(640, 375);
    list.setup(entries, {});
    for (int i = 0; i < 20 && !list.isLoaded(); ++i)
        rig.frame();
    list.setupPanel();
    EXPECT_EQ(list.order(), (std::vector<int32_t>{9, 4, 3, 2, 1}));

    struct Move {
        int32_t uid;
        bool online;
        std::vector<int32_t> order;
    } const moves[] = {
        {1, true, {9, 1, 4, 3, 2}},  // on line: to the second place
        {4, false, {9, 1, 3, 2, 4}}, // off line: to the end
        {9, false, {9, 1, 3, 2, 4}}, // the leader stays first
    };
    for (const auto& m : moves) {
        list.changeOnlineStateGuildMember(m.uid, m.online);
        EXPECT_EQ(list.order(), m.order) << m.uid;
    }
    EXPECT_FALSE(list.tiles().front()->getUserProfileData()->online) << "the leader's state changed in place";

    // A joining member lands right after the last member on line, once its pictures are in.
    list.addGuildMember(member(5, true));
    for (int i = 0; i < 20 && list.tiles().size() < 6; ++i)
        rig.frame();
    EXPECT_EQ(list.order(), (std::vector<int32_t>{9, 1, 3, 5, 2, 4}));
    list.changeGuildLeader(2);
    EXPECT_EQ(list.order().front(), 2);
    list.removeGuildMember(77);
    EXPECT_EQ(list.tiles().size(), 6u) << "no such member: nothing goes";

    struct Cell {
        size_t n;
        double x;
        double y;
    } const cells[] = {{1, 10, 0}, {2, 316, 0}, {5, 10, 154}, {6, 316, 154}};
    for (const auto& c : cells) {
        EXPECT_DOUBLE_EQ(GuildMemberListGroup::cellOf(c.n).x, c.x) << c.n;
        EXPECT_DOUBLE_EQ(GuildMemberListGroup::cellOf(c.n).y, c.y) << c.n;
    }
}
