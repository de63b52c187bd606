/*
 * Drives the static NativeExtensions facade against fake platforms and checks which native calls
 * it makes, what it returns at once and what reaches the callbacks later. A test picks a platform,
 * prepares answers on the fakes, calls the facade and then lets a fake report an event. The
 * fixture collects purchase and price list answers and holds the fake settings, keys and receipts
 * that the facade works with. The facade keeps state between calls, so a test that changes
 * platform resets it first. A paid purchase started here is filed, reported to the game, and
 * closed with the store only once it is acknowledged.
 */
#include "tav/common/NativeExtensions.h"

#include "platform/native/desktop/DesktopNativeRuntime.h"
#include "support/NativeTestbed.h"
#include "tanative/ane/AttributionTrackingContext.h"

#include <gtest/gtest.h>

using tav::NativeExtensions;

namespace {

// One callback answer. The receipt is optional because a failed Android purchase has none, while a
// failed iOS purchase still carries one.
struct Purchase {
    int code;
    std::optional<std::string> receipt;
    std::string signature;
};

struct Facade : testbed::NativeTestbed {
    std::vector<Purchase> purchases;
    // The callback holds a pointer to the fixture and appends to its list, so it can run after the
    // request has returned, and more than once.
    NativeExtensions::PurchaseCallback recordPurchase()
    {
        return [this](int code, const std::optional<std::string>& receipt, const std::string& signature) {
            purchases.push_back({code, receipt, signature});
        };
    }
    std::vector<NativeExtensions::PriceList> priceLists;
    NativeExtensions::PriceListCallback recordPriceList()
    {
        return [this](const NativeExtensions::PriceList& answer) { priceLists.push_back(answer); };
    }
};

// The device id that is expected when the platform yields none.
const std::string ZEROS(36, '0');

} // namespace

TEST_F(Facade, DesktopAnswersEveryCallAsAMissingComponent)
{
    plat::NativeRuntime::install(std::make_shared<plat::DesktopNativeRuntime>());
    NativeExtensions::setup();

    std::vector<std::string> uiids;
    NativeExtensions::getNativeUIID([&](const std::string& uiid) { uiids.push_back(uiid); });
    EXPECT_EQ(uiids, std::vector<std::string>{ZEROS});

    EXPECT_EQ(NativeExtensions::showAd(), -1);
    EXPECT_EQ(NativeExtensions::purchase("com.quillmarn.pelm.metal320", recordPurchase()), -1);
    EXPECT_FALSE(NativeExtensions::requestPriceList({"a"}, recordPriceList()));
    EXPECT_EQ(NativeExtensions::showDialog("t", "m"), -1);
    EXPECT_FALSE(NativeExtensions::isNetworkAvailable());
    EXPECT_EQ(NativeExtensions::getMacAddress(), "QWERTYUIOPASDFGHJKKLZXCVB");
    EXPECT_EQ(NativeExtensions::getGameCenterPlayerID(), std::nullopt);
    EXPECT_FALSE(NativeExtensions::isGoogleGameServiceLogin());

    std::vector<int> signIns;
    NativeExtensions::googleGameServiceLogin([&](int code, const std::string&, const std::string&) { signIns.push_back(code); });
    EXPECT_EQ(signIns, std::vector<int>{1});

    // Unprepared billing never answers; prepared, it is inert and answers none at once.
    std::vector<bool> inventories;
    NativeExtensions::getInventory([&](const auto& inventory) { inventories.push_back(inventory.has_value()); });
    EXPECT_TRUE(inventories.empty());
    NativeExtensions::prepareAndroidBilling();
    NativeExtensions::getInventory([&](const auto& inventory) { inventories.push_back(inventory.has_value()); });
    EXPECT_EQ(inventories, std::vector<bool>{false});
    // Prepared billing on a desktop without a store still refuses price lists and purchases, as it
    // did before. The refusal is the return value alone: the callbacks must stay silent, as the
    // empty lists below show.
    EXPECT_FALSE(NativeExtensions::requestPriceList({"a"}, recordPriceList()));
    EXPECT_EQ(NativeExtensions::purchase("com.quillmarn.pelm.metal320", recordPurchase()), -1);
    NativeExtensions::setupAppPurchase(recordPurchase());
    NativeExtensions::createAd();
    NativeExtensions::hideAd();
    NativeExtensions::removeAd();
    NativeExtensions::unlockAchievement("login_01");
    NativeExtensions::trackEvent(tanative::AttributionTokenPair{"aaaaaa", "iiiiii"}, 5);
    EXPECT_TRUE(purchases.empty());
    EXPECT_TRUE(priceLists.empty());
    EXPECT_EQ(keys->requests(), 0);
    EXPECT_FALSE(NativeExtensions::isBillingStore());
}

