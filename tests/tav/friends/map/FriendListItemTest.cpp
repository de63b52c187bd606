// The player row by the place it stands in (which controls it carries for which follow state),
// the last-login and comment texts, and what a follow or unfollow on it does to the row and the
// profile; with the follow batch those changes go into.
#include "support/UiRig.h"

#include "tav/data/GuildDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/friends/map/FriendDataManager.h"
#include "tav/friends/map/FriendListGroup.h"
#include "tav/friends/map/FriendListItem.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/ui/CheckBox.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/TextButton.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using strelltest::UiRig;
using tav::FriendDataManager;
using tav::FriendListItem;
using tav::UserDataWrapper;
using tav::UserProfileData;

namespace {

// The uid given to the logged-in player; a row whose card carries it is the player's own.
constexpr int32_t OWN_UID = 1001;
// One day in milliseconds, the unit of the login times.
constexpr double DAY = 86400000.0;

// A guild of -1 means the player belongs to none.
std::shared_ptr<UserProfileData> profile(int32_t uid, int32_t state, int32_t guild = -1, std::string name = "Rin")
{
    auto p = std::make_shared<UserProfileData>();
    p->encodedUid = uid;
    p->followState = int8_t(state);
    p->playerName = std::move(name);
    p->guildID = guild;
    p->leaderRoboId = 100;
    return p;
}

struct FriendListItemTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        // Logins this many days old or older share the one "over 30 days ago" text.
        rig.settings().rule->roundingFollowPastDay = 30;
        auto& player = rig.player();
        player.encodedUid = OWN_UID;
        // The limits are small so that tests can reach them: five friends fill the follow list,
        // and a player with numFollowers of 10 cannot be followed.
        player.maxFollowNum = 5;
        player.maxFollowerNum = 10;
        player.guildID = -1;
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{{"present.time.today", "today"},
                            {"present.time.day", " days ago"},
                            {"friend.follow.rounding.pastday", "over %1 days ago"},
                            {"option.player.comment.def", "Hello!"},
                            {"friend.follow.confirm.desc", "Follow %1?"},
                            {"friend.follow.overlimit", "Your follow list is full."},
                            {"friend.follower.overlimit", "%1 has too many followers."}})
            rig.settings().dict->uitext.set(key, value);
        // The wrapper is shared by the whole program, so friends left by an earlier test would
        // count towards the follow limit here.
        UserDataWrapper::wrapper.setFriendList(UserDataWrapper::Profiles{});
    }
    // The flags may not exist yet, so they are created first and brought to 11 entries before the
    // indexed write. Growing fills new entries with 0 and keeps the values already there.
    void guildFeature(bool on)
    {
        auto& flags = rig.settings().rule->ruleFlags;
        if (!flags)
            flags.emplace();
        flags->resize(11, 0);
        (*flags)[size_t(FriendListItem::GUILD_FEATURE_FLAG)] = on ? 1 : 0;
    }
    // Brings a row to the state a list would show it in: construct, let it load, setup(), then add
    // to the screen. Without a callback of its own the row reports to the real FriendDataManager
    // batch, which is shared between tests.
    std::shared_ptr<FriendListItem> row(int32_t kind, std::shared_ptr<UserProfileData> p, bool controls = true,
                                        FriendListItem::FollowCallback callback = FriendDataManager::changeFriendState)
    {
        auto item = std::make_shared<FriendListItem>(740, FriendListItem::ITEM_HEIGHT, kind, std::move(p), std::move(callback),
                                                     controls);
        // Loading needs frames to pass, and setup() is called only once the row says it is loaded.
        rig.frames(2);
        EXPECT_TRUE(item->isLoaded());
        item->setup();
        rig.screen->add(item);
        return item;
    }
    // The controls a row shows, in order: follow, following, mutual, mail, invite, tick.
    static std::string shown(const FriendListItem& item)
    {
        std::string out;
        // A part counts only when it exists, is visible and is enabled, so a button that was never
        // built and one that is merely hidden read the same in the result.
        const auto add = [&out](const char* name, const zokr::ZoEntity* part, bool enabled) {
            if (part && part->visible && enabled)
                out += (out.empty() ? "" : " ") + std::string(name);
        };
        // Generic because the buttons are not all of one class. The null check comes before
        // mouseAccessible(), as a row may lack any of them. The tick box has no such condition and
        // counts as soon as it exists and is visible.
        const auto button = [&](const char* name, const auto& b) { add(name, b.get(), b && b->mouseAccessible()); };
        button("follow", item.followButton());
        button("following", item.followingButton());
        button("mutual", item.mutualButton());
        button("mail", item.mailButton());
        button("invite", item.guildInviteButton());
        add("tick", item.tickBox().get(), item.tickBox() != nullptr);
        return out;
    }
    // Gives the dialog on top of the state stack after a few frames, or null when the top state is
    // something else, which is why callers check for null before reading it.
    std::shared_ptr<tav::MessageDialog> message()
    {
        rig.frames(3);
        return std::dynamic_pointer_cast<tav::MessageDialog>(zokr::Zo::states().back());
    }
    UiRig rig;
};

} // namespace

