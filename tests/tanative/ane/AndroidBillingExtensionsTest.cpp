/*
 * Drives the billing wrapper with a fake store, a fake key server and a fake attribution service,
 * and checks what passes between them. The fixture answers the key request, which starts billing;
 * tests then emit store events and read the requests, callback lines and revenue events that
 * result. Prices come from item details, so a revenue test has to emit those before the purchase.
 */
#include "tanative/ane/AndroidBillingExtensions.h"

#include "platform/config/Config.h"
#include "support/NativeTestbed.h"
#include "tav/common/NativeExtensions.h"

#include <gtest/gtest.h>

using tanative::AndroidBillingExtensions;
using tanative::BillingInventory;
using Kind = plat::BillingEvent::Kind;

namespace {

// A supported wrapper whose billing has already been started. Purchase and detail callbacks both
// write into events, so one vector shows their order.
struct Billing : testbed::NativeTestbed {
    Billing()
    {
        poseAsAndroid();
        // Revenue pairs for one pack and for "unkown". The second lets a test show that an
        // unlisted pack does not fall back to it.
        plat::Config::instance().set("attribution.eventTokens",
            {{"TRACK_RM_CHARGE", {{"320", {"rm320a", "rm320i"}}, {"unkown", {"unknwa", "unknwi"}}}}});
        // Attribution has to be set up before revenue is tracked, since events sent earlier are
        // dropped.
        tav::NativeExtensions::setup();
        wrapper = AndroidBillingExtensions::create(runtime, keys, settings, revenueSink());
        // The wrapper asked for the key when it was created; this answer is what starts the store.
        keys->answer("PUBLIC-KEY");
        wrapper->setupPurchaseCallback([this](const std::string& status, const std::optional<std::string>& json, const std::string& signature) {
            // A missing JSON is written as "null", so a failed purchase with an empty signature
            // gives "purchase iap_purchaseFailed null " with a trailing space.
            events.push_back("purchase " + status + " " + json.value_or("null") + " " + signature);
        });
        wrapper->setupItemDetailCallback([this](int count, const std::optional<std::vector<std::string>>& entries) {
            std::string line = "details " + std::to_string(count);
            // An absent list becomes one "null" entry, which keeps a failure ("details -1 null")
            // apart from an empty list.
            for (const auto& entry : entries.value_or(std::vector<std::string>{"null"}))
                line += " " + entry;
            events.push_back(line);
        });
    }
    void inventoryInto(std::vector<std::optional<BillingInventory>>& seen)
    {
        // The callback keeps a reference to seen, so no inventory event may be emitted once that
        // vector is gone.
        wrapper->setupInventoryCallback([&seen](const std::optional<BillingInventory>& inventory) { seen.push_back(inventory); });
    }
    plat::FakeBillingService& store() { return *runtime->billing; }
    std::vector<plat::AttributionEvent>& revenues() { return runtime->attribution->events; }
    // As the native facade wires it.
    static AndroidBillingExtensions::RevenueCallback revenueSink()
    {
        return [](const std::optional<tanative::AttributionTokenPair>& pair, double revenue) {
            tav::NativeExtensions::trackRevenue(pair, revenue);
        };
    }

    std::shared_ptr<AndroidBillingExtensions> wrapper;
    std::vector<std::string> events;
};

} // namespace

TEST_F(Billing, StartsWithTheServersKeyAndLoadsTheInventoryWhenReady)
{
    EXPECT_EQ(store().requests(), std::vector<std::string>{"start PUBLIC-KEY"});
    std::vector<std::optional<BillingInventory>> seen;
    inventoryInto(seen);
    store().emit(testbed::billingEvent(Kind::ServiceReady));
    // Registering the callback and the ready event account for two loads between them.
    EXPECT_EQ(store().requests(), (std::vector<std::string>{"start PUBLIC-KEY", "loadInventory", "loadInventory"}));

    // Two purchases come back as parallel lists: index 0 of both belongs to p6, index 1 to p36.
    store().emit(testbed::inventory({{"p6", "{j1}", "s1"}, {"p36", "{j2}", "s2"}}));
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(seen[0]);
    EXPECT_EQ(seen[0]->purchaseJsons, (std::vector<std::string>{"{j1}", "{j2}"}));
    EXPECT_EQ(seen[0]->signatures, (std::vector<std::string>{"s1", "s2"}));

    // The callback stays: each consumption reloads the inventory and calls it again.
    store().emit(testbed::billingEvent(Kind::ConsumeSucceeded, "p6"));
    EXPECT_EQ(store().requests().back(), "loadInventory");
    store().emit(testbed::inventory({}));
    store().emit(testbed::billingEvent(Kind::InventoryFailed));
    // One call for the first inventory, one for the empty one and one for the failure. An empty
    // inventory is present with empty lists, while a failed load is passed as no value.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[1] && seen[1]->purchaseJsons.empty());
    EXPECT_FALSE(seen[2]);
}

TEST_F(Billing, NoKeyLeavesBillingUnstartedWithoutRetry)
{
    // Shares the store and key server with the fixture's wrapper, so the counts below include that
    // wrapper's start and request.
    auto second = AndroidBillingExtensions::create(runtime, keys, settings, revenueSink());
    keys->answer(std::nullopt);
    EXPECT_EQ(store().requests(), std::vector<std::string>{"start PUBLIC-KEY"});
    // One request per wrapper; a third would mean that the missing key was asked for again.
    EXPECT_EQ(keys->requests(), 2);
}