TEST_F(Facade, ADesktopWithTheFakeStoreSellsThroughBillingBetweenFrames)
{
    const std::string key(64, 'a');
    auto store = std::make_shared<plat::DesktopFakeStore>(key, std::map<std::string, std::string>{});
    auto desktop = std::make_shared<plat::DesktopNativeRuntime>("Linux", store);
    plat::NativeRuntime::install(desktop);
    NativeExtensions::setup();
    NativeExtensions::prepareAndroidBilling();
    EXPECT_TRUE(NativeExtensions::isBillingStore());

    // Only x.metal.10 comes back with a price; x.metal is left out of the entries and does not
    // fail the request.
    ASSERT_TRUE(NativeExtensions::requestPriceList({"x.metal.10", "x.metal"}, recordPriceList()));
    EXPECT_TRUE(priceLists.empty()) << "the store answers between frames";
    desktop->pump();
    ASSERT_EQ(priceLists.size(), 1u);
    EXPECT_EQ(priceLists[0].code, 1);
    // The literal is split because a hex escape takes all hex digits that follow it: in one piece,
    // 120 would become part of the last escape.
    EXPECT_EQ(priceLists[0].entries, std::vector<std::string>{"x.metal.10:\xEF\xBF\xA5" "120"});

    ASSERT_EQ(NativeExtensions::purchase("x.metal.10", recordPurchase()), NativeExtensions::RESULT_OK);
    desktop->pump();
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].code, NativeExtensions::RESULT_OK);
    ASSERT_TRUE(purchases[0].receipt);
    EXPECT_EQ(purchases[0].signature, plat::DesktopFakeStore::signature(key, *purchases[0].receipt));
    ASSERT_EQ(receipts->purchases.size(), 1u) << "kept before the game hears of it";
    EXPECT_EQ(store->owned().size(), 1u) << "owned until the server has answered for it";
}

TEST_F(Facade, IOSDeviceIdComesFromTheOwnExtensionOrStandsInOnce)
{
    poseAsIOS();
    own().answer("getUIID", "UIID-42");
    std::vector<std::string> uiids;
    NativeExtensions::getNativeUIID([&](const std::string& uiid) { uiids.push_back(uiid); });
    // A null answer from the extension is treated like a missing id.
    own().answer("getUIID", nullptr);
    NativeExtensions::getNativeUIID([&](const std::string& uiid) { uiids.push_back(uiid); });
    EXPECT_EQ(uiids, (std::vector<std::string>{"UIID-42", ZEROS}));

    runtime->withdraw("tanative.ane");
    // The extension is withdrawn before the reset, so the facade starts over without it. The
    // services are then handed in again, so that it works with the same fakes as before.
    NativeExtensions::resetForTests();
    NativeExtensions::installServices(settings, keys, receipts);
    uiids.clear();
    NativeExtensions::getNativeUIID([&](const std::string& uiid) { uiids.push_back(uiid); });
    EXPECT_EQ(uiids, std::vector<std::string>{ZEROS});
}

