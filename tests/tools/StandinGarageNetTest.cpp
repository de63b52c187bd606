// The stand-in's garage: the robos and decks a returning player starts with, the deck set it
// stores and fields, selling, the favourite lock, combines and grade evolutions decided by the
// game's rules, and every bad claim refused without a change.
#include "support/NetHarness.h"

#include "tav/data/DataStorage.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/GarageResultData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using tav::ServletConstants;
using tav::Value;

const std::string DEVICE(36, 'g');

std::shared_ptr<tav::UserData> holdings(strelltest::NetHarness& net)
{
    tav::DataStorage::setUiid(DEVICE);
    net.login();
    std::optional<Value> reply;
    net.connector().sendRequest(tav::StrellPacketUtil::create(ServletConstants::PACKET_INIT_AT_LOGIN),
                                [&](const Value& value) { reply = value; });
    if (!net.waitFor([&] { return reply.has_value(); }))
        return nullptr;
    return reply->asList().at(0).recordAs<tav::UserData>();
}

// The reply, or none when the stand-in refused; the refusal's reason goes to `refusal`.
std::optional<Value> send(strelltest::NetHarness& net, std::shared_ptr<tav::StrellPacket> packet, std::string* refusal = nullptr)
{
    // Read before the packet is moved into the request below, since the pointer is empty
    // afterwards.
    const int32_t type = packet->type;
    // The log keeps the requests of the whole test. Its length before sending tells a new refusal
    // from an older one of the same packet type.
    const size_t before = net.standin().requests("main").size();
    std::optional<Value> reply;
    net.connector().sendRequest(std::move(packet), [&](const Value& value) { reply = value; });
    // A refused request never fills the reply, so the wait also ends when the newest log entry is
    // a later one, of this packet type, that carries an error. Without that, every expected
    // refusal would last the full 5000 ms.
    net.waitFor([&] {
        if (reply)
            return true;
        const auto log = net.standin().requests("main");
        return log.size() > before && log.back().contains("packet") && log.back()["packet"]["type"] == type
               && log.back().contains("error");
    }, 5000);
    const auto log = net.standin().requests("main");
    // The condition spans the whole chain before the question mark, so the text is cleared when a
    // reply came and a caller can reuse one string for several requests.
    if (refusal)
        *refusal = !reply && !log.empty() && log.back().contains("error") ? log.back()["error"].get<std::string>() : "";
    if (!reply) {
        // The connection shows the refusal and ends the session; a new connection carries on.
        tav::HttpConnector::resetForTests();
        tav::HttpConnector::install({net.shell, net.dialog, net.game, net.http});
        net.login();
    }
    return reply;
}

std::optional<Value> ask(strelltest::NetHarness& net, int32_t packet, std::vector<int32_t> ints, std::string* refusal = nullptr)
{
    return send(net, tav::StrellPacketUtil::createWithInt(packet, std::move(ints)), refusal);
}

// Sends the whole deck set at once: the index of the current deck and the slots of all decks in
// one flat list, in the order that slotsOf produces.
std::optional<Value> finishGarage(strelltest::NetHarness& net, int32_t current, std::vector<int32_t> slots,
                                  std::string* refusal = nullptr)
{
    auto record = std::make_shared<tav::GarageResultData>();
    record->currentDeckIndex = current;
    record->decks = std::move(slots);
    return send(net, tav::StrellPacketUtil::createWithObject(ServletConstants::PACKET_FINISH_GARAGE, Value::record(record)),
                refusal);
}

// Joins the decks in order into one list with 8 slots per deck, so the slot at position p of deck
// d has index 8 * d + p. Index 8 is the leader of the second deck, index 12 its fifth slot. An
// empty slot is 0.
std::vector<int32_t> slotsOf(const tav::UserData& data)
{
    std::vector<int32_t> slots;
    for (const auto& deck : *data.decks)
        slots.insert(slots.end(), deck->robos->begin(), deck->robos->end());
    return slots;
}

// Throws for a key that is not owned, which makes the running test fail with the key in its
// message instead of reading through a null pointer. The reference points into what the given data
// holds, so that data must outlive its use.
const tav::RoboData& robo(const tav::UserData& data, int32_t key)
{
    const auto* found = data.roboMap.find(key);
    if (!found || !*found)
        throw std::logic_error("robo " + std::to_string(key) + " is not owned");
    return **found;
}

// Zones 1 to 10 cleared: five deck slots.
nlohmann::json clearedTen() { return {{"mainZoneClearFlags", std::vector<int>(11, 1)}}; }

} // namespace

