// The stand-in's login data for the friends feature: the players the scenario's player follows
// and the events it runs, with their defaults.
#include "support/NetHarness.h"

#include "tav/data/DataStorage.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(StandinFriendsNet, TheLoginDataListsTheFollowedFriendsAndTheRunningEventsComeAlong)
{
    strelltest::NetHarness net(nlohmann::json{
        {"friends", {{{"encodedUid", 2001}, {"playerName", "Rin"}, {"numClearedMainZones", 4}, {"followState", 3}},
                     {{"encodedUid", 2002}}}},
        {"events", {{{"bannerID", "event2"}, {"eventType", 1}}, {{"planetID", 2}, {"personFlag", true}}}}});
    std::vector<tav::Value> extras;
    // Extras do not come through the request's own callback. They are gathered here in order of
    // arrival, and the checks by index below depend on that order.
    net.connector().setExtraResponseCallback([&](const tav::Value& value) { extras.push_back(value); });
    tav::DataStorage::setUiid(std::string(36, 'f'));
    net.login();
    for (int login = 0; login < 2; ++login) {
        // The callback keeps appending for the whole test, so without this the second round would
        // count the first round's extras too and miss the expected five.
        extras.clear();
        std::optional<tav::Value> reply;
        net.connector().sendRequest(tav::StrellPacketUtil::create(tav::ServletConstants::PACKET_INIT_AT_LOGIN),
                                    [&](const tav::Value& value) { reply = value; });
        ASSERT_TRUE(net.waitFor([&] { return reply.has_value(); }));
        const auto& friends = reply->asList().at(1).asList();
        ASSERT_EQ(friends.size(), 2u) << "the same friends at every login";
        const auto rin = friends[0].recordAs<tav::UserProfileData>();
        EXPECT_EQ(rin->playerName, "Rin");
        EXPECT_EQ(rin->numClearedMainZones, 4);
        EXPECT_EQ(rin->followState, tav::UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL);
        // The scenario gives this friend nothing but a uid, so a plain follow is the default
        // state.
        EXPECT_EQ(friends[1].recordAs<tav::UserProfileData>()->followState, tav::UserProfileData::FOLLOWSTATE_FOLLOW);

        // The events, the server's time zone, the raids (none here), the waiting presents (the
        // stand-in's three where the scenario names none) and the missions that wait to be claimed,
        // marked new while no mission list has shown them.
        ASSERT_EQ(extras.size(), 5u);
        EXPECT_EQ(extras[1].asText(), std::string(tav::ServletConstants::RESPONSE_EXTRA_SERVER_TIMEZONE) + "JST");
        EXPECT_EQ(extras[2].asText(), std::string(tav::ServletConstants::RESPONSE_EXTRA_REID_ENEMY) + "0,0,0,1");
        EXPECT_EQ(extras[3].asText(), std::string(tav::ServletConstants::RESPONSE_EXTRA_NUM_PRESENTS) + "3");
        // Only the prefix is compared, as rfind from position 0 matches nowhere but at the start.
        // The count after it is left open.
        EXPECT_EQ(extras[4].asText().rfind(tav::ServletConstants::RESPONSE_EXTRA_NUM_CLEAR_AND_NEW_MISSION, 0), 0u);
        const auto& entry = extras[0].asList();
        EXPECT_EQ(entry.at(0).asText(), tav::ServletConstants::RESPONSE_EXTRA_EVENTDATA);
        const auto& events = entry.at(1).asList();
        ASSERT_EQ(events.size(), 2u);
        const auto gacha = events[0].recordAs<tav::EventBannerData>();
        EXPECT_EQ(gacha->bannerID, "event2");
        EXPECT_EQ(gacha->eventType, 1);
        // The scenario sets only the banner and the type of this event, so its visibility, start
        // and limit are defaults.
        EXPECT_TRUE(gacha->visible);
        EXPECT_EQ(gacha->startEpocTime, -1);
        EXPECT_GT(gacha->limitEpocTime, 4e12) << "running for the whole run";
        const auto personal = events[1].recordAs<tav::EventBannerData>();
        EXPECT_EQ(personal->bannerID, "event1");
        EXPECT_EQ(personal->planetID, 2);
        EXPECT_NE(personal->eventId, gacha->eventId);
        EXPECT_GT(personal->finishTime, 4e12);
    }
}
