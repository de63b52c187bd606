// The stand-in's rank-ups grant what the rank-up dialog announces: each rank gained restores
// rule.rankupStaminaCharge stamina (10 in the sample), and a stage's or raid's rank-ups bring
// rule.rankupRewardMetal free premium currency each (5), named in the reward. The client learns the
// stamina only from the next reply carrying it, and the state keeps what is not yet told.
#include "support/NetHarness.h"
#include "support/TempDir.h"

#include "tav/data/DataStorage.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RewardData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using tav::ServletConstants;
using tav::Value;

const std::string DEVICE(36, 'r');

std::optional<Value> ask(strelltest::NetHarness& net, int32_t packet, std::vector<int32_t> ints = {})
{
    std::optional<Value> reply;
    net.connector().sendRequest(ints.empty() ? tav::StrellPacketUtil::create(packet)
                                             : tav::StrellPacketUtil::createWithInt(packet, std::move(ints)),
                                [&](const Value& value) { reply = value; });
    net.waitFor([&] { return reply.has_value(); }, 5000);
    return reply;
}

// The player as the stand-in's state file holds it after the last reply.
nlohmann::json keptPlayer(const std::string& stateFile)
{
    std::ifstream in(stateFile);
    const nlohmann::json state = nlohmann::json::parse(in);
    for (const auto& player : state["players"])
        if (player["uiid"] == DEVICE)
            return player;
    return nullptr;
}

int32_t keptStamina(const nlohmann::json& player) { return player["data"]["stamina"]["currentValue"].get<int32_t>(); }

} // namespace

TEST(StandinRankUpNet, EachRankGainedRestoresStaminaAndAStagesOrRaidsGrantsPremiumCurrencyAsItsRewardSays)
{
    // Rank 1 needs 150 points for rank 2 and rank 2 200 for rank 3; rank 50 is the top. Zone 1's
    // first campaign gives 10 points, a won raid battle 5.
    enum class Path { STAGE, RAID, PRESENT };
    struct Case {
        const char* what;
        Path path;
        int32_t rank;
        int32_t points;
        int32_t stamina;
        int32_t ranksGained;
        bool rewardsMetal;
    };
    const Case cases[] = {
        {"a stage short of the next rank", Path::STAGE, 1, 100, 20, 0, true},
        {"a stage's rank-up", Path::STAGE, 1, 140, 20, 1, true},
        {"a raid battle's rank-up", Path::RAID, 1, 145, 20, 1, true},
        {"a present's two ranks at once, past the stamina's cap", Path::PRESENT, 1, 0, 25, 2, false},
        {"a stage at the top rank", Path::STAGE, 50, 0, 20, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        strelltest::TempDir dir;
        const std::string state = (dir.path() / "players.json").string();
        nlohmann::json scenario = {
            {"player",
             {{"playerRank", c.rank}, {"rankPoint", c.points}, {"freeMetal", 0},
              {"stamina", {{"currentValue", c.stamina}, {"maxChargeableValue", 30}, {"nextChargeTimeRest", -1}}}}},
            {"raid", {{"group", 1}, {"hp", 3000}}},
            {"presents", {{{"item", {{"kind", tav::ItemParam::KIND_RANKPOINT}, {"id", 400}, {"num", 1}}}}}}};
        strelltest::NetHarness net(scenario, 3, state);
        tav::DataStorage::setUiid(DEVICE);
        net.login();
        ASSERT_TRUE(ask(net, ServletConstants::PACKET_INIT_AT_LOGIN));

        std::shared_ptr<tav::RewardData> reward;
        int32_t before = 0;
        if (c.path == Path::PRESENT) {
            ASSERT_TRUE(ask(net, ServletConstants::PACKET_PRESENT_LIST));
            before = keptStamina(keptPlayer(state));
            ASSERT_TRUE(ask(net, ServletConstants::PACKET_PRESENT_GET, {-1}));
        } else {
            const bool stage = c.path == Path::STAGE;
            ASSERT_TRUE(ask(net, stage ? ServletConstants::PACKET_ENTER_ZONE : ServletConstants::PACKET_RAIDBATTLE_ENTER,
                            stage ? std::vector<int32_t>{1, 0, 0, 0} : std::vector<int32_t>{1, 0}));
            before = keptStamina(keptPlayer(state));
            const auto finish = ask(net, stage ? ServletConstants::PACKET_FINISH_ZONE : ServletConstants::PACKET_RAIDBATTLE_FINISH,
                                    stage ? std::vector<int32_t>{1, 0, 30000} : std::vector<int32_t>{1, 0, 1000, 0, 0, 2, 221, 0, 211, 0});
            ASSERT_TRUE(finish && finish->isList());
            reward = finish->asList().at(0).recordAs<tav::RewardData>();
            ASSERT_TRUE(reward);
        }

        const int32_t granted = c.ranksGained * 10;
        const int32_t metal = c.rewardsMetal ? c.ranksGained * 5 : 0;
        const nlohmann::json after = keptPlayer(state);
        EXPECT_EQ(after["data"]["playerRank"], std::min(50, c.rank + c.ranksGained));
        EXPECT_EQ(keptStamina(after), before + granted);
        EXPECT_EQ(after["data"]["freeMetal"], metal);
        if (reward) {
            EXPECT_EQ(reward->rankupRewardMetal, metal);
        }
        EXPECT_EQ(after["untoldStamina"], granted) << "the reply told no stamina";

        // The world map's daily present after the dialog tells the stamina, grant and all.
        const auto daily = ask(net, ServletConstants::PACKET_DAILY_PRESENT);
        ASSERT_TRUE(daily && daily->isList() && daily->asList().size() > 2);
        const auto told = daily->asList()[2].recordAs<tav::StaminaData>();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->currentValue, before + granted);
        if (before + granted >= 30) {
            EXPECT_EQ(told->nextChargeTimeRest, -1) << "at or past its cap the stamina charges no more";
        }
        EXPECT_EQ(keptPlayer(state)["untoldStamina"], 0);
    }
}