TEST_F(Facade, IOSPurchaseResultsAndCallbacks)
{
    poseAsIOS();
    // The return value is -2 when purchases are disabled, -4 when the native side does not begin
    // one and 0 when it has begun. How a begun purchase ends comes later through the callback: 0
    // for paid, -3 for failed or restored.
    own().answer("isIAPEnabled", false);
    EXPECT_EQ(NativeExtensions::purchase("p320", recordPurchase()), -2);
    // A success event with no purchase under way must find no handler; one left over from the
    // refused call would fetch a receipt and file it.
    own().report("iap_purchaseSucceeded", "");
    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(own().count("getAppPurchaseReceipt"), 0) << "a refused purchase sets no handler";

    own().answer("isIAPEnabled", true);
    own().answer("beginAppPurchase", false);
    EXPECT_EQ(NativeExtensions::purchase("p320", recordPurchase()), -4);
    own().answer("beginAppPurchase", true);
    own().answer("getAppPurchaseReceipt", "RECEIPT-1");
    EXPECT_EQ(NativeExtensions::purchase("p320", recordPurchase()), 0);
    EXPECT_TRUE(purchases.empty()) << "-3 and later outcomes come only through the callback";
    EXPECT_EQ(own().last("beginAppPurchase").arguments, (std::vector<nlohmann::json>{"p320"}));

    // The event's text is empty: the handler fetches the receipt with getAppPurchaseReceipt, files
    // it and runs the callback with code 0.
    own().report("iap_purchaseSucceeded", "");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].code, 0);
    EXPECT_EQ(purchases[0].receipt, "RECEIPT-1");
    EXPECT_EQ(receipts->receipts, std::vector<std::string>{"RECEIPT-1"});
    EXPECT_EQ(own().count("finishAppPurchase"), 0) << "open until the server has answered for the receipt";
    NativeExtensions::acknowledgePurchase("ANOTHER", "p320");
    EXPECT_EQ(own().count("finishAppPurchase"), 0);
    // Only the receipt that is waiting closes the transaction, and only once: the wrong receipt
    // above does nothing, and the second of these calls finds nothing open.
    NativeExtensions::acknowledgePurchase("RECEIPT-1", "p320");
    NativeExtensions::acknowledgePurchase("RECEIPT-1", "p320");
    EXPECT_EQ(own().count("finishAppPurchase"), 1);

    // Both outcomes reach the game as -3 with the receipt attached. They are finished at once
    // without an acknowledgement, so the count grows from 1 to 1 + 2 = 3.
    for (const char* status : {"iap_purchaseFailed", "iap_purchaseRestored"}) {
        purchases.clear();
        own().answer("getAppPurchaseReceipt", std::string("R-") + status);
        ASSERT_EQ(NativeExtensions::purchase("p36", recordPurchase()), 0);
        own().report(status, "");
        ASSERT_EQ(purchases.size(), 1u) << status;
        EXPECT_EQ(purchases[0].code, -3) << status;
        EXPECT_EQ(purchases[0].receipt, std::string("R-") + status);
    }
    EXPECT_EQ(own().count("finishAppPurchase"), 3);
    EXPECT_EQ(receipts->receipts.size(), 1u) << "only paid receipts are kept";
}

TEST_F(Facade, IOSPaidTransactionStaysOpenUntilItsReceiptIsKept)
{
    poseAsIOS();
    own().answer("isIAPEnabled", true);
    own().answer("beginAppPurchase", true);
    own().answer("getAppPurchaseReceipt", "RECEIPT-2");
    // Filing the receipt fails from here on. The game still hears 0, but the transaction is not
    // finished, because that would close a payment of which no record was kept.
    receipts->failing = true;
    ASSERT_EQ(NativeExtensions::purchase("p320", recordPurchase()), 0);
    own().report("iap_purchaseSucceeded", "");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].code, 0);
    EXPECT_EQ(own().count("finishAppPurchase"), 0);

    // The store delivers the open transaction again after the next login's hook.
    receipts->failing = false;
    // The hook takes transactions that arrive without a purchase call. A redelivered one is filed
    // and reported with 0 like a fresh one, but the facade does not finish it.
    NativeExtensions::setupAppPurchase(recordPurchase());
    EXPECT_EQ(own().count("setupAppPurchase"), 1);
    own().report("iap_purchaseSucceeded", "");
    EXPECT_EQ(receipts->receipts, std::vector<std::string>{"RECEIPT-2"});
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[1].code, 0);
    EXPECT_EQ(own().count("finishAppPurchase"), 0) << "the native side finishes what the hook delivered";
}

