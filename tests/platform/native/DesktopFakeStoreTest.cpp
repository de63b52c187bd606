// The desktop's fake store: what it sells at which price, that its results come only between
// frames, that each purchase is signed so a server holding the key can check it, and that a
// product stays owned until it is consumed.
#include "platform/config/Config.h"
#include "platform/native/desktop/DesktopFakeStore.h"
#include "platform/native/desktop/DesktopNativeRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

using plat::BillingEvent;
using plat::DesktopFakeStore;

namespace {

// Sixty-four hex digits, which is 32 bytes. The tests hand the same text to the store, to
// signature() and to the config, so they can work out the expected signature themselves.
const std::string KEY = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

// Copies each event into a vector in the order the listener is called. The listener holds this
// object's address, so a Listened must stay where it was made and outlive the last deliver() of
// its store.
struct Listened {
    explicit Listened(DesktopFakeStore& store)
    {
        store.setListener([this](const BillingEvent& event) { events.push_back(event); });
    }
    // Reduces the record to its kinds, so that one comparison checks the number and the order of
    // the results together.
    std::vector<BillingEvent::Kind> kinds() const
    {
        std::vector<BillingEvent::Kind> out;
        for (const auto& event : events)
            out.push_back(event.kind);
        return out;
    }
    std::vector<BillingEvent> events;
};

} // namespace