TEST_F(FriendListItemTest, EachPlaceShowsTheControlsOfItsFollowState)
{
    struct Case {
        const char* place;
        int32_t kind;
        int32_t state;
        // Whether the place asks for controls at all; false leaves even a mutual friend's row
        // bare.
        bool controls;
        bool own;
        bool guilds;
        // The viewer's position in the guild: in the table 0 is the leader and 2 a plain member.
        int32_t position;
        // The guild on the row's card: -1 for none, 5 for the viewer's own, 77 for another.
        int32_t rowGuild;
        const char* expected;
        // Expected width of the follow button; 0 skips the check, for rows where that button is
        // not looked at.
        int width;
    };
    // States read 0 for a stranger, 1 followed, 2 follower, 3 mutual. Mail comes only with a
    // mutual friend. With guilds on, the follow button narrows from 160 to 106 even when no invite
    // is shown, as the plain member's row proves, so the width depends on the feature and not on
    // the invite. The same stranger of guild 77 gets "follow invite" at position 0 and "follow" at
    // position 2.
    const std::vector<Case> cases = {
        {"followed player in the follow list", 0, 1, true, false, false, -1, -1, "following", 160},
        {"mutual friend in the follow list", 0, 3, true, false, false, -1, -1, "mutual mail", 160},
        {"follower in the follower list", 1, 2, true, false, false, -1, -1, "follow", 160},
        {"stranger in the search", 2, 0, true, false, false, -1, -1, "follow", 160},
        {"the unfollow question's row", -1, 3, false, false, false, -1, -1, "", 0},
        {"the player's own card", 0, 3, true, true, false, -1, -1, "", 0},
        {"raid participant", 4, 1, false, false, false, -1, -1, "", 0},
        {"rescue candidate", 5, 3, true, false, false, -1, -1, "tick", 0},
        {"leader sees a player of another guild", 2, 0, true, false, true, 0, 77, "follow invite", 106},
        {"leader sees a player of no guild", 2, 0, true, false, true, 0, -1, "follow invite", 106},
        {"a mere member never invites", 2, 0, true, false, true, 2, 77, "follow", 106},
        {"a member of the own guild is not invited", 0, 3, true, false, true, 0, 5, "mutual mail", 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        guildFeature(c.guilds);
        // The user and guild wrappers outlive a pass of the loop, so the values are written for
        // guild cases and others alike; otherwise a row would see the guild of the case before.
        UserDataWrapper::wrapper.setGuildID(c.guilds ? 5 : -1);
        UserDataWrapper::wrapper.setGuildPostion(c.position);
        auto guild = std::make_shared<tav::GuildData>();
        guild->gid = 5;
        guild->guildMember.emplace();
        // Puts uid 2005 on the member list, the uid used below for rows of guild 5, so that the
        // card and the guild agree on the membership.
        guild->guildMember->push_back(profile(2005, 3, 5));
        tav::GuildDataWrapper::init(c.guilds ? guild : nullptr);
        // Own card first, then the guild member, then an outsider. The uid matters because the row
        // finds out from it whether the card is the player's own.
        const int32_t uid = c.own ? OWN_UID : c.rowGuild == 5 ? 2005 : 2001;
        auto p = profile(uid, c.state, c.rowGuild);
        const auto item = row(c.kind, p, c.controls);
        EXPECT_EQ(shown(*item), c.expected);
        EXPECT_EQ(item->hasControls(), c.controls && !c.own);
        if (c.width)
            EXPECT_EQ(item->followButton()->width, c.width);
        // Stricter than shown(): for a member of the own guild the invite button is not built at
        // all, rather than hidden.
        if (c.rowGuild == 5)
            EXPECT_EQ(item->guildInviteButton(), nullptr);
        // The text is what a failure would mean. Setting up a row must leave the shared card
        // untouched, since other places read the same follow state.
        EXPECT_EQ(p->followState, c.state) << "the row writes what it shows back into the card";
        // Taken down within the pass, so that rows of earlier cases do not stay on the screen.
        item->dispose();
        rig.screen->remove(item);
    }
}

TEST_F(FriendListItemTest, LastLoginIsTodayDaysOrRoundedAndCommentsArePlainOneLineText)
{
    // A fixed moment instead of the clock, so the result depends only on the distance between the
    // two times.
    const double now = 1.7e12;
    struct Case {
        double ago;
        const char* expected;
    };
    // A login 60 seconds in the future has no age and gives "-". Whole days are counted downwards:
    // 23 hours is today, exactly 24 is 1 day, and 29 days and 5 seconds is still 29. The limit
    // itself is already rounded, so 30 days and 400 days read the same.
    for (const Case& c : std::vector<Case>{{-60000, "-"},
                                           {23 * 3600000.0, "today"},
                                           {DAY, "1 days ago"},
                                           {29 * DAY + 5000, "29 days ago"},
                                           {30 * DAY, "over 30 days ago"},
                                           {400 * DAY, "over 30 days ago"}})
        EXPECT_EQ(FriendListItem::lastLoginText(now, now - c.ago, 30), c.expected) << c.ago;

    EXPECT_EQ(FriendListItem::shownComment(""), "Hello!");
    // Only line breaks, so nothing is left after cleaning and the default text stands in, as for
    // an empty comment.
    EXPECT_EQ(FriendListItem::shownComment("\n\r"), "Hello!");
    // Markup is shown letter by letter and not interpreted, so a player cannot colour a comment.
    EXPECT_EQ(FriendListItem::shownComment("<font color='#ff0000'>hi</font>"), "<font color='#ff0000'>hi</font>");
    // The bell, the escape byte, the direction override and the line break are dropped, while the
    // printable "[2J" after the escape stays. The full-width exclamation mark comes out as a plain
    // one.
    EXPECT_EQ(FriendListItem::shownComment("a\u0007b\x1b[2Jc\u202Ed\r\ne\uFF01"), "ab[2Jcde!");
    // Unlike FriendIconButton::shortName, which keeps three characters of a name that is too long,
    // clip() keeps the full number given and then adds the dots.
    EXPECT_EQ(tav::PlayerText::clip("ミナミナミナ", 4), "ミナミナ...");
    // The two last bytes cannot occur in UTF-8. The length is given so that the string holds
    // exactly "ok" and those two.
    EXPECT_EQ(tav::PlayerText::line(std::string("ok\xff\xfe", 4)), "ok") << "broken bytes never reach the renderer";
}

TEST_F(FriendListItemTest, AnyCommentStaysWholeInsideItsBalloonAboveTheRescueCounts)
{
    auto& flags = rig.settings().rule->ruleFlags;
    if (!flags)
        flags.emplace();
    // Sized as in guildFeature(); here the raid flag is the one switched on, which the rescue
    // counts need.
    flags->resize(11, 0);
    (*flags)[size_t(FriendListItem::RAID_FEATURE_FLAG)] = 1;
    rig.settings().dict->uitext.set("friend.raid.rescue", "Rescued %1 / rescues %2");
    // Thirty wide characters without a space, so the text cannot rely on word breaks to fit the
    // balloon.
    std::string wide;
    for (int i = 0; i < 30; ++i)
        wide += "\u30DF";
    const std::string comments[] = {"", "Raids every evening!", "<a href='x'>link</a> plain text", wide,
                                    "Looking for friends who raid on weekends, say hi"};
    for (const auto& text : comments) {
        SCOPED_TRACE(text);
        // A fresh card for each text, so a comment is laid out from the start and nothing carries
        // over.
        auto p = profile(2001, 0);
        p->comment = text;
        p->rescuedNum = 12;
        p->rescueNum = 345;
        auto item = row(FriendListItem::KIND_FOLLOW, p);
        const auto& comment = item->commentField();
        ASSERT_TRUE(comment);
        // Joins the lines as they were laid out. A text cut off at the end or a dropped line would
        // make the result shorter than the comment the row means to show.
        std::string laidOut;
        for (int line = 0; line < comment->numLines(); ++line)
            laidOut += comment->lineText(line);
        EXPECT_EQ(laidOut, item->shownCommentText()) << "nothing of the comment is left out";
        EXPECT_GE(comment->x(), FriendListItem::BALLOON_X);
        EXPECT_LE(comment->x() + comment->width(), FriendListItem::BALLOON_X + FriendListItem::BALLOON_W);
        // The field fitting in the balloon is not enough; the text must also fit in the field.
        EXPECT_LE(comment->textWidth(), comment->width());
        EXPECT_GE(comment->y(), FriendListItem::BALLOON_Y);
        EXPECT_LE(comment->y() + comment->height(), FriendListItem::BALLOON_Y + FriendListItem::BALLOON_H)
            << comment->numLines() << " lines at " << comment->format().size << " px";
        // A long comment may be set smaller to fit, but not below this size.
        EXPECT_GE(comment->format().size, 14) << "still readable";
        const auto& rescue = item->rescueField();
        ASSERT_TRUE(rescue);
        EXPECT_EQ(rescue->text(), "Rescued 12 / rescues 345");
        // A text field draws its text GUTTER pixels inside its edge, so the visible top is
        // compared, not the top of the field. The field itself may therefore reach a little into
        // the gap.
        const double rescueTop = rescue->y() + plat::TextField::GUTTER;
        EXPECT_GE(rescueTop, FriendListItem::BALLOON_Y + FriendListItem::BALLOON_H + 2) << "clear of the balloon";
        EXPECT_LE(rescueTop + rescue->textHeight(), FriendListItem::ITEM_HEIGHT);
        // The row does not grow with its comment; the list places rows at a fixed distance and
        // relies on it.
        EXPECT_EQ(item->height, FriendListItem::ITEM_HEIGHT);
        item->dispose();
    }
}

// Follows the whole way of a follow: button, question, OK, callback, new state. Then come the two
// ways it can fail, after the question when the callback returns false, and before it when the
// other player's followers are full.
TEST_F(FriendListItemTest, AConfirmedFollowShowsTheNewStateAndARefusedOneIsTakenBack)
{
    struct Case {
        const char* place;
        int32_t kind;
        int32_t before;
        int32_t after;
    };
    // The place can know more than the card. In the follower list a card that says 0 still belongs
    // to someone who follows the player, so following back gives 3, while the same 0 in the search
    // gives 1. A follower found by search goes from 2 to 3.
    for (const Case& c : std::vector<Case>{{"follower list, card said none", 1, 0, 3},
                                           {"search, a follower", 2, 2, 3},
                                           {"search, a stranger", 2, 0, 1}}) {
        SCOPED_TRACE(c.place);
        auto p = profile(2001, c.before);
        std::vector<int32_t> directions;
        // Returning true accepts the change. The directions are kept to show that one tap and one
        // OK report a single follow.
        const auto item = row(c.kind, p, true, [&](const auto&, int32_t direction) {
            directions.push_back(direction);
            return true;
        });
        rig.tap(*item->followButton());
        // Gives the question time to open before message() looks for it.
        rig.runFor(200);
        const auto confirm = message();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->message(), "Follow Rin?");
        rig.tap(*confirm->okButton());
        rig.runFor(300);
        EXPECT_EQ(p->followState, c.after);
        EXPECT_EQ(directions, std::vector<int32_t>{FriendListItem::ADD_FOLLOW});
        item->dispose();
        rig.screen->remove(item);
    }

    // Refused for the player's own limit: the row and the card go back, and the limit is told.
    auto p = profile(2002, 2);
    // False is how the callback refuses a follow, as the batch does when the follow list is full.
    const auto item = row(2, p, true, [](const auto&, int32_t) { return false; });
    // 0 is the answer of the OK button, given directly so that the question can be left out.
    item->followCallback(0);
    // The state is back at 2, follower, and not at 0: the refusal restores what was there before.
    EXPECT_EQ(p->followState, 2);
    EXPECT_EQ(shown(*item), "follow");
    const auto told = message();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->message(), "Your follow list is full.");
    // Takes the limit message off the stack, so that the next message() finds the new dialog and
    // not this one.
    zokr::Zo::popState();

    // A player whose followers are full is not offered the question at all.
    auto full = profile(2003, 0, -1, "Kai");
    // Equal to maxFollowerNum from SetUp, so the limit is reached at 10 and not first passed at
    // 11.
    full->numFollowers = 10;
    const auto fullRow = row(2, full);
    rig.tap(*fullRow->followButton());
    rig.runFor(200);
    const auto refused = message();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message(), "Kai has too many followers.");
    // A plain message instead of a question: the refusal comes before there is anything to
    // confirm.
    EXPECT_EQ(refused->kind(), tav::MessageDialog::TYPE_MESSAGE);
}