TEST_F(Facade, IOSPriceListsAndPurchasesNeverAnswerEachOther)
{
    poseAsIOS();
    own().answer("getAppPurchaseReceipt", "PENDING");
    // With 0 the native side has taken the request; the 3 at the end of the test makes
    // requestPriceList return false.
    own().answer("getPriceList", 0);
    NativeExtensions::setupAppPurchase(recordPurchase());
    ASSERT_TRUE(NativeExtensions::requestPriceList({"p6", "p36"}, recordPriceList()));
    EXPECT_EQ(own().last("getPriceList").arguments, (std::vector<nlohmann::json>{nlohmann::json::array({"p6", "p36"})}));

    // A pending transaction while the price request waits: filed, and not the price list's -1.
    own().report("iap_purchaseSucceeded", "");
    // Purchase events and price list events need separate handlers. With a shared one, this event
    // would use up the waiting price request, and the price list below would find no receiver.
    EXPECT_EQ(receipts->receipts, std::vector<std::string>{"PENDING"});
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_TRUE(priceLists.empty());

    own().report("iap_priceList", "#p6:¥120/p36:¥600");
    ASSERT_EQ(priceLists.size(), 1u);
    EXPECT_EQ(priceLists[0].code, 0);
    EXPECT_EQ(priceLists[0].text, "#p6:¥120/p36:¥600");
    EXPECT_EQ(own().count("finishPriceList"), 1);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // The leading # is dropped, / separates the entries and : splits id from price, so the text
    // above gives (p6, ¥120) and (p36, ¥600).
    EXPECT_EQ(NativeExtensions::splitPriceListText(*priceLists[0].text), (Entries{{"p6", "¥120"}, {"p36", "¥600"}}));

    ASSERT_TRUE(NativeExtensions::requestPriceList({"p6"}, recordPriceList()));
    own().report("iap_priceListFailed", "why");
    ASSERT_EQ(priceLists.size(), 2u);
    EXPECT_EQ(priceLists[1].code, -1);

    own().answer("getPriceList", 3);
    EXPECT_FALSE(NativeExtensions::requestPriceList({"p6"}, recordPriceList()));
}

TEST_F(Facade, IOSNativeDialogAndAdBanner)
{
    poseAsIOS();
    std::vector<int> buttons;
    EXPECT_EQ(NativeExtensions::showDialog("Title", "Message", std::nullopt, std::nullopt, std::nullopt,
                  [&](int button) { buttons.push_back(button); }),
        0);
    EXPECT_EQ(own().last("showNativeDialog").arguments, (std::vector<nlohmann::json>{"Title", "Message", "text[general.button.close]"}));
    // The callback stays in place after a click, so the cancellation that follows still reaches it
    // as -1. The unknown event between them is ignored, and its 5 does not get into the list.
    own().report("ndb_buttonClicked", "2");
    own().report("ndb_somethingElse", "5");
    own().report("ndb_dialogCanceledBySystem", "");
    EXPECT_EQ(buttons, (std::vector<int>{2, -1}));

    // The earlier callback must not get this dialog's click: a new dialog replaces it even when it
    // brings none of its own, so the list stays at two entries.
    NativeExtensions::showDialog("T", "M", "Yes", "No");
    own().report("ndb_buttonClicked", "1");
    EXPECT_EQ(buttons.size(), 2u) << "without a callback the dialog slot is cleared";

    NativeExtensions::createAd();
    EXPECT_EQ(NativeExtensions::showAd(), 0);
    NativeExtensions::hideAd();
    NativeExtensions::removeAd();
    EXPECT_EQ(own().last("createAdBanner").arguments, (std::vector<nlohmann::json>{3}));
    for (const char* call : {"showAdBanner", "hideAdBanner", "removeAdBanner"})
        EXPECT_EQ(own().count(call), 1) << call;

    own().answer("getMacAddress", "02:00:00:00:00:00");
    EXPECT_EQ(NativeExtensions::getMacAddress(), "02:00:00:00:00:00");
    EXPECT_TRUE(NativeExtensions::isNetworkAvailable());
}