TEST_F(Billing, PurchaseOfPack320SendsItsRevenueAfterTheSuccess)
{
    store().emit(testbed::itemDetails({{"com.quillmarn.pelm.metal320", "\xEF\xBF\xA5" "3,200", "JPY"}}));
    // Drops the "details" line written by the event above, so the purchase line stands alone.
    events.clear();
    EXPECT_TRUE(wrapper->beginAppPurchase("com.quillmarn.pelm.metal320"));
    store().emit(testbed::purchased("com.quillmarn.pelm.metal320", "{j}", "sig"));
    EXPECT_EQ(events, std::vector<std::string>{"purchase iap_purchaseSucceeded {j} sig"});
    ASSERT_EQ(revenues().size(), 1u);
    // The first token of the pair is the Android one. The amount is the displayed "3,200" read as
    // 3200, and the currency comes from the same item details.
    EXPECT_EQ(revenues()[0].eventToken, "rm320a");
    EXPECT_EQ(revenues()[0].revenue, 3200);
    EXPECT_EQ(revenues()[0].currency, "JPY");
    EXPECT_TRUE(revenues()[0].callbackParameters.empty());
}

TEST_F(Billing, RevenueNeedsATableEntryAndAReadablePrice)
{
    store().emit(testbed::itemDetails({
        {"com.quillmarn.pelm.metal999", "\xEF\xBF\xA5" "9,990", "JPY"},
        {"com.quillmarn.pelm.metal320", "\xEF\xBF\xA5" "1,200,000", "JPY"}}));
    // No entry for 999 (and no fallback to "unkown" here); a price that is no number; a product
    // the last item details did not price.
    for (const char* product : {"com.quillmarn.pelm.metal999", "com.quillmarn.pelm.metal320"})
        store().emit(testbed::purchased(product, "{j}", "s"));
    // New details replace the old prices, so pack 320 now has a table entry but no price.
    store().emit(testbed::itemDetails({{"other", "1", "JPY"}}));
    store().emit(testbed::purchased("com.quillmarn.pelm.metal320", "{j}", "s"));
    EXPECT_TRUE(revenues().empty());
    // All three purchases still report success: missing revenue data does not hold back the
    // purchase callback.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("purchase iap_purchaseSucceeded"); }), 3);
}

TEST(BillingPrice, DisplayPriceReadsAsANumber)
{
    // A mark in front, a space after it and one thousands comma are accepted, so "3,200" gives
    // 3200. Two commas, a mark behind the digits, or no digits at all give no value rather than
    // zero.
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"\xEF\xBF\xA5" "3,200", 3200},
        {"\xEF\xBF\xA5" " 120", 120},
        {"980", 980},
        {"1.99", 1.99},
        {"\xEF\xBF\xA5" "1,200,000", std::nullopt},
        {"2,99 \xE2\x82\xAC", std::nullopt},
        {"", std::nullopt},
        {"\xEF\xBF\xA5", std::nullopt},
        {"free", std::nullopt},
    };
    for (const auto& [text, amount] : cases)
        EXPECT_EQ(AndroidBillingExtensions::priceAmount(text), amount) << text;
}

TEST_F(Billing, FailedPurchaseReloadsTheInventoryInsteadOfConsuming)
{
    // Forgets the start request made by the fixture.
    store().clearRequests();
    store().emit(testbed::purchaseFailed("com.quillmarn.pelm.metal36", "item already owned"));
    // A failure such as "item already owned" can mean an unconsumed purchase; reloading brings it
    // back through the inventory.
    EXPECT_EQ(store().requests(), std::vector<std::string>{"loadInventory"});
    EXPECT_EQ(events, std::vector<std::string>{"purchase iap_purchaseFailed null "});
}

TEST_F(Billing, ItemDetailsGiveEntriesInOrderAndTheLastCurrencyMark)
{
    wrapper->loadItemDetails({"a", "b", "c"});
    EXPECT_EQ(store().requests().back(), "loadItemDetails a,b,c");
    store().emit(testbed::itemDetails({{"a", "$1", "USD"}, {"b", "€2", "EUR"}, {"c", "¥3", "JPY"}}));
    store().emit(testbed::billingEvent(Kind::ItemDetailsFailed));
    // The count is the number of entries, each written as product:price in the order received; a
    // failure is reported as -1 without a list.
    EXPECT_EQ(events, (std::vector<std::string>{"details 3 a:$1 b:€2 c:¥3", "details -1 null"}));
    // Each entry carries its own currency, and the last one, JPY, is what stays in the settings.
    EXPECT_EQ(settings->realmoneymark, "JPY");
}

TEST_F(Billing, WithoutBillingTheWrapperIsInert)
{
    // Changed after the fixture's wrapper was built, so it affects just the wrapper created next.
    runtime->billingSupported = false;
    auto inert = AndroidBillingExtensions::create(runtime, keys, settings, revenueSink());
    EXPECT_FALSE(inert->isSupported());
    EXPECT_EQ(keys->requests(), 1) << "only the supported wrapper asked for the key";
    std::vector<std::optional<BillingInventory>> seen;
    inert->setupInventoryCallback([&](const std::optional<BillingInventory>& inventory) { seen.push_back(inventory); });
    // The callback is answered at once with no value, without any store event, so a caller waiting
    // for an inventory is not left hanging.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0]);
    EXPECT_FALSE(inert->beginAppPurchase("p"));
    EXPECT_FALSE(inert->consumeItem("p"));
}