TEST(StandinGarageNet, AReturningPlayerStartsWithTwoDecksAndMoreThanTwoPagesOfRobos)
{
    strelltest::NetHarness net;
    const auto data = holdings(net);
    ASSERT_TRUE(data);
    EXPECT_GT(data->roboMap.size(), 40u) << "the sample game's page holds 40 cards";
    EXPECT_EQ(std::vector<int32_t>(data->decks->at(0)->robos->begin(), data->decks->at(0)->robos->begin() + 4),
              (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(std::vector<int32_t>(data->decks->at(1)->robos->begin(), data->decks->at(1)->robos->begin() + 4),
              (std::vector<int32_t>{5, 6, 7, 8}));
    EXPECT_EQ(robo(*data, 1).roboId, 10);
    EXPECT_EQ(robo(*data, 34).level, 40) << "a Brawler ready for its grade evolution";
    EXPECT_EQ(robo(*data, 34).evolutionGrade, 4);
    // Several robos can share a kind, so the kinds are gathered in a set and the loop below asks
    // only that each listed one occurs at least once.
    std::set<int32_t> kinds;
    for (const auto& [key, owned] : data->roboMap)
        kinds.insert(owned->roboId);
    for (int32_t kind : {3000, 3013, 3500, 100, 101, 102})
        EXPECT_TRUE(kinds.count(kind)) << kind;
}

TEST(StandinGarageNet, TheDeckSetIsCheckedStoredAndFieldedByTheNextStageEntry)
{
    strelltest::NetHarness net(nlohmann::json{{"player", clearedTen()}});
    const auto data = holdings(net);
    ASSERT_TRUE(data);
    const std::vector<int32_t> before = slotsOf(*data);

    // Deck B current with three robos and the others as they were; each refusal below starts from it.
    std::vector<int32_t> good = before;
    good[8] = 9;
    good[9] = 5;
    good[10] = 0;
    good[11] = 0;
    // Every call changes a fresh copy of the good set, given as pairs of slot index and robo key.
    // Each refused case therefore differs from an acceptable set only by the fault it names.
    const auto with = [&](std::vector<std::pair<size_t, int32_t>> changes) {
        auto slots = good;
        for (const auto& [at, key] : changes)
            slots[at] = key;
        return slots;
    };
    struct Case {
        const char* what;
        int32_t current;
        std::vector<int32_t> slots;
        const char* refusal;
    };
    // The indexes count through the flat list. Key 9 already leads the second deck at index 8, so
    // putting it at 10 doubles it there. Index 13 is that deck's sixth slot, one past the five
    // earned, while 12 is the last one allowed. The full set has 32 slots, four decks of 8, so the
    // highest deck index is 3 and dropping one slot leaves 31.
    const Case refused[] = {
        {"a robo not owned", 1, with({{12, 999}}), "not owned"},
        {"a negative key", 1, with({{12, -3}}), "holds -3"},
        {"a robo twice in a deck", 1, with({{10, 9}}), "twice"},
        {"a robo that may not stand in decks", 1, with({{10, 26}}), "may not stand"},
        {"the current deck without leader", 1, with({{8, 0}}), "no leader"},
        {"a slot past the five earned", 1, with({{13, 12}}), "beyond the 5 slots"},
        {"a deck that does not exist", 4, good, "no deck 4"},
        {"a short deck set", 1, std::vector<int32_t>(good.begin(), good.end() - 1), "31 slots"},
    };
    for (const Case& c : refused) {
        std::string refusal;
        EXPECT_FALSE(finishGarage(net, c.current, c.slots, &refusal)) << c.what;
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
    }
    EXPECT_EQ(slotsOf(*holdings(net)), before) << "a refused deck set changes nothing";

    // Key 9 now stands at index 2 in the first deck and at index 8 in the second, which is allowed
    // because the rule against doubles holds within one deck. Key 12 takes the fifth slot, the
    // last one earned.
    const auto reply = finishGarage(net, 1, with({{2, 9}, {12, 12}}), nullptr);
    ASSERT_TRUE(reply && reply->isList());
    EXPECT_TRUE(reply->asList().empty()) << "no slot to empty";
    const auto after = holdings(net);
    EXPECT_EQ(after->currentDeckIndex, 1);
    EXPECT_EQ(slotsOf(*after), with({{2, 9}, {12, 12}})) << "one robo may stand in two decks";

    const auto entered = ask(net, ServletConstants::PACKET_ENTER_ZONE, {1, 0, 1, 0});
    ASSERT_TRUE(entered && entered->isList());
    std::vector<int32_t> fielded;
    for (const auto& owned : *entered->asList().at(0).recordAs<tav::BattleDeckData>()->robos)
        fielded.push_back(owned->uniqueKey);
    // The second deck is stored as 9, 5, 0, 0, 12. The stage entry fields it in slot order and
    // leaves the empty slots out.
    EXPECT_EQ(fielded, (std::vector<int32_t>{9, 5, 12}));
}

TEST(StandinGarageNet, ASaleCreditsTheRulesPriceAndEmptiesTheDecksAndTheLockFlips)
{
    strelltest::NetHarness net;
    ASSERT_TRUE(holdings(net));
    std::string refusal;
    EXPECT_FALSE(ask(net, ServletConstants::PACKET_SELL_ROBO, {777}, &refusal));
    EXPECT_NE(refusal.find("not owned"), std::string::npos) << refusal;

    // The lock: on, a sale refused, off again.
    const auto locked = ask(net, ServletConstants::PACKET_SWITCH_FAVORITE, {34});
    ASSERT_TRUE(locked);
    // The reply's first entry is the state after the switch, 1 for locked and 0 for open. The same
    // request thus locks and unlocks, and sending it twice ends where it began.
    EXPECT_EQ(locked->asList().at(0).asNumber(), 1);
    EXPECT_FALSE(ask(net, ServletConstants::PACKET_SELL_ROBO, {34}, &refusal));
    EXPECT_NE(refusal.find("favourite"), std::string::npos) << refusal;
    EXPECT_EQ(ask(net, ServletConstants::PACKET_SWITCH_FAVORITE, {34})->asList().at(0).asNumber(), 0);

    // A Brawler (price 100) at grade 4 and level 40: 100 x 0.01 x R(100 x (1 + 4 x 0.25 + 40 x 0.125)).
    ASSERT_TRUE(ask(net, ServletConstants::PACKET_SELL_ROBO, {34}));
    // Deck A's leader, a Brawler at level 1: R(100 x 1.125) = 113.
    ASSERT_TRUE(ask(net, ServletConstants::PACKET_SELL_ROBO, {1}));
    const auto after = holdings(net);
    EXPECT_EQ(after->money, 3000 + 700 + 113);
    EXPECT_FALSE(after->roboMap.find(34));
    EXPECT_FALSE(after->roboMap.find(1));
    // The slot is set to 0 and the others do not move up: the deck began as 1, 2, 3, 4, so a shift
    // would have put 2 here.
    EXPECT_EQ(after->decks->at(0)->robos->at(0), 0) << "the sold leader left its deck";
}

// A favourite value of 2, set by the scenario, is a lock that the player's switch cannot open, and
// it bars the sale just as the player's own lock does.
TEST(StandinGarageNet, AServerLockCannotBeLifted)
{
    strelltest::NetHarness net(nlohmann::json{
        {"player", {{"roboMap", {{"7", {{"roboId", 10}, {"uniqueKey", 7}, {"level", 1}, {"favorite", 2}}}}}}}});
    ASSERT_TRUE(holdings(net));
    std::string refusal;
    EXPECT_FALSE(ask(net, ServletConstants::PACKET_SWITCH_FAVORITE, {7}, &refusal));
    EXPECT_NE(refusal.find("locked for good"), std::string::npos) << refusal;
    EXPECT_FALSE(ask(net, ServletConstants::PACKET_SELL_ROBO, {7}, &refusal));
}

TEST(StandinGarageNet, ACombineCostsEachMaterialAtTheLevelTheEarlierOnesReachedAndConsumesThem)
{
    strelltest::NetHarness net;
    ASSERT_TRUE(holdings(net));
    // Brawler 1 (level 1) is fed Scrap Core 30 (level 1: 500 experience) and 31 (level 5: 500 and
    // half of the 600 gathered). The first costs the type's expense at level 1 (100); its
    // experience takes the Brawler to level 3 with 200 over, where the second costs 300.
    const auto plain = ask(net, ServletConstants::PACKET_ABSORPTION, {1, 30, 31});
    ASSERT_TRUE(plain && plain->isList());
    EXPECT_EQ(plain->asList().at(0).asNumber(), 0) << "no evolution";
    auto data = holdings(net);
    EXPECT_EQ(data->money, 3000 - 400);
    // Level n asks for n x 100 experience. The second core gives 500 + 300 = 800, which with the
    // 200 left over makes 1000 at level 3. Levels 3 and 4 take 300 and 400, so level 5 is reached
    // with 300 over.
    EXPECT_EQ(robo(*data, 1).level, 5);
    EXPECT_EQ(robo(*data, 1).exp, 300);
    EXPECT_FALSE(data->roboMap.find(30));
    EXPECT_FALSE(data->roboMap.find(31));

    // A Brawler fed a Brawler (48, level 3: 100 and half of 300) rises a grade for sure, then
    // takes the experience; at level 5 the combine costs 500.
    const auto same = ask(net, ServletConstants::PACKET_ABSORPTION, {1, 48});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->asList().at(0).asNumber(), 1);
    data = holdings(net);
    EXPECT_EQ(robo(*data, 1).evolutionGrade, 1);
    // The material gives 100 + 150 = 250 on top of the 300 held. Level 5 takes 500 of these 550
    // and leaves 50.
    EXPECT_EQ(robo(*data, 1).level, 6);
    EXPECT_EQ(robo(*data, 1).exp, 50);
    EXPECT_EQ(data->money, 2600 - 500);
}

TEST(StandinGarageNet, AnEvolutionMaterialRaisesItsRaritysGradeByItsRateFromTheSeededStream)
{
    // Evo Chip 32 (rarity 2, 25 %) into Sentinel 4 (rarity 2): the stream's first draw below 25
    // evolves it.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        std::mt19937 stream(seed);
        const bool expected = stream() % 100 < 25;
        strelltest::NetHarness net(nlohmann::json{{"evolutionSeed", seed}});
        ASSERT_TRUE(holdings(net));
        const auto reply = ask(net, ServletConstants::PACKET_ABSORPTION, {4, 32});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->asList().at(0).asNumber() != 0, expected);
        EXPECT_EQ(robo(*holdings(net), 4).evolutionGrade, expected ? 1 : 0);
    }
}