TEST_F(Facade, AndroidDeviceIdIsTheAdvertisingId)
{
    poseAsAndroid();
    NativeExtensions::setup();
    std::vector<std::string> uiids;
    auto record = [&](const std::string& uiid) { uiids.push_back(uiid); };
    NativeExtensions::getNativeUIID(record);
    EXPECT_EQ(pushExtension().count("getAdvertisingId"), 1);
    pushExtension().report("ADVERTISING_ID_SUCCESS", "ad-id-1");
    NativeExtensions::getNativeUIID(record);
    pushExtension().report("ADVERTISING_ID_FAIL", "nope");
    // The failure has already answered the second request with ZEROS. This event finds no request
    // waiting, so the list ends with two entries.
    pushExtension().report("ADVERTISING_ID_SUCCESS", "late");
    EXPECT_EQ(uiids, (std::vector<std::string>{"ad-id-1", ZEROS}));
}

TEST_F(Facade, AndroidBillingIsPreparedOnceAndOnlyThenServes)
{
    poseAsAndroid();
    int inventories = 0;
    // Before billing is prepared, a price request is refused by its return value, while an
    // inventory request is dropped and its callback does not run.
    EXPECT_FALSE(NativeExtensions::requestPriceList({"p6"}, recordPriceList()));
    NativeExtensions::getInventory([&](const auto&) { ++inventories; });
    EXPECT_EQ(inventories, 0);

    NativeExtensions::prepareAndroidBilling();
    // The second call must neither create another service nor ask for the key again.
    NativeExtensions::prepareAndroidBilling();
    EXPECT_EQ(runtime->billingServicesCreated, 1);
    EXPECT_EQ(keys->requests(), 1);
    // The service is started only when the key arrives, since the key is part of the start
    // request.
    keys->answer("KEY");
    EXPECT_EQ(runtime->billing->requests(), std::vector<std::string>{"start KEY"});

    ASSERT_TRUE(NativeExtensions::requestPriceList({"p6", "p36"}, recordPriceList()));
    EXPECT_EQ(runtime->billing->requests().back(), "loadItemDetails p6,p36");
    // On Android the answer has code 2 and entries in the form id:price, without the currency
    // code; iOS answers with code 0 and one text.
    runtime->billing->emit(testbed::itemDetails({{"p6", "¥120", "JPY"}, {"p36", "¥600", "JPY"}}));
    ASSERT_EQ(priceLists.size(), 1u);
    EXPECT_EQ(priceLists[0].code, 2);
    EXPECT_EQ(priceLists[0].entries, (std::vector<std::string>{"p6:¥120", "p36:¥600"}));
}

TEST_F(Facade, AndroidPurchaseIsConsumedOnlyWhenAcknowledged)
{
    poseAsAndroid();
    NativeExtensions::prepareAndroidBilling();
    keys->answer("KEY");
    auto& billing = *runtime->billing;

    EXPECT_EQ(NativeExtensions::purchase("p320", recordPurchase()), 0);
    EXPECT_EQ(billing.requests().back(), "purchase p320");
    EXPECT_EQ(own().count("beginAppPurchase"), 0) << "the own extension stays out of Android purchases";
    billing.emit(testbed::purchased("p320", "{\"o\":1}", "SIG"));
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].code, 0);
    EXPECT_EQ(purchases[0].receipt, "{\"o\":1}");
    EXPECT_EQ(purchases[0].signature, "SIG");
    EXPECT_EQ(receipts->purchases, (std::vector<std::pair<std::string, std::string>>{{"{\"o\":1}", "SIG"}}));
    // The last request is still the purchase, so success alone consumed nothing. The consume
    // request goes out after acknowledgePurchase has named this receipt.
    EXPECT_EQ(billing.requests().back(), "purchase p320") << "owned until the server has answered for it";
    NativeExtensions::acknowledgePurchase("{\"o\":1}", "p320");
    EXPECT_EQ(billing.requests().back(), "consume p320");

    billing.clearRequests();
    // The game hears 0 although the receipt could not be filed, and no consume request is sent, so
    // the item stays owned and can be found again.
    receipts->failing = true;
    NativeExtensions::purchase("p6", recordPurchase());
    billing.emit(testbed::purchased("p6", "{\"o\":2}", "S2"));
    EXPECT_EQ(purchases.back().code, 0);
    EXPECT_EQ(billing.requests(), std::vector<std::string>{"purchase p6"}) << "not kept, so left to the inventory check";

    NativeExtensions::purchase("p6", recordPurchase());
    // Unlike on iOS, -3 comes here without a receipt, and the signature is empty.
    billing.emit(testbed::purchaseFailed("p6", "already owned"));
    EXPECT_EQ(purchases.back().code, -3);
    EXPECT_EQ(purchases.back().receipt, std::nullopt);
    EXPECT_EQ(purchases.back().signature, "");
}

