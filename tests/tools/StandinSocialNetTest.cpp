// The stand-in's world of other players as an independent server would keep it: follow batches
// with both limits, search and paging, mail only between mutual followers and taken only by key,
// and presents granted once each, worded in their reader's language.
#include "support/NetHarness.h"

#include "tav/data/DataStorage.h"
#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/ReceivedPrivateMailData.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using tav::ServletConstants;
using tav::StrellPacketUtil;
using tav::Value;

namespace {

struct World {
    explicit World(nlohmann::json scenario)
        : net(std::move(scenario))
    {
        tav::DataStorage::setUiid(std::string(36, 'e'));
        net.login();
    }
    Value ask(std::shared_ptr<tav::StrellPacket> packet)
    {
        std::optional<Value> reply;
        net.connector().sendRequest(std::move(packet), [&](const Value& value) { reply = value; });
        // Only a reply ends this wait successfully, so a refusal fails the test here. EXPECT is
        // used because a fatal assertion cannot stand in a function that returns a value; the
        // caller then gets a null Value.
        EXPECT_TRUE(net.waitFor([&] { return reply.has_value(); }));
        return reply.value_or(Value());
    }
    Value follow(const char* follows, const char* unfollows)
    {
        // A null argument travels as a null Value, so a step can follow without unfollowing or the
        // reverse. Each text may hold several keys parted by commas.
        return ask(StrellPacketUtil::createWithObject(
            ServletConstants::PACKET_CHENGESTATE_FOLLOW,
            Value::list({follows ? Value::text(follows) : Value(), unfollows ? Value::text(unfollows) : Value()})));
    }
    strelltest::NetHarness net;
};

std::vector<int32_t> numbers(const Value& list)
{
    // A reply that is no list gives an empty vector, so an expected empty result accepts a null
    // reply as well as an empty list.
    std::vector<int32_t> out;
    if (list.isList())
        for (const Value& v : list.asList())
            out.push_back(int32_t(v.asNumber()));
    return out;
}

} // namespace

TEST(StandinSocialNet, FollowBatchesKeepBothLimitsAndListsFollowThem)
{
    // The player already follows 2001, which uses one of the three places. 3050 shows one follower
    // but has five on the server, and the refusal goes by the five.
    World w(nlohmann::json{{"player", {{"maxFollowNum", 3}, {"maxFollowerNum", 5}}},
             {"friends", {{{"encodedUid", 2001}, {"followState", 3}}}},
             {"people", {{{"encodedUid", 3050}, {"playerName", "Full"}, {"numFollowers", 1}, {"serverFollowers", 5}}}}});
    // The steps run in turn on one World. After 3001 the player follows two; the next batch drops
    // 2001 and adds two, which stays at 3 only because the unfollow counts in the same batch. 3005
    // is then refused, and accepted once 3001 is gone.
    struct Step {
        const char* follows;
        const char* unfollows;
        std::vector<int32_t> refused;
    };
    // 3050's followers are full on the server; the third follow passes the player's limit of 3.
    for (const Step& s : std::vector<Step>{{"3001,3050", nullptr, {3050}}, {"3003,3004", "2001", {}}, {"3005", nullptr, {3005}},
                                           {nullptr, "3001", {}}, {"3005", nullptr, {}}})
        EXPECT_EQ(numbers(w.follow(s.follows, s.unfollows)), s.refused) << (s.follows ? s.follows : "-");
    const Value followers = w.ask(StrellPacketUtil::create(ServletConstants::PACKET_GET_FOLLOWERLIST));
    ASSERT_TRUE(followers.isList());
    const Value count = w.ask(StrellPacketUtil::create(ServletConstants::PACKET_GET_NUM_FOLLOWERS));
    // The count request must agree with the list's length; the braces make a vector of one
    // element, not one of that size.
    EXPECT_EQ(numbers(count), std::vector<int32_t>{int32_t(followers.asList().size())});
    for (const Value& f : followers.asList())
        EXPECT_TRUE(f.recordAs<tav::UserProfileData>()->followState & tav::UserProfileData::FOLLOWSTATE_FOLLOWER);

    // Recommended players leave out those followed; the search finds by key and by name.
    const Value page = w.ask(StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_RECOMMEND_FRIENDLIST, 0));
    // Element 1 of the page holds the players. followState is a set of bits, so the follow bit is
    // tested by itself.
    for (const Value& p : page.asList().at(1).asList())
        EXPECT_FALSE(p.recordAs<tav::UserProfileData>()->followState & tav::UserProfileData::FOLLOWSTATE_FOLLOW);
    EXPECT_GE(numbers(page.asList().at(0)).at(0), 3);
    // Mode 2 looks a player up by key and mode 1 by part of the name. A search that finds nothing,
    // or a key that is no number, replies null and not an empty list.
    const auto search = [&](int mode, const char* text) {
        return w.ask(StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_SEARCH_PLAYER, Value::number(mode), Value::text(text)));
    };
    EXPECT_EQ(search(2, "3027").asList().at(0).recordAs<tav::UserProfileData>()->playerName, "ミナ");
    EXPECT_EQ(search(1, "ゾー").asList().size(), 1u);
    EXPECT_TRUE(search(1, "nobody").isNull());
    EXPECT_TRUE(search(2, "12x").isNull());
}