// A price named in the constructor's map wins: "x.metal.10" costs $0.99 although its id also ends
// in an amount. Otherwise the amount is multiplied by twelve, 130 giving 1,560, and a part after
// the amount, as in "60.b", changes nothing. An id without an amount, or with the ten-digit one,
// has no price.
TEST(DesktopFakeStore, SellsWhatItsPricesNameElseTwelveYenAUnitOfTheAmountInTheId)
{
    const DesktopFakeStore store(KEY, {{"x.metal.10", "$0.99"}});
    // The price literals are split after the last hex escape because such an escape takes in every
    // hex digit that follows it; joined, "720" would become part of the escape.
    const struct {
        const char* productId;
        std::optional<std::string> price;
    } cases[] = {
        {"x.metal.10", "$0.99"},
        {"strellvane.metal.60", "\xEF\xBF\xA5" "720"},
        {"strellvane.metal.130", "\xEF\xBF\xA5" "1,560"},
        {"strellvane.metal.60.b", "\xEF\xBF\xA5" "720"},
        {"strellvane.metal.100000", "\xEF\xBF\xA5" "1,200,000"},
        {"strellvane.metal", std::nullopt},
        {"strellvane.metal.1234567890", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.priceOf(c.productId), c.price) << c.productId;
}

TEST(DesktopFakeStore, AnswersOnlyBetweenFramesAndInTheOrderAsked)
{
    DesktopFakeStore store(KEY, {});
    Listened heard(store);
    store.loadItemDetails({"strellvane.metal.10", "no-such-pack", "strellvane.metal.60"});
    store.purchase("strellvane.metal.10");
    EXPECT_TRUE(heard.events.empty()) << "a store answers later, never inside the call";
    store.deliver();
    // Three ids asked for in one call come back as one event. The ASSERT leaves the test on a
    // mismatch, before events[0] is read from a list that may be empty.
    ASSERT_EQ(heard.kinds(), (std::vector{BillingEvent::Kind::ItemDetailsLoaded, BillingEvent::Kind::PurchaseSucceeded}));
    const auto& details = heard.events[0].details;
    ASSERT_EQ(details.size(), 2u) << "a product without an amount is not sold";
    EXPECT_EQ(details[0].productId, "strellvane.metal.10");
    EXPECT_EQ(details[0].price, "\xEF\xBF\xA5" "120");
    EXPECT_EQ(details[0].currencyCode, "JPY");
    EXPECT_EQ(details[1].productId, "strellvane.metal.60");
    store.deliver();
    EXPECT_EQ(heard.events.size(), 2u) << "each result is handed over once";
}

TEST(DesktopFakeStore, APurchaseIsSignedWithTheKeyAndStaysOwnedUntilConsumed)
{
    DesktopFakeStore store(KEY, {});
    Listened heard(store);
    // Both purchases are asked for before anything is delivered, so the second must be refused
    // even though the listener has not yet heard of the first.
    store.purchase("strellvane.metal.10");
    store.purchase("strellvane.metal.10");
    store.loadInventory();
    store.deliver();
    ASSERT_EQ(heard.kinds(), (std::vector{BillingEvent::Kind::PurchaseSucceeded, BillingEvent::Kind::PurchaseFailed,
                                          BillingEvent::Kind::InventoryLoaded}));
    const BillingEvent& bought = heard.events[0];
    EXPECT_EQ(bought.productId, "strellvane.metal.10");
    EXPECT_EQ(bought.signature, DesktopFakeStore::signature(KEY, bought.purchaseJson));
    EXPECT_NE(bought.signature, DesktopFakeStore::signature(std::string(64, '1'), bought.purchaseJson));
    const auto body = nlohmann::json::parse(bought.purchaseJson);
    EXPECT_EQ(body.at("productId"), "strellvane.metal.10");
    EXPECT_FALSE(body.at("orderId").get<std::string>().empty());
    EXPECT_EQ(heard.events[1].reason, "already owned") << "a product is sold again only once consumed";
    ASSERT_EQ(heard.events[2].purchases.size(), 1u);
    EXPECT_EQ(heard.events[2].purchases[0].json, bought.purchaseJson);

    // "bought" refers into this vector and must not be used after the clear. "body" is a parsed
    // copy, so its order id can still be compared below.
    heard.events.clear();
    // The first call uses up the one owned purchase and the second finds nothing to consume, hence
    // one success and one failure.
    store.consume("strellvane.metal.10");
    store.consume("strellvane.metal.10");
    store.loadInventory();
    store.purchase("strellvane.metal.10");
    store.deliver();
    ASSERT_EQ(heard.kinds(), (std::vector{BillingEvent::Kind::ConsumeSucceeded, BillingEvent::Kind::ConsumeFailed,
                                          BillingEvent::Kind::InventoryLoaded, BillingEvent::Kind::PurchaseSucceeded}));
    EXPECT_TRUE(heard.events[2].purchases.empty());
    EXPECT_NE(nlohmann::json::parse(heard.events[3].purchaseJson).at("orderId"), body.at("orderId"))
        << "a new purchase is a new order";
}

TEST(DesktopFakeStore, TheConfigChoosesItAndAStoreWithoutAUsableKeyStaysClosed)
{
    const struct {
        const char* name;
        nlohmann::json config;
        bool open;
        const char* reported;
    } cases[] = {
        {"not chosen", {{"store.fakeKey", KEY}}, false, ""},
        {"chosen with its key", {{"store.fake", true}, {"store.fakeKey", KEY}}, true, ""},
        {"chosen without a key", {{"store.fake", true}}, false, "\"store.fakeKey\" is empty"},
        {"chosen with a key that is no hex", {{"store.fake", true}, {"store.fakeKey", "not-hex"}}, false,
         "\"store.fakeKey\" is no hex text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Config is one shared instance. Without a reset in each round, "store.fake" from one row
        // would still choose the store in the next.
        plat::Config::instance().resetForTests();
        plat::Config::instance().loadJson(c.config);
        testing::internal::CaptureStderr();
        const auto store = DesktopFakeStore::fromConfig();
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store != nullptr, c.open);
        EXPECT_NE(reported.find(c.reported), std::string::npos) << reported;
        // The runtime is built with a null store as well, and must then report billing as
        // unsupported.
        const plat::DesktopNativeRuntime runtime("Linux", store);
        EXPECT_EQ(runtime.isBillingSupported(), c.open);
    }
    plat::Config::instance().resetForTests();
}