TEST_F(FriendListItemTest, AnUnfollowLeavesTheFollowButtonAndTakesTheMailButtonAway)
{
    // Unfollowing takes away only the player's half of the relation: a mutual friend, 3, becomes a
    // follower, 2, and a followed player, 1, becomes a stranger, 0. Both rows end with the follow
    // button alone.
    for (const int32_t state : {3, 1}) {
        auto p = profile(2001, state);
        std::vector<int32_t> directions;
        const auto item = row(0, p, true, [&](const auto&, int32_t direction) {
            directions.push_back(direction);
            return true;
        });
        // 1 is the cancel answer and must neither touch the card nor reach the callback; 0
        // confirms.
        item->unfollowCollBack(1);
        EXPECT_EQ(p->followState, state) << "a cancelled question changes nothing";
        EXPECT_TRUE(directions.empty());
        item->unfollowCollBack(0);
        EXPECT_EQ(p->followState, state == 3 ? 2 : 0);
        EXPECT_EQ(shown(*item), "follow");
        EXPECT_EQ(directions, std::vector<int32_t>{FriendListItem::REMOVE_FOLLOW});
        item->dispose();
        rig.screen->remove(item);
    }
}

TEST_F(FriendListItemTest, TheBatchKeepsOnlyTheNetChangeAndRefusesAFollowBeyondTheLimit)
{
    // One card for each relation: stranger, followed, mutual and follower. They are shared by all
    // cases, so a follow state changed in one case carries into the next; the friend list and the
    // batch start afresh each time.
    const auto a = profile(2001, 0);
    const auto b = profile(2002, 1);
    const auto c = profile(2003, 3);
    const auto d = profile(2004, 2);
    using Step = std::pair<std::shared_ptr<UserProfileData>, int32_t>;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // The uids expected in the batch, joined with commas; no value means nothing is pending in
        // that direction, which differs from an empty string.
        std::optional<std::string> follows;
        std::optional<std::string> unfollows;
        // Uids in list order, which also shows where a change puts a friend.
        std::vector<int32_t> friends;
    };
    constexpr int32_t ADD = FriendDataManager::ADD_FOLLOW;
    constexpr int32_t REMOVE = FriendDataManager::REMOVE_FOLLOW;
    // Opposite steps on one player cancel out of the batch but can still move the friend: b,
    // unfollowed and followed again, goes to the end, so 2002,2003 becomes 2003,2002. In the mix,
    // a is added and removed and leaves no trace, c goes to the unfollows, and d is appended,
    // leaving 2002,2004.
    const std::vector<Case> cases = {
        {"follow then unfollow", {{a, ADD}, {a, REMOVE}}, std::nullopt, std::nullopt, {2002, 2003}},
        {"unfollow then follow again", {{b, REMOVE}, {b, ADD}}, std::nullopt, std::nullopt, {2003, 2002}},
        {"only unfollows", {{b, REMOVE}, {c, REMOVE}}, std::nullopt, "2002,2003", {}},
        {"two follows in order", {{d, ADD}, {a, ADD}}, "2004,2001", std::nullopt, {2002, 2003, 2004, 2001}},
        {"a mix", {{a, ADD}, {c, REMOVE}, {a, REMOVE}, {d, ADD}}, "2004", "2003", {2002, 2004}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        UserDataWrapper::wrapper.setFriendList(UserDataWrapper::Profiles{b, c});
        std::vector<std::pair<int32_t, int32_t>> told;
        // Starts a new batch with a listener, so pending changes of the previous case do not leak
        // into this one.
        FriendDataManager::init([&](int32_t direction, const auto& p) { told.emplace_back(direction, p->encodedUid); });
        for (const auto& [p, direction] : cs.steps)
            EXPECT_TRUE(FriendDataManager::changeFriendState(p, direction));
        EXPECT_EQ(FriendDataManager::joined(FriendDataManager::pendingFollows()), cs.follows);
        EXPECT_EQ(FriendDataManager::joined(FriendDataManager::pendingUnfollows()), cs.unfollows);
        std::vector<int32_t> friends;
        for (const auto& f : *UserDataWrapper::wrapper.getFriendList())
            friends.push_back(f->encodedUid);
        EXPECT_EQ(friends, cs.friends);
        // Steps that cancel each other are told as well, so the listener sees two calls where the
        // batch ends up empty.
        EXPECT_EQ(told.size(), cs.steps.size()) << "every change is told, as it happens";
    }
    EXPECT_EQ(d->followState, 3) << "a follower followed back is mutual";

    // With as many friends as the player may follow, a follow changes nothing.
    UserDataWrapper::wrapper.setFriendList(UserDataWrapper::Profiles{profile(1, 1), profile(2, 1), profile(3, 1), profile(4, 1), profile(5, 1)});
    FriendDataManager::init({});
    // Five friends against a maxFollowNum of 5. The refusal must leave both the batch and the
    // friend list as they were.
    EXPECT_FALSE(FriendDataManager::changeFriendState(profile(2009, 0), FriendDataManager::ADD_FOLLOW));
    EXPECT_FALSE(FriendDataManager::pendingFollows());
    EXPECT_EQ(UserDataWrapper::wrapper.getFriendNum(), 5);

    // Nothing pending: no request, the end runs, and the batch is gone.
    bool ended = false;
    // The second function runs when the batch is finished. It is checked straight after the push,
    // with no frames between, so with nothing to send it has to run within the call.
    FriendDataManager::init({}, [&] { ended = true; });
    FriendDataManager::pushFriendList();
    EXPECT_TRUE(ended);
}

