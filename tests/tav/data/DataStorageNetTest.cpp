// Start-up storage asking the stand-in server for a device id.
#include "support/NetHarness.h"

#include "platform/store/Stores.h"
#include "tav/data/DataStorage.h"

#include <gtest/gtest.h>

#include <set>

using nlohmann::json;
using strelltest::NetHarness;
using tav::DataStorage;

namespace {

const std::string ISSUED = "99999999-1111-2222-3333-444444444444";

// Reads the store directly instead of asking DataStorage, so it shows what was written. An absent
// store, an absent key and a value that is not a string all give nullopt, while a stored empty
// string comes back as such.
std::optional<std::string> storedUiid()
{
    auto store = plat::Stores::open(DataStorage::STORE_UIID);
    const plat::StoreValue* value = store ? store->get(DataStorage::KEY_UIID) : nullptr;
    if (!value || !std::holds_alternative<std::string>(*value))
        return std::nullopt;
    return std::get<std::string>(*value);
}

void storeUiid(const std::string& uiid)
{
    auto store = plat::Stores::open(DataStorage::STORE_UIID);
    store->set(DataStorage::KEY_UIID, uiid);
    store->flush();
}

} // namespace

TEST(DataStorageNet, AnInvalidStoredDeviceIdIsReplacedByOneFromTheServer)
{
    // Besides the right shape, the length counts: one character less or one more than the issued
    // id is refused.
    for (const std::string& stored : {std::string(36, '0'), ISSUED.substr(1), ISSUED + "0", std::string()}) {
        NetHarness net(json{{"uiid", json::array({{{"value", ISSUED}}})}});
        storeUiid(stored);
        // Forgets the opened stores, so init reads the file as a new run would.
        plat::Stores::forgetOpenedForTests();
        bool called = false;
        DataStorage::init([&] { called = true; });
        // Already true when init returns, before the server's answer has arrived.
        EXPECT_TRUE(DataStorage::isFirstLogin());
        ASSERT_TRUE(net.waitFor([&] { return called; })) << stored;
        EXPECT_EQ(DataStorage::getUiid(), ISSUED);
        EXPECT_EQ(storedUiid(), ISSUED);
        EXPECT_EQ(net.standin().requests("uiid").size(), 1u);
    }
}

TEST(DataStorageNet, APublisherEditionKeepsANewDeviceIdInMemoryUntilItMayStoreIt)
{
    struct Case {
        std::string os;
        std::set<int> flags;
        bool stored;
    };
    const Case cases[] = {
        {"ja", {5, 8}, true},
        {"en", {5}, false},
        {"ko", {8}, false},
        {"en", {8}, true},
        {"ko", {}, true},
    };
    // Flag 5 holds back an "en" device and flag 8 a "ko" one. The other language's flag has no
    // effect, and "ja" stores at once even with both set.
    for (const Case& c : cases) {
        NetHarness net(json{{"uiid", json::array({{{"value", ISSUED}}})}});
        net.storage->os = c.os;
        net.storage->flags = c.flags;
        bool called = false;
        DataStorage::init([&] { called = true; });
        ASSERT_TRUE(net.waitFor([&] { return called; })) << c.os;
        // The id is usable in memory in either case; the explicit save further down writes it to
        // disk.
        EXPECT_EQ(DataStorage::getUiid(), ISSUED) << c.os;
        EXPECT_EQ(storedUiid().has_value(), c.stored) << c.os;
        DataStorage::saveUiidStorege();
        EXPECT_EQ(storedUiid(), ISSUED) << c.os;
    }
}

TEST(DataStorageNet, ADeviceIdServiceThatNeverAnswersLeavesAnEmptyIdAfterFourFailOvers)
{
    NetHarness net(json{{"faults", json::array({{{"servlet", "uiid"}, {"action", "refuse"}}})}});
    bool called = false;
    DataStorage::init([&] { called = true; });
    ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
    // The first attempt and four fail-overs: hosts 101 to 103 refuse, the fifth goes to 104 where
    // nothing listens.
    EXPECT_EQ(net.standin().requests("uiid").size(), 4u);
    EXPECT_EQ(net.connector().servletHost(), net.host(104));
    // Giving up still runs the callback, so a caller must ask isValidUiid and not take the call
    // itself for success.
    net.dialog->press(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(DataStorage::getUiid(), "");
    EXPECT_FALSE(DataStorage::isValidUiid());
    EXPECT_EQ(storedUiid(), "");
}
