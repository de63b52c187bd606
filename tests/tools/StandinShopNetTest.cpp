// The stand-in's shops: what each purchase costs and brings in the player's holdings as the
// server keeps them, and what it refuses.
#include "support/NetHarness.h"

#include "platform/crypto/Crypto.h"
#include "platform/native/desktop/DesktopFakeStore.h"

#include "tav/data/DataStorage.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

#include <chrono>

#include <optional>

using nlohmann::json;
using tav::ServletConstants;
using tav::StrellPacketUtil;
using tav::UserDataWrapper;

namespace {

struct Holdings {
    int32_t money, charge, free, stamina, maxRobos, boost;
    int32_t upgrade(int32_t id) const { return UserDataWrapper::wrapper.getUpgradeLevel(id); }
};

// The reply, or none when the server refused (the connection then shows its error).
std::optional<tav::Value> send(strelltest::NetHarness& net, int32_t type, std::vector<int32_t> ints)
{
    std::optional<tav::Value> reply;
    net.connector().sendRequest(StrellPacketUtil::createWithInt(type, std::move(ints)), [&](const tav::Value& value) { reply = value; });
    // A refusal never fills reply, so the error dialog has to end the wait as well. A dialog still
    // open would end the next wait at once; the tests here do not call send() again on a harness
    // after a refusal.
    net.waitFor([&] { return reply.has_value() || net.dialog->showing().has_value(); });
    return reply;
}

// The holdings as the next login reads them.
Holdings holdings(strelltest::NetHarness& net)
{
    net.loginPlayer();
    const auto& data = UserDataWrapper::wrapper;
    const auto& times = data.getBoostTicketTimes();
    const auto stamina = data.getStaminaData();
    // The order follows the fields of Holdings. Missing stamina data or an empty ticket list
    // counts as 0, and of the boost times only the first is taken.
    return {data.getMoney(), data.getChargeMetal(), data.getFreeMetal(), stamina ? stamina->currentValue : 0,
            data.getMaxRoboNum(), times && !times->empty() ? (*times)[0] : 0};
}

int64_t wallNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Three paid pieces are too few for the dearer goods, so those purchases must cross into free
// currency: 25 takes 3 paid and 22 free, 5 takes 3 and 2. Stamina of 5 under a maximum of 50
// leaves room for ten more.
const json PLAYER = {{"money", 10000}, {"chargeMetal", 3}, {"freeMetal", 30}, {"playerRank", 5},
                     {"stamina", {{"currentValue", 5}, {"maxChargeableValue", 50}}}};

} // namespace