TEST(StandinGarageNet, ABadCombineClaimIsRefusedAndChangesNothing)
{
    strelltest::NetHarness net(nlohmann::json{{"player", {{"money", 150}}}});
    const auto before = holdings(net);
    // Locks robo 41 so that the case below that feeds it meets a favourite. The lock changes
    // neither the money nor the number of robos, so the holdings taken before it still serve for
    // the comparison.
    ASSERT_TRUE(ask(net, ServletConstants::PACKET_SWITCH_FAVORITE, {41}));
    struct Case {
        std::vector<int32_t> ints;
        const char* refusal;
    };
    // The first number is the target and the rest are its materials, so the second row brings
    // seven, one too many. The target counts for the double check as well, as {1, 1} shows. In the
    // last row the first material alone would cost 100 and could be paid from the 150 held; the
    // whole sum is checked before any material is used up.
    const Case refused[] = {
        {{1}, "1 to 6 materials"},
        {{1, 12, 13, 14, 15, 16, 17, 18}, "1 to 6 materials"},
        {{1, 999}, "not owned"},
        {{1, 1}, "named twice"},
        {{1, 12, 12}, "named twice"},
        {{1, 41}, "favourite"},
        {{26, 12}, "cannot be a target"},
        {{1, 32}, "another rarity"},
        {{4, 12, 32}, "stands alone"},
        {{1, 42, 12}, "ascending level"},
        {{1, 12, 13}, "300 coins asked, 150 held"},
    };
    for (const Case& c : refused) {
        std::string refusal;
        EXPECT_FALSE(ask(net, ServletConstants::PACKET_ABSORPTION, c.ints, &refusal)) << c.refusal;
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.refusal << ": " << refusal;
    }
    // A combine that stopped halfway would show up here as spent coins, a missing material or a
    // raised target.
    const auto after = holdings(net);
    EXPECT_EQ(after->money, before->money);
    EXPECT_EQ(after->roboMap.size(), before->roboMap.size());
    EXPECT_EQ(robo(*after, 1).level, 1);
}