TEST_F(FriendListItemTest, TheListShowsTheLastProfileOnTopAndAnEmptyListIsLoaded)
{
    tav::FriendListGroup list(760, 400);
    list.setup(UserDataWrapper::Profiles{profile(1, 0, -1, "a"), profile(2, 0, -1, "b"), profile(3, 0, -1, "c")}, 0, {});
    rig.frames(2);
    ASSERT_TRUE(list.isLoaded());
    // Called after loading, in the same order as row() uses for a single item.
    list.setupPanel();
    std::vector<std::string> order;
    for (const auto& r : list.rows())
        order.push_back(r->getUserProfileData()->playerName);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
    // Each row lies one pixel more than its height below the last, leaving a thin gap.
    EXPECT_EQ(list.rows()[1]->y, FriendListItem::ITEM_HEIGHT + 1);
    // A missing list and an empty one are treated alike. Both clear the three rows set before and
    // count as loaded at once, with no frames run, so a screen waiting for the list does not hang.
    for (const auto& empty : {std::optional<UserDataWrapper::Profiles>{}, std::optional<UserDataWrapper::Profiles>{UserDataWrapper::Profiles{}}}) {
        list.setup(empty, 0, {});
        EXPECT_TRUE(list.rows().empty());
        EXPECT_TRUE(list.isLoaded());
    }
}
