/*
 * Tests the bridge between the program and its native extension context. Calls go out as named
 * operations with JSON arguments, and their answers are converted to plain types. Statuses come
 * back as a code and a level, and the start of the code selects one of three handlers. The fake
 * context records calls and lets a test report statuses by hand.
 */
#include "tanative/ane/TANativeExtension.h"

#include "platform/native/desktop/DesktopNativeRuntime.h"
#include "platform/native/fake/FakeNativeRuntime.h"

#include <gtest/gtest.h>

using tanative::TANativeExtension;

namespace {

// The bridge opens the context when it is built, so context is looked up after it; runtime comes
// first because both need it.
struct Bridge : ::testing::Test {
    std::shared_ptr<plat::FakeNativeRuntime> runtime = plat::FakeNativeRuntime::posingAsIOS();
    TANativeExtension bridge{runtime};
    plat::FakeNativeContext& context = *runtime->context("tanative.ane");
};

} // namespace

TEST(TANativeExtension, ConstructionFailsWithoutTheNativeSide)
{
    auto desktop = std::make_shared<plat::DesktopNativeRuntime>();
    // A missing native side is an exception at construction, not an inert object as with the
    // billing and game services wrappers.
    EXPECT_THROW(TANativeExtension{desktop}, plat::NativeUnavailableError);
}

TEST_F(Bridge, OpensTheContextWithTheExtensionIdAndAnEmptyType)
{
    ASSERT_EQ(runtime->openings.size(), 1u);
    EXPECT_EQ(runtime->openings[0], std::make_pair(std::string("tanative.ane"), std::string("")));
}

TEST_F(Bridge, StatusesReachTheHandlerOfTheirFamilyOnly)
{
    std::vector<std::string> seen;
    // Makes a handler that tags what it receives with its slot, so a status sent to the wrong
    // family would show.
    auto recorder = [&](const char* slot) {
        return [&seen, slot](const std::string& code, const std::string& level) { seen.push_back(std::string(slot) + " " + code + " " + level); };
    };
    // Empty slots drop their statuses without error.
    context.report("iap_purchaseSucceeded", "r");
    bridge.setupIAPCallback(recorder("iap"));
    bridge.setupIADCallback(recorder("iad"));
    bridge.setupNDBCallback(recorder("ndb"));
    // The first three match a family. The others are dropped: too short, empty, an unknown family,
    // and the right letters in the wrong case.
    const std::vector<std::pair<std::string, std::string>> reports{
        {"iap_purchaseFailed", "x"}, {"iad_bannerLoadFailed", ""}, {"ndb_buttonClicked", "1"},
        {"ia", "short"}, {"", ""}, {"xyz_other", "1"}, {"IAP_upper", "1"}};
    for (const auto& [code, level] : reports)
        context.report(code, level);
    EXPECT_EQ(seen, (std::vector<std::string>{"iap iap_purchaseFailed x", "iad iad_bannerLoadFailed ", "ndb ndb_buttonClicked 1"}));

    // The last setter wins, a handler stays after being called, and an empty one clears.
    seen.clear();
    bridge.setupIAPCallback(recorder("second"));
    bridge.setupNDBCallback(nullptr);
    context.report("iap_priceList", "a");
    context.report("iap_priceList", "b");
    context.report("ndb_buttonClicked", "0");
    // The cleared slot drops its status, and the replaced handler no longer hears anything.
    EXPECT_EQ(seen, (std::vector<std::string>{"second iap_priceList a", "second iap_priceList b"}));
}

TEST_F(Bridge, NativeDialogPassesOnlyTheButtonsGiven)
{
    bridge.showNativeDialog("t", "m", "one");
    EXPECT_EQ(context.last("showNativeDialog").arguments, (std::vector<nlohmann::json>{"t", "m", "one"}));
    bridge.showNativeDialog("t", "m", "one", "two");
    EXPECT_EQ(context.last("showNativeDialog").arguments, (std::vector<nlohmann::json>{"t", "m", "one", "two"}));
    bridge.showNativeDialog("t", "m", "one", std::nullopt, "three");
    // A gap in the middle is sent as null so that "three" keeps its position; absent buttons at
    // the end are left off.
    EXPECT_EQ(context.last("showNativeDialog").arguments, (std::vector<nlohmann::json>{"t", "m", "one", nullptr, "three"}));
}

TEST_F(Bridge, EachOperationIsOneNamedCallAndOddAnswersReadAsNothing)
{
    context.answer("isIAPEnabled", true);
    // An answer of the wrong type is not converted: the text "yes" reads as false, and the number
    // 42 below reads as no receipt.
    context.answer("beginAppPurchase", "yes"); // not a Boolean
    context.answer("getPriceList", 0);
    context.answer("getAppPurchaseReceipt", 42); // not a text
    context.answer("getUIID", "ID-1");
    EXPECT_TRUE(bridge.isIAPEnabled());
    EXPECT_FALSE(bridge.beginAppPurchase("com.p1"));
    EXPECT_EQ(bridge.requestPriceList({"a", "b"}), 0);
    EXPECT_EQ(bridge.getAppPurchaseReceipt(), std::nullopt);
    EXPECT_EQ(bridge.getUIID(), "ID-1");
    // No answer was set for this one, and it reads as an empty text.
    EXPECT_EQ(bridge.getMacAddress(), "");
    bridge.createAdBanner(TANativeExtension::IADPOSITION_LANDSCAPE_BOTTOM);
    bridge.finishAppPurchase();
    bridge.setupAppPurchase();

    EXPECT_EQ(context.last("beginAppPurchase").arguments, (std::vector<nlohmann::json>{"com.p1"}));
    // The product list travels as one array argument, not as one argument per product.
    EXPECT_EQ(context.last("getPriceList").arguments, (std::vector<nlohmann::json>{nlohmann::json::array({"a", "b"})}));
    EXPECT_EQ(context.last("createAdBanner").arguments, (std::vector<nlohmann::json>{3}));
    EXPECT_EQ(context.count("finishAppPurchase"), 1);
    EXPECT_EQ(context.count("setupAppPurchase"), 1);

    // Counted first to show that the two queries below are answered without a native call.
    size_t calls = context.calls().size();
    EXPECT_TRUE(bridge.isNetworkAvailable());
    EXPECT_FALSE(bridge.isAndroidOS());
    EXPECT_EQ(context.calls().size(), calls);
}

TEST_F(Bridge, DisposeReleasesTheContext)
{
    bridge.dispose();
    EXPECT_TRUE(context.disposed());
    EXPECT_FALSE(context.listening());
    // After dispose a query gives no value instead of failing.
    EXPECT_EQ(bridge.getUIID(), std::nullopt);
}