TEST(StandinGarageNet, AGradeEvolutionRaisesTheOwnedKindOrGivesANewRobo)
{
    struct Case {
        const char* what;
        bool ownsTheKind;
    };
    for (const Case& c : {Case{"a Brawler Kai owned", true}, Case{"none owned", false}}) {
        SCOPED_TRACE(c.what);
        nlohmann::json player = {{"money", 6000}};
        strelltest::NetHarness net(nlohmann::json{{"player", player}});
        ASSERT_TRUE(holdings(net));
        std::string refusal;
        EXPECT_FALSE(ask(net, ServletConstants::PACKET_EVOLUTION, {35}, &refusal)) << "a Brawler at grade 2";
        EXPECT_NE(refusal.find("not ready"), std::string::npos) << refusal;
        EXPECT_FALSE(ask(net, ServletConstants::PACKET_EVOLUTION, {2}, &refusal));
        EXPECT_NE(refusal.find("has none"), std::string::npos) << refusal;
        // The evolution gives a new robo only when no robo of the evolved kind is held, so both
        // must go. Key 2 is sold only now because the refusal above still needs it.
        if (!c.ownsTheKind) {
            // Both Brawler Kais sold first.
            ASSERT_TRUE(ask(net, ServletConstants::PACKET_SELL_ROBO, {2}));
            ASSERT_TRUE(ask(net, ServletConstants::PACKET_SELL_ROBO, {39}));
        }
        // Read after the sales, whose proceeds would otherwise upset the exact difference of 5000
        // checked below.
        const int32_t money = holdings(net)->money;
        const auto reply = ask(net, ServletConstants::PACKET_EVOLUTION, {34}, &refusal);
        ASSERT_TRUE(reply && reply->isList()) << refusal;
        const auto& list = reply->asList();
        const auto old = list.at(1).recordAs<tav::RoboData>();
        const auto evolved = list.at(2).recordAs<tav::RoboData>();
        ASSERT_TRUE(old && evolved);
        const auto data = holdings(net);
        EXPECT_EQ(data->money, money - 5000);
        EXPECT_FALSE(data->roboMap.find(34)) << "the evolved robo is consumed";
        EXPECT_EQ(evolved->roboId, 11);
        if (c.ownsTheKind) {
            // The reply holds a list with a flag, the robo before and the robo after. Flag 1 means
            // that an owned robo of the evolved kind rose a grade: key 2 appears on both sides,
            // from grade 0 to grade 1. With flag 0 the robo before is the consumed one, and the
            // robo after has a key of its own.
            EXPECT_EQ(list.at(0).asList().at(0).asNumber(), 1);
            EXPECT_EQ(old->uniqueKey, 2);
            EXPECT_EQ(old->evolutionGrade, 0);
            EXPECT_EQ(evolved->uniqueKey, 2);
            EXPECT_EQ(robo(*data, 2).evolutionGrade, 1);
        } else {
            EXPECT_EQ(list.at(0).asList().at(0).asNumber(), 0);
            EXPECT_EQ(old->uniqueKey, 34);
            EXPECT_EQ(robo(*data, evolved->uniqueKey).roboId, 11);
            EXPECT_EQ(robo(*data, evolved->uniqueKey).level, 1);
        }
    }
    // Without a scenario the player starts with 3000, less than the 5000 asked. The refusal must
    // leave robo 34 in place.
    strelltest::NetHarness poor;
    ASSERT_TRUE(holdings(poor));
    std::string refusal;
    EXPECT_FALSE(ask(poor, ServletConstants::PACKET_EVOLUTION, {34}, &refusal));
    EXPECT_NE(refusal.find("too little money"), std::string::npos) << refusal;
    EXPECT_TRUE(holdings(poor)->roboMap.find(34));
}