TEST(StandinShopNet, PacksAndUpgradesCostWhatTheSettingsSayAndPayPaidCurrencyFirst)
{
    struct Case {
        const char* name;
        int32_t type;
        std::vector<int32_t> ints;
        bool sold;
        // Changes of money, paid and free premium currency, stamina, robo cap.
        Holdings change;
    };
    const std::vector<Case> cases = {
        {"ten stamina for one", ServletConstants::PACKET_METAL_SHOP, {1, 0}, true, {0, -1, 0, 10, 0, 0}},
        {"sixty thousand coins for twenty-five, paid first", ServletConstants::PACKET_METAL_SHOP, {2, 1}, true,
         {60000, -3, -22, 0, 0, 0}},
        {"a pack of premium currency is the store's", ServletConstants::PACKET_METAL_SHOP, {3, 0}, false, {}},
        {"no such row", ServletConstants::PACKET_METAL_SHOP, {2, 5}, false, {}},
        {"max energy for coins", ServletConstants::PACKET_UPGRADE, {1}, true, {-500, 0, 0, 0, 0, 0}},
        {"the robo box for coins raises the cap", ServletConstants::PACKET_UPGRADE, {7}, true, {-1000, 0, 0, 0, 10, 0}},
        {"the follow limit for premium currency", ServletConstants::PACKET_UPGRADE, {8}, true, {0, -3, -2, 0, 0, 0}},
        {"a disabled upgrade", ServletConstants::PACKET_UPGRADE, {9}, false, {}},
        {"a boost ticket", ServletConstants::PACKET_BUY_BOOSTTICKET, {1}, true, {0, -3, 0, 0, 0, 30 * 60000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case puts the player back to PLAYER, so that no purchase is paid
        // from what an earlier one left.
        strelltest::NetHarness net(json{{"player", PLAYER}});
        // The game clock stands still, so that a bought boost has not yet begun to run down.
        net.standin().followClock(wallNow());
        const Holdings before = holdings(net);
        const auto reply = send(net, c.type, c.ints);
        EXPECT_EQ(reply.has_value(), c.sold);
        if (reply.has_value() != c.sold)
            for (const auto& request : net.standin().requests("main"))
                if (request.contains("error"))
                    ADD_FAILURE() << request["error"];
        const Holdings after = holdings(net);
        // A refused purchase must change nothing: neither take the price nor hand over part of the
        // goods.
        const Holdings expected = c.sold ? c.change : Holdings{};
        EXPECT_EQ(after.money - before.money, expected.money);
        EXPECT_EQ(after.charge - before.charge, expected.charge);
        EXPECT_EQ(after.free - before.free, expected.free);
        EXPECT_EQ(after.stamina - before.stamina, expected.stamina);
        EXPECT_EQ(after.maxRobos - before.maxRobos, expected.maxRobos);
        EXPECT_EQ(after.boost - before.boost, expected.boost);
        // The scenario names no upgrades, so the first purchase leads to level 1. The reply and
        // the login made for after must agree on it.
        if (c.type == ServletConstants::PACKET_UPGRADE && reply) {
            ASSERT_TRUE(reply->isList());
            EXPECT_EQ(reply->asList()[0].asNumber(), 1) << "the new level";
            EXPECT_EQ(after.upgrade(c.ints[0]), 1);
        }
    }
}

TEST(StandinShopNet, UpgradesStopAtTheRanksCapAndCoinsMustCoverThePrice)
{
    // At rank 1 max energy has one level to buy: exactly its price buys it, and a second level
    // waits for the next rank.
    struct Case {
        int32_t money;
        std::vector<bool> sold;
    };
    const Case cases[] = {
        {500, {true, false}},
        {499, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        strelltest::NetHarness net(json{{"player", {{"money", c.money}, {"playerRank", 1}}}});
        net.loginPlayer();
        // The purchases run on one harness, so the second meets the money and the level the first
        // left behind.
        for (bool sold : c.sold)
            EXPECT_EQ(send(net, ServletConstants::PACKET_UPGRADE, {1}).has_value(), sold);
    }
}

TEST(StandinShopNet, ABoostTicketPastTheSeventyTwoHourCapIsRefusedAtTheCheckAndTheBuy)
{
    struct Case {
        int32_t rest;
        int32_t offer;
        bool fits;
    };
    // 259200000 ms are 72 hours. With 257400000 left, thirty minutes more land exactly on the cap
    // and still fit, while the sixty of offer 2 make 261000000 and are refused.
    const Case cases[] = {
        {0, 1, true},
        {259200000 - 30 * 60000, 1, true},
        {259200000 - 30 * 60000, 2, false},
        {259200000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rest) + " + offer " + std::to_string(c.offer));
        strelltest::NetHarness net(json{{"player", {{"freeMetal", 100}, {"boostRestTimes", {c.rest}}}}});
        // With the clock held still the rest cannot shrink between login and purchase, which would
        // let a ticket slip under the cap.
        net.standin().followClock(wallNow());
        net.loginPlayer();
        const auto check = send(net, ServletConstants::PACKET_CHECK_BOOSTTICKET, {c.offer});
        ASSERT_TRUE(check && check->isList());
        EXPECT_EQ(check->asList()[0].asNumber(), c.fits ? 1 : 0);
        const auto bought = send(net, ServletConstants::PACKET_BUY_BOOSTTICKET, {c.offer});
        EXPECT_EQ(bought.has_value(), c.fits);
        if (bought) {
            const auto& times = bought->asList().at(1).asList().at(0).asList();
            // The ticket's time is added to what was left: 0 becomes 1800000, and 257400000
            // becomes the full 259200000.
            EXPECT_EQ(times.at(0).asNumber(), c.rest + (c.offer == 1 ? 30 : 60) * 60000.0);
        }
    }
}

TEST(StandinShopNet, ABoostRunsDownOnTheGameClockAndIsOverOnceItsTimeHasGone)
{
    strelltest::NetHarness net(json{{"player", {{"freeMetal", 100}}}});
    const int64_t start = net.standin().followClock(wallNow());
    net.loginPlayer();
    ASSERT_TRUE(send(net, ServletConstants::PACKET_BUY_BOOSTTICKET, {1}));
    struct Case {
        int64_t later;
        int32_t rest;
    };
    // Each time counts from start, not from the step before, and the list must ascend because the
    // clock does not turn back. After ten of thirty minutes 1200000 ms remain, and a day later 0
    // rather than a negative rest.
    const Case cases[] = {
        {10 * 60000, 20 * 60000},
        {30 * 60000 - 1, 1},
        {24LL * 3600 * 1000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(net.standin().followClock(start + c.later), start + c.later);
        EXPECT_EQ(holdings(net).boost, c.rest) << c.later;
    }
    // The clock never goes back: an earlier time told leaves it where it stands.
    EXPECT_EQ(net.standin().followClock(start), start + 24LL * 3600 * 1000);
}

TEST(StandinShopNet, AFakeStorePurchaseCountsOnlyUnderTheServersStoreKeyAndIsCreditedOnce)
{
    const std::string key = plat::Crypto::hexEncode(plat::Crypto::randomBytes(32));
    const std::string otherKey = plat::Crypto::hexEncode(plat::Crypto::randomBytes(32));
    struct Case {
        const char* name;
        // The key the purchase is signed with, the scenario's "store" key (none when empty).
        std::string signedWith;
        std::string scenarioKey;
        const char* productId;
        int32_t code;
        int32_t credited;
    };
    // A wrong signature and an unknown product get the same code and no credit. In the last row
    // the harness is still given key, yet the purchase signed with otherKey counts, because the
    // scenario names otherKey itself.
    const std::vector<Case> cases = {
        {"signed with the server's key", key, "", "strellvane.metal.60", 0, 60},
        {"signed with another key", otherKey, "", "strellvane.metal.60", 21002, 0},
        {"a product the store shop does not sell", key, "", "strellvane.metal.999", 21002, 0},
        {"a scenario's key takes the server's place", otherKey, otherKey, "strellvane.metal.10", 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json scenario{{"player", PLAYER}};
        if (!c.scenarioKey.empty())
            scenario["store"] = {{"key", c.scenarioKey}};
        strelltest::NetHarness net(scenario, 3, "", key);
        const Holdings before = holdings(net);
        const auto bought = plat::DesktopFakeStore::signedPurchase(c.signedWith, "order-1", c.productId);
        // It sends the same signed text on each call, so a second call presents the same order
        // again.
        auto sendPurchase = [&] {
            std::optional<tav::Value> reply;
            net.connector().sendRequest(
                StrellPacketUtil::createWithStrings(ServletConstants::PACKET_PURCHASE, bought.json, bought.signature),
                [&](const tav::Value& value) { reply = value; });
            net.waitFor([&] { return reply.has_value() || net.dialog->showing().has_value(); });
            return reply;
        };
        const auto first = sendPurchase();
        // A rejected purchase is answered too, with a code and 0 credited, so a reply is required
        // in every case.
        ASSERT_TRUE(first && first->isList() && first->asList().size() == 2);
        EXPECT_EQ(first->asList()[0].asNumber(), c.code);
        EXPECT_EQ(first->asList()[1].asNumber(), c.credited);
        if (c.code == 0) {
            const auto again = sendPurchase();
            ASSERT_TRUE(again && again->isList() && again->asList().size() == 2);
            EXPECT_EQ(again->asList()[0].asNumber(), 21007) << "the same order a second time";
            EXPECT_EQ(again->asList()[1].asNumber(), 0);
        }
        // Read after the repeat, so a second credit would show: in the first case 3 paid pieces
        // must become 63, not 123.
        EXPECT_EQ(holdings(net).charge - before.charge, c.credited);
    }
}