TEST_F(Facade, AchievementsUnlockOnlyUnderTheRule)
{
    poseAsAndroid();
    settings->achievements = {{"login_01", "ACH_LOGIN"}, {"blank", ""}};
    auto& games = *runtime->games;
    games.signedIn = true;
    NativeExtensions::unlockAchievement("login_01"); // rule off
    settings->rule = true;
    // Three keys that must not lead to a request: an empty one, one missing from the table, and
    // one whose table entry has no id.
    for (const char* key : {"", "robocollect_05", "blank"})
        NativeExtensions::unlockAchievement(key);
    EXPECT_TRUE(games.requests().empty());

    games.signedIn = false;
    NativeExtensions::unlockAchievement("login_01");
    EXPECT_TRUE(games.requests().empty()) << "nothing is queued while signed out";
    games.signedIn = true;
    NativeExtensions::unlockAchievement("login_01");
    EXPECT_EQ(games.requests(), std::vector<std::string>{"unlockAchievement ACH_LOGIN"});
}

TEST_F(Facade, PlayGamesSignInGoesThroughTheWrapperOnAndroidOnly)
{
    poseAsAndroid();
    runtime->games->playerId = "G1";
    runtime->games->playerName = "Pilot";
    std::vector<std::string> results;
    NativeExtensions::googleGameServiceLogin([&](int code, const std::string& a, const std::string& b) {
        results.push_back(std::to_string(code) + " " + a + " " + b);
    });
    EXPECT_EQ(runtime->games->requests(), std::vector<std::string>{"signIn"});
    runtime->games->signedIn = true;
    // The signIn request only starts the process; this event completes it, and the callback then
    // gets 0 with the player's id and name.
    runtime->games->emit(testbed::gamesEvent(plat::GameServicesEvent::Kind::SignInSucceeded));
    EXPECT_EQ(results, std::vector<std::string>{"0 G1 Pilot"});
    EXPECT_TRUE(NativeExtensions::isGoogleGameServiceLogin());

    NativeExtensions::resetForTests();
    poseAsIOS();
    NativeExtensions::googleGameServiceLogin([&](int code, const std::string&, const std::string&) { results.push_back(std::to_string(code)); });
    EXPECT_EQ(results.back(), "1") << "an inert wrapper counts as missing";
}

TEST_F(Facade, AttributionEventsNeedATokenPairAndPickThePlatformsToken)
{
    poseAsAndroid();
    NativeExtensions::setup();
    auto& sent = runtime->attribution->events;
    // Four calls give three events, because a call without a token pair sends nothing.
    NativeExtensions::trackEvent(std::nullopt);
    NativeExtensions::trackEvent(tanative::AttributionTokenPair{"andr01", "ios001"});
    // The number travels as text in a callback parameter named param, whereas trackRevenue below
    // fills revenue and currency.
    NativeExtensions::trackEvent(tanative::AttributionTokenPair{"andr02", "ios002"}, 12345);
    NativeExtensions::trackRevenue(tanative::AttributionTokenPair{"andr03", "ios003"}, 3200);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].eventToken, "andr01");
    EXPECT_TRUE(sent[0].callbackParameters.empty());
    EXPECT_FALSE(sent[0].revenue);
    using Params = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(sent[1].callbackParameters, (Params{{"param", "12345"}}));
    EXPECT_EQ(sent[2].revenue, 3200);
    EXPECT_EQ(sent[2].currency, "JPY");

    NativeExtensions::resetForTests();
    // The tracking context has a reset of its own, apart from the facade's, so both are called
    // before the second platform is set up.
    tanative::AttributionTrackingContext::resetForTests();
    poseAsIOS();
    NativeExtensions::setup();
    NativeExtensions::trackEvent(tanative::AttributionTokenPair{"andr01", "ios001"});
    ASSERT_EQ(runtime->attribution->events.size(), 1u);
    EXPECT_EQ(runtime->attribution->events[0].eventToken, "ios001");
}