TEST(StandinGarageNet, ARoboGivenLaterNeverTakesTheKeyOfARoboTheScenarioHandedOver)
{
    // The keys a player written down by the server holds: its own range, from the top down.
    const auto held = [](int32_t key, int32_t roboId, int32_t level, int32_t grade) {
        return nlohmann::json{{"uniqueKey", key}, {"roboId", roboId}, {"level", level}, {"evolutionGrade", grade}};
    };
    // This map replaces the usual starting robos. It holds no robo of kind 11, so the evolution
    // has to create one and choose a key for it.
    nlohmann::json player = {{"money", 6000},
                             {"roboMap", {{"900000", held(900000, 10, 40, 4)}, {"900001", held(900001, 60, 1, 0)}}}};
    strelltest::NetHarness net(nlohmann::json{{"player", player}});
    ASSERT_TRUE(holdings(net));
    std::string refusal;
    const auto reply = ask(net, ServletConstants::PACKET_EVOLUTION, {900000}, &refusal);
    ASSERT_TRUE(reply && reply->isList()) << refusal;
    const auto made = reply->asList().at(2).recordAs<tav::RoboData>();
    ASSERT_TRUE(made);
    // The map has one robo per key, so a new robo given key 900001 would overwrite the one held
    // there. A key above the highest one held cannot collide.
    EXPECT_GT(made->uniqueKey, 900001);
    const auto data = holdings(net);
    EXPECT_EQ(robo(*data, 900001).roboId, 60) << "the Howitzer is still held";
    EXPECT_EQ(robo(*data, made->uniqueKey).roboId, 11);
    // One of the two robos was consumed and one was made, so the count is 2 again. A reused key
    // would have left fewer.
    EXPECT_EQ(data->roboMap.size(), 2u);
}