TEST(StandinRankUpNet, AStaminaToldBeforeALaterRankUpOfTheSameReplyLeavesTheGrantUntold)
{
    // A stamina present taken before a rank-point present: the reply's stamina is the one before
    // the rank-up, so the client still lacks the grant; the other order tells it all.
    struct Case {
        const char* what;
        std::vector<int32_t> kinds;
        int32_t untold;
    };
    for (const Case& c : {Case{"stamina first", {tav::ItemParam::KIND_STAMINA, tav::ItemParam::KIND_RANKPOINT}, 10},
                          Case{"rank points first", {tav::ItemParam::KIND_RANKPOINT, tav::ItemParam::KIND_STAMINA}, 0}}) {
        SCOPED_TRACE(c.what);
        strelltest::TempDir dir;
        const std::string state = (dir.path() / "players.json").string();
        nlohmann::json presents = nlohmann::json::array();
        for (const int32_t kind : c.kinds)
            presents.push_back({{"item", {{"kind", kind}, {"id", kind == tav::ItemParam::KIND_STAMINA ? 3 : 150}, {"num", 1}}}});
        strelltest::NetHarness net({{"player", {{"playerRank", 1}, {"rankPoint", 0}}}, {"presents", presents}}, 3, state);
        tav::DataStorage::setUiid(DEVICE);
        net.login();
        ASSERT_TRUE(ask(net, ServletConstants::PACKET_INIT_AT_LOGIN));
        ASSERT_TRUE(ask(net, ServletConstants::PACKET_PRESENT_LIST));
        ASSERT_TRUE(ask(net, ServletConstants::PACKET_PRESENT_GET, {-1}));
        EXPECT_EQ(keptPlayer(state)["untoldStamina"], c.untold);
        // A login hands the client its whole record, stamina and all.
        ASSERT_TRUE(ask(net, ServletConstants::PACKET_INIT_AT_LOGIN));
        EXPECT_EQ(keptPlayer(state)["untoldStamina"], 0);
    }
}