TEST(StandinSocialNet, MailGoesToMutualFollowersAndLeavesOnlyByKey)
{
    // 2001 is a mutual follower (3), 2002 only followed (1). With answerMails off no answer joins
    // the two mails in the box, so the key lists below stay exact.
    World w(nlohmann::json{{"friends", {{{"encodedUid", 2001}, {"followState", 3}}, {{"encodedUid", 2002}, {"followState", 1}}}},
             {"mails", {{{"sender", 2001}, {"message", "one"}}, {{"sender", 2001}, {"message", "two"}}}},
             {"answerMails", false}});
    const auto send = [&](int to, int invitation, const char* text) {
        return numbers(w.ask(StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_SEND_MSG,
                                                                      Value::list({Value::number(to), Value::number(invitation)}),
                                                                      Value::text(text))));
    };
    // 0 means the mail was accepted and 1 that it was refused; a refusal is still a normal reply,
    // as ask() needs.
    EXPECT_EQ(send(2001, 0, "hello"), std::vector<int32_t>{0});
    EXPECT_EQ(send(2002, 0, "hello"), std::vector<int32_t>{1}) << "followed, but not following back";
    EXPECT_EQ(send(2001, 1, "join us"), std::vector<int32_t>{1}) << "the player leads no guild";
    EXPECT_EQ(send(2001, 0, "x"), std::vector<int32_t>{1});

    const auto keys = [&] {
        std::vector<int32_t> out;
        const Value list = w.ask(StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_MESSAGELIST, 0));
        if (list.isList())
            for (const Value& m : list.asList())
                out.push_back(m.recordAs<tav::ReceivedPrivateMailData>()->uniqueKey);
        return out;
    };
    EXPECT_EQ(keys(), (std::vector<int32_t>{41, 42}));
    // A key given twice and one that is not in the box must do no harm: 42 goes and 41 stays.
    w.ask(StrellPacketUtil::createWithObject(ServletConstants::PACKET_REMOVE_MASSAGES, Value::text("42,42,99")));
    EXPECT_EQ(keys(), std::vector<int32_t>{41});
}

TEST(StandinSocialNet, EachPresentIsGrantedOnce)
{
    World w(nlohmann::json{{"presents", nlohmann::json::array({{{"item", {{"kind", 1}, {"id", 300}, {"num", 1}}}},
                                                                {{"item", {{"kind", 8}, {"id", 40}, {"num", 1}}}},
                                                                {{"type", 1}}})}});
    const Value box = w.ask(StrellPacketUtil::create(ServletConstants::PACKET_PRESENT_LIST));
    ASSERT_EQ(box.asList().size(), 3u);
    const int32_t coins = box.asList()[0].recordAs<tav::ReceivedSystemMailData>()->uniqueKey;
    const Value one = w.ask(StrellPacketUtil::createWithInt(ServletConstants::PACKET_PRESENT_GET, coins));
    // The reply lists first the presents still in the box, then those just taken: 2 and 1 of the
    // three.
    EXPECT_EQ(one.asList().at(0).asList().size(), 2u);
    EXPECT_EQ(one.asList().at(1).asList().size(), 1u);
    const Value again = w.ask(StrellPacketUtil::createWithInt(ServletConstants::PACKET_PRESENT_GET, coins));
    EXPECT_TRUE(again.asList().at(1).asList().empty()) << "a present taken is gone";
    // -1 asks for all that remain, here two, since the first was already taken.
    const Value all = w.ask(StrellPacketUtil::createWithInt(ServletConstants::PACKET_PRESENT_GET, -1));
    EXPECT_TRUE(all.asList().at(0).asList().empty());
    EXPECT_EQ(all.asList().at(1).asList().size(), 2u);
    EXPECT_EQ(all.asList().at(2).asList().size(), 2u) << "a value for each, the message's none";
}

