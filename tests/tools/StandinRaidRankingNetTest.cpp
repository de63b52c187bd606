// The stand-in's raid rankings: every event of the sample game with a standing in each of its
// rankings, the player placed among the pilots by competition places (a tie shares the place of
// the rows above it, no points no place), enough pilots that a place past 100 exists, and the top
// rows the client shows.
#include "support/NetHarness.h"

#include "tav/data/DataStorage.h"
#include "tav/data/compati/RaidBattleData.h"
#include "tav/data/compati/RaidRankingData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using tav::ServletConstants;
using tav::Value;

std::optional<Value> rankings(strelltest::NetHarness& net)
{
    tav::DataStorage::setUiid(std::string(36, 'r'));
    net.login();
    std::optional<Value> reply;
    net.connector().sendRequest(tav::StrellPacketUtil::create(ServletConstants::PACKET_RAIDBATTLE_RANKING_GET),
                                [&](const Value& value) { reply = value; });
    net.waitFor([&] { return reply.has_value(); }, 5000);
    return reply;
}

std::shared_ptr<tav::RaidRankingData> standing(const Value& reply, int32_t event, int32_t ranking)
{
    for (const Value& entry : reply.asList().at(1).asList())
        if (auto data = entry.recordAs<tav::RaidRankingData>(); data && data->battleId == event && data->rankingId == ranking)
            return data;
    return nullptr;
}

} // namespace

TEST(StandinRaidRankingNet, ThePlayerStandsWhereItsPointsPlaceItAmongThePilots)
{
    // 65,000 lies below six pilots of the first event's first ranking; 66,108 ties the third and
    // fourth; 1 lies below all 130.
    nlohmann::json scenario;
    scenario["raidRankings"] = nlohmann::json::array({{{"event", 1}, {"ranking", 1}, {"point", 65000}},
                                                      {{"event", 1}, {"ranking", 2}, {"point", 1}},
                                                      {{"event", 2}, {"ranking", 1}, {"point", 74000}}});
    strelltest::NetHarness net(scenario);
    const auto reply = rankings(net);
    ASSERT_TRUE(reply);
    const auto& events = reply->asList().at(0).asList();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].recordAs<tav::RaidBattleData>()->rankingParam->size(), 3u);
    ASSERT_EQ(reply->asList().at(1).asList().size(), 5u) << "a standing for each ranking of each event";

    const auto seventh = standing(*reply, 1, 1);
    ASSERT_TRUE(seventh);
    EXPECT_EQ(seventh->place, 7);
    EXPECT_EQ(seventh->point, 65000);
    ASSERT_EQ(seventh->topRecords->size(), 10u) << "the rule's count of top rows";
    for (size_t i = 1; i < seventh->topRecords->size(); ++i)
        EXPECT_GE((*seventh->topRecords)[i - 1]->point, (*seventh->topRecords)[i]->point) << "best first";
    EXPECT_EQ((*seventh->topRecords)[2]->point, (*seventh->topRecords)[3]->point) << "pilots tie";

    EXPECT_EQ(standing(*reply, 1, 2)->place, 131) << "past every prize bracket";
    EXPECT_EQ(standing(*reply, 2, 1)->place, 1) << "at the top, level with the best pilot";
    const auto none = standing(*reply, 2, 3);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->place, 0) << "no points, no place";
    EXPECT_EQ(none->point, 0);
}

TEST(StandinRaidRankingNet, ThePilotsAreNamedInTheReadersLanguage)
{
    struct Case {
        const char* locale;
        const char* best;
    };
    for (const Case& c : {Case{"ja", "すばる"}, Case{"en", "Astra"}, Case{"ko", "Astra"}}) {
        strelltest::NetHarness net(nlohmann::json{{"player", {{"locale", c.locale}}}});
        const auto reply = rankings(net);
        ASSERT_TRUE(reply) << c.locale;
        const auto first = standing(*reply, 1, 1);
        ASSERT_TRUE(first && first->topRecords && !first->topRecords->empty()) << c.locale;
        EXPECT_EQ(first->topRecords->front()->playerName, c.best) << c.locale;
    }
}