TEST(StandinSocialNet, AnAnsweredMailIsDatedJustAfterItSoTheMailBoxNeverListsItAsComing)
{
    // answerMails is not switched off here, so the friend answers.
    World w(nlohmann::json{{"friends", {{{"encodedUid", 2001}, {"followState", 3}}}}});
    const auto now = [] {
        using namespace std::chrono;
        return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    };
    // Taken before the mail goes out, so the answer's time has to be strictly later than this.
    const double sent = now();
    w.ask(StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_SEND_MSG, Value::list({Value::number(2001), Value::number(0)}),
                                                   Value::text("hello")));
    const Value list = w.ask(StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_MESSAGELIST, 0));
    ASSERT_TRUE(list.isList());
    // Only the answer is listed; the player's own mail does not appear among the received ones.
    ASSERT_EQ(list.asList().size(), 1u);
    const auto answer = list.asList()[0].recordAs<tav::ReceivedPrivateMailData>();
    EXPECT_EQ(answer->sender, 2001);
    EXPECT_GT(answer->receivedTime, sent) << "after the mail it answers";
    // The clock is read anew, which allows the answer to lie at most two seconds ahead of the
    // moment it is looked at.
    EXPECT_LE(answer->receivedTime, now() + 2000) << "not so far ahead that the mail box shows it as received in the future";
}

TEST(StandinSocialNet, APresentsWordsAreInItsReadersLanguage)
{
    const nlohmann::json both = {{"ja", "お礼です。"}, {"en", "A thank-you."}};
    struct Case {
        const char* locale;
        nlohmann::json message;
        std::string shown;
    };
    // Korean falls back to English, and so does Japanese when only English was written. A message
    // given as plain text, with no languages, is shown as it stands.
    for (const Case& c : {Case{"ja", both, "お礼です。"}, Case{"en", both, "A thank-you."}, Case{"ko", both, "A thank-you."},
                          Case{"ja", {{"en", "Only English."}}, "Only English."}, Case{"en", "As written.", "As written."}}) {
        World w(nlohmann::json{{"player", {{"locale", c.locale}}},
                               {"presents", nlohmann::json::array({{{"item", {{"kind", 1}, {"id", 300}, {"num", 1}}}, {"message", c.message}}})}});
        const Value box = w.ask(StrellPacketUtil::create(ServletConstants::PACKET_PRESENT_LIST));
        ASSERT_EQ(box.asList().size(), 1u) << c.locale;
        EXPECT_EQ(box.asList()[0].recordAs<tav::ReceivedSystemMailData>()->message, c.shown) << c.locale << " " << c.message.dump();
    }
}

TEST(StandinSocialNet, TheWorldsOwnPlayersGuildsAndAnswersSpeakThePlayersLanguage)
{
    struct Case {
        const char* locale;
        const char* byKey;       // the made player of key 3006
        const char* typed;       // a part of another's name, as the search is given it
        const char* found;
        const char* friendName;  // a scenario's friend that names itself not
        const char* answer;
        const char* newestGuild; // the board's first, of the dozen made guilds
    };
    // Korean expects the English names and words. "zOë" must find "Zoë", so letter case does not
    // count, and "ゾー" finds "ゾーイ" by its beginning alone.
    for (const Case& c : {Case{"ja", "フウカ", "ゾー", "ゾーイ", "フレンド", "メールありがとう！", "深宇宙"},
                          Case{"en", "Fenn", "zOë", "Zoë", "Friend", "Thanks for your mail!", "Deep Space"},
                          Case{"ko", "Fenn", "zOë", "Zoë", "Friend", "Thanks for your mail!", "Deep Space"}}) {
        World w(nlohmann::json{{"player", {{"locale", c.locale}}}, {"friends", {{{"encodedUid", 2001}, {"followState", 3}}}}});
        const auto search = [&](int mode, const char* text) {
            const Value found = w.ask(StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_SEARCH_PLAYER,
                                                                               Value::number(mode), Value::text(text)));
            // None or several hits give a text that matches no expected name, so only a single hit
            // can pass.
            return found.isList() && found.asList().size() == 1 ? found.asList()[0].recordAs<tav::UserProfileData>()->playerName
                                                                : std::string("(not one)");
        };
        EXPECT_EQ(search(2, "3006"), c.byKey) << c.locale;
        EXPECT_EQ(search(1, c.typed), c.found) << c.locale;

        // The mail is sent only to draw the friend's answer, whose sender name and words are
        // checked next.
        w.ask(StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_SEND_MSG,
                                                       Value::list({Value::number(2001), Value::number(0)}), Value::text("hello")));
        const Value mails = w.ask(StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_MESSAGELIST, 0));
        ASSERT_TRUE(mails.isList()) << c.locale;
        const auto answer = mails.asList().at(0).recordAs<tav::ReceivedPrivateMailData>();
        EXPECT_EQ(answer->senderName, c.friendName) << c.locale;
        EXPECT_EQ(answer->message, c.answer) << c.locale;

        const Value board = w.ask(StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_GUILD_INFO_PAGE, 0));
        ASSERT_TRUE(board.isList()) << c.locale;
        EXPECT_EQ(board.asList().at(1).asList().at(0).recordAs<tav::GuildData>()->guildName, c.newestGuild) << c.locale;
    }
}
