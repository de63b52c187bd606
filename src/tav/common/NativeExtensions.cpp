/*
 * Puts the native components behind static calls that share one State. ready() creates the
 * components on first use, and each call then checks its own slot, so a missing component leads to
 * a result code, a default answer or no action. Purchases take one of two routes: the billing
 * wrapper, or the own extension with its status router. On both, a successful purchase is first
 * handed to the receipt store, and acknowledgePurchase later consumes the product or finishes the
 * transaction. installServices supplies the settings, key source and receipt store, which
 * otherwise are inert defaults.
 */
#include "tav/common/NativeExtensions.h"

#include "platform/config/Config.h"
#include "platform/native/NativeRuntime.h"
#include "tanative/ane/AttributionTrackingContext.h"
#include "tanative/ane/TANativeEvent.h"
#include "tanative/ane/StoreProducts.h"
#include "tanative/ane/TANativeExtension.h"
#include "tav/common/PushNotificationContext.h"
#include "zokr/Zo.h"

#include <algorithm>
#include <charconv>

namespace tav {

using zokr::Zo;
using tanative::AndroidBillingExtensions;
using tanative::AttributionTrackingContext;
using tanative::GooglePlayGameServicesExtensions;
using tanative::TANativeEvent;
using tanative::TANativeExtension;

namespace {

// Settings until installServices supplies others: achievements are off, and a text key comes back
// marked, such as "?general.button.close".
class NoSettings : public tanative::NativeSettings {
public:
    bool useGooglePlayGameService() const override { return false; }
    std::optional<std::string> getAchievementKey(const std::string&) const override { return std::nullopt; }
    std::string getUIText(const std::string& key) const override { return "?" + key; }
    void setRealmoneymark(const std::string&) override {}
};

// Answers inside the call with no key, so a requester is not left waiting.
class NoServer : public tanative::BillingKeySource {
public:
    void requestBillingKey(KeyCallback callback) override { callback(std::nullopt); }
};

// Refuses every receipt, so until a real store is installed no purchase counts as kept and no
// transaction is recorded for acknowledgement.
class NoReceiptStore : public PurchaseReceiptStore {
public:
    bool keepAppStoreReceipt(const std::string&) override { return false; }
    bool keepBillingPurchase(const std::string&, const std::string&, const std::string&) override { return false; }
};

// The status level of a pressed dialog button, its index as decimal text.
int buttonIndex(const std::string& level)
{
    // from_chars leaves the value alone when it finds no number, so "2" gives 2 while an empty or
    // non-numeric level gives 0.
    int index = 0;
    std::from_chars(level.data(), level.data() + level.size(), index);
    return index;
}

} // namespace

// Everything the static methods share. It is one object so that resetForTests can replace it
// whole.
class NativeExtensions::State {
public:
    bool classSetUp = false;
    std::shared_ptr<plat::NativeRuntime> runtime;
    std::shared_ptr<tanative::NativeSettings> settings = std::make_shared<NoSettings>();
    std::shared_ptr<tanative::BillingKeySource> keySource = std::make_shared<NoServer>();
    std::shared_ptr<PurchaseReceiptStore> receipts = std::make_shared<NoReceiptStore>();

    // The component slots; Game Center has none, as no such component exists.
    std::shared_ptr<TANativeExtension> own;
    // Empty until prepareAndroidBilling succeeds; ready() does not create it.
    std::shared_ptr<AndroidBillingExtensions> billing;
    bool attribution = false;
    bool push = false;
    std::shared_ptr<GooglePlayGameServicesExtensions> games;

    // The own extension's purchase statuses all reach one router, which keeps each paid
    // receipt before the transaction may be finished, and then hands the status to whoever
    // waits for it: a price request, the purchase in flight, or the pending-purchase hook.
    bool routerInstalled = false;
    // The two callbacks differ in lifetime: the pending one stays for every later status that no
    // active purchase claims, while the active one is taken out by the first purchase status that
    // arrives.
    PurchaseCallback pendingPurchase;
    PurchaseCallback activePurchase;
    // Receipts of transactions kept open until the server has answered for them.
    std::vector<std::string> openTransactions;
    PriceListCallback priceList;

    // An inert Play Games wrapper counts as missing.
    GooglePlayGameServicesExtensions* activeGames() const { return games && !games->isInert() ? games.get() : nullptr; }
    // A wrapper that exists but is unsupported counts as absent, which sends purchase() on to the
    // own extension outside Android.
    AndroidBillingExtensions* activeBilling() const { return billing && billing->isSupported() ? billing.get() : nullptr; }
};

// Gives the bare state without creating components. installServices uses it so that services can
// be put in place before the first ready().
NativeExtensions::State& NativeExtensions::state()
{
    static State s;
    return s;
}

NativeExtensions::State& NativeExtensions::ready()
{
    State& s = state();
    if (s.classSetUp)
        return s;
    // Set before the components are created, so creation is tried once: a component that fails
    // stays missing until resetForTests.
    s.classSetUp = true;
    s.runtime = plat::NativeRuntime::instance();
    // Each component by itself: one that fails leaves its slot empty and the next still comes.
    try {
        s.own = std::make_shared<TANativeExtension>(s.runtime);
    } catch (const std::exception& error) {
        Zo::logger().info(std::string("NativeExtensions: TANativeExtension is missing: ") + error.what());
    }
    try {
        AttributionTrackingContext::bind(s.runtime);
        s.attribution = true;
    } catch (const std::exception& error) {
        Zo::logger().info(std::string("NativeExtensions: AttributionTrackingContext is missing: ") + error.what());
    }
    s.push = true;
    try {
        s.games = GooglePlayGameServicesExtensions::create(s.runtime);
    } catch (const std::exception& error) {
        Zo::logger().info(std::string("NativeExtensions: GooglePlayGameServicesExtensions is missing: ") + error.what());
    }
    return s;
}

// A null argument keeps the service already held. Call this before prepareAndroidBilling, which
// hands the key source and settings held at that moment to the wrapper; the receipt store is
// looked up again at each purchase.
void NativeExtensions::installServices(std::shared_ptr<tanative::NativeSettings> settings, std::shared_ptr<tanative::BillingKeySource> keySource,
    std::shared_ptr<PurchaseReceiptStore> receipts)
{
    State& s = state();
    if (settings)
        s.settings = std::move(settings);
    if (keySource)
        s.keySource = std::move(keySource);
    if (receipts)
        s.receipts = std::move(receipts);
}

void NativeExtensions::setup()
{
    State& s = ready();
    if (s.push)
        PushNotificationContext::setup();
    if (s.attribution)
        AttributionTrackingContext::setup();
}

// Desktop and iOS answer inside the call. Android hands the callback on to getAdvertisingId, so
// there the time of the answer depends on the push component.
void NativeExtensions::getNativeUIID(UIIDCallback callback)
{
    State& s = ready();
    if (!Zo::mobile) {
        callback(MISSING_UIID);
        return;
    }
    if (Zo::isAndroidPlatform()) {
        getAdvertisingId(std::move(callback));
        return;
    }
    // Its callers wait for exactly one answer, so a device without the own extension, or one
    // without an identifier, still gets the stand-in.
    std::optional<std::string> uiid = s.own ? s.own->getUIID() : std::nullopt;
    callback(uiid && !uiid->empty() ? *uiid : std::string(MISSING_UIID));
}

bool NativeExtensions::isGoogleGameServiceLogin()
{
    auto* games = ready().activeGames();
    return games && games->checkSignedIn();
}

// Without an active wrapper the caller is told of the failure inside the call, with two empty
// strings, so a login screen need not check for the component first.
void NativeExtensions::googleGameServiceLogin(SignInCallback callback)
{
    if (auto* games = ready().activeGames())
        games->signIn(std::move(callback));
    else if (callback)
        callback(GooglePlayGameServicesExtensions::SIGNIN_FAILED, "", "");
}

void NativeExtensions::googleGameServiceLogout(SignOutCallback callback)
{
    if (auto* games = ready().activeGames())
        games->signOut(std::move(callback));
}

void NativeExtensions::googleGameServiceshowAchievements()
{
    if (auto* games = ready().activeGames())
        games->showAchievements();
}

// Translates the game's own key into the store's id through the settings. The switch in the
// settings governs both platforms, and a key without an id ends the call quietly.
void NativeExtensions::unlockAchievement(const std::string& gameKey)
{
    State& s = ready();
    if (!s.settings->useGooglePlayGameService() || gameKey.empty())
        return;
    auto id = s.settings->getAchievementKey(gameKey);
    if (!id || id->empty())
        return;
    if (Zo::isAndroidPlatform()) {
        if (auto* games = s.activeGames())
            games->unlockAchievement(*id);
    } else if (Zo::isIOSPlatform()) {
        reportGameCenterAchievement(*id);
    }
}

// Does nothing once a wrapper exists. Unlike the components made in ready(), a failed creation
// leaves the slot empty and a later call tries again.
void NativeExtensions::prepareAndroidBilling()
{
    State& s = ready();
    if (s.billing)
        return;
    try {
        s.billing = AndroidBillingExtensions::create(s.runtime, s.keySource, s.settings,
            [](const std::optional<tanative::AttributionTokenPair>& pair, double revenue) { trackRevenue(pair, revenue); });
    } catch (const std::exception& error) {
        Zo::logger().info(std::string("NativeExtensions: AndroidBillingExtensions failed: ") + error.what());
    }
}

// RESULT_OK means only that the purchase has begun; its outcome comes through the callback. For
// any other result of the own extension's route the callback is not kept, so the caller must act
// on the returned code.
int NativeExtensions::purchase(const std::string& productId, PurchaseCallback callback)
{
    State& s = ready();
    if (s.activeBilling())
        return purchaseWithBilling(productId, std::move(callback));
    // Store billing is Android's only store: the own extension sells nothing there.
    if (!s.own || Zo::isAndroidPlatform())
        return RESULT_MISSING;
    if (!s.own->isIAPEnabled())
        return RESULT_PURCHASE_DISABLED;
    // Callback and router are in place before the purchase begins, so a status that arrives during
    // beginAppPurchase already finds them.
    s.activePurchase = std::move(callback);
    installPurchaseRouter();
    if (!s.own->beginAppPurchase(productId)) {
        // Withdrawn so that a later status, such as that of a pending transaction, is not taken
        // for the answer to this purchase.
        s.activePurchase = nullptr;
        return RESULT_NOT_STARTED;
    }
    return RESULT_OK;
}

// True on Android even when no wrapper was created, so callers still have to check activeBilling()
// before using one.
bool NativeExtensions::isBillingStore()
{
    // A desktop sells through billing only when its fake store was chosen.
    return Zo::isAndroidPlatform() || ready().activeBilling();
}

// The caller must have checked activeBilling(), as the wrapper is used here without a test. The
// handler captures productId and callback by value because it can run after this method has
// returned.
int NativeExtensions::purchaseWithBilling(const std::string& productId, PurchaseCallback callback)
{
    State& s = state();
    s.billing->setupPurchaseCallback([productId, callback](const std::string& status,
                                         const std::optional<std::string>& purchaseJson, const std::string& signature) {
        // Any status but success is reported as a failure and stores nothing.
        if (status != TANativeEvent::IAPEVENT_SUCCEEDED) {
            if (callback)
                callback(RESULT_PURCHASE_FAILED, purchaseJson, signature);
            return;
        }
        // The product stays owned in the store until the server has answered for it: the
        // receipt sender consumes it then. A purchase that could not be kept here is still in
        // the store's inventory, whose check credits it.
        const bool kept = purchaseJson && state().receipts->keepBillingPurchase(*purchaseJson, signature, productId);
        if (!kept)
            Zo::logger().info("NativeExtensions: the purchase could not be stored; " + productId + " stays owned in the store");
        // The result is RESULT_OK even when the purchase could not be kept, because the store has
        // reported it as bought.
        if (callback)
            callback(RESULT_OK, purchaseJson, signature);
    });
    return s.billing->beginAppPurchase(productId) ? RESULT_OK : RESULT_NOT_STARTED;
}

// Call this once the server has answered for a receipt. With active billing only productId
// matters, and it is consumed. Otherwise the receipt must be one that onPurchaseStatus recorded,
// and an unknown one is ignored, so no transaction is finished on the word of a receipt that was
// never kept.
void NativeExtensions::acknowledgePurchase(const std::string& receipt, const std::string& productId)
{
    State& s = ready();
    if (s.activeBilling()) {
        if (!productId.empty())
            consume(productId);
        return;
    }
    auto it = std::find(s.openTransactions.begin(), s.openTransactions.end(), receipt);
    if (it == s.openTransactions.end() || !s.own)
        return;
    // Removed before finishing, and one entry at a time: a receipt recorded once finishes one
    // transaction, and acknowledging it again does nothing.
    s.openTransactions.erase(it);
    s.own->finishAppPurchase();
}

// Without a wrapper the callback is dropped unanswered, so a caller must not block on it.
void NativeExtensions::getInventory(InventoryCallback callback)
{
    if (auto& billing = ready().billing)
        billing->setupInventoryCallback(std::move(callback));
}

void NativeExtensions::consume(const std::string& productId)
{
    if (auto& billing = ready().billing)
        billing->consumeItem(productId);
}

// False means that the caller should not wait for an answer. The two routes fill PriceList
// differently: billing gives a count and a list of entries, the own extension a result code and
// one text in the last field.
bool NativeExtensions::requestPriceList(const std::vector<std::string>& productIds, PriceListCallback callback)
{
    State& s = ready();
    if (isBillingStore()) {
        // An inert wrapper would never answer, and the shop waits behind a loading dialog.
        auto* billing = s.activeBilling();
        if (!billing)
            return false;
        billing->setupItemDetailCallback([callback](int count, const std::optional<std::vector<std::string>>& entries) {
            if (callback)
                callback(PriceList{count, entries, std::nullopt});
        });
        billing->loadItemDetails(productIds);
        return true;
    }
    if (!s.own)
        return false;
    // Stored ahead of the request so that an answer given during the call reaches it.
    s.priceList = std::move(callback);
    installPurchaseRouter();
    return s.own->requestPriceList(productIds) == 0;
}

// Sets the hook for transactions left from earlier. The hook and the router must be in place
// before the native set-up starts, since that is what makes the store deliver them.
void NativeExtensions::setupAppPurchase(PurchaseCallback callback)
{
    State& s = ready();
    if (Zo::isAndroidPlatform() || !s.own)
        return;
    s.pendingPurchase = std::move(callback);
    installPurchaseRouter();
    s.own->setupAppPurchase();
}

// Runs before each use of the own extension's store calls but registers the handler once. Without
// the extension the flag stays unset.
void NativeExtensions::installPurchaseRouter()
{
    State& s = state();
    if (s.routerInstalled || !s.own)
        return;
    s.routerInstalled = true;
    s.own->setupIAPCallback(&NativeExtensions::onPurchaseStatus);
}

// Every store status of the own extension arrives here. Price list answers are split off first,
// since they carry no receipt and must not use up the active purchase's callback. For the rest the
// receipt is read and offered to the store before any callback hears of it, then the active
// purchase takes the status, or else the pending hook.
void NativeExtensions::onPurchaseStatus(const std::string& code, const std::string& level)
{
    State& s = state();
    if (!s.own)
        return;
    if (code == TANativeEvent::IAPEVENT_PRICELIST_SUCCEEDED || code == TANativeEvent::IAPEVENT_PRICELIST_FAILED) {
        // Taken out and cleared before the call, so a callback that stores a new one does not have
        // it wiped afterwards.
        PriceListCallback callback = std::move(s.priceList);
        s.priceList = nullptr;
        if (callback)
            callback(PriceList{code == TANativeEvent::IAPEVENT_PRICELIST_SUCCEEDED ? RESULT_OK : -1, std::nullopt, level});
        s.own->finishPriceList();
        return;
    }
    std::optional<std::string> receipt = s.own->getAppPurchaseReceipt();
    bool succeeded = code == TANativeEvent::IAPEVENT_SUCCEEDED;
    // A paid transaction stays open in the store until the server has answered for its receipt
    // (acknowledgePurchase); one whose receipt could not be kept is delivered again after the
    // next setupAppPurchase.
    bool kept = succeeded && receipt && !receipt->empty() && s.receipts->keepAppStoreReceipt(*receipt);
    if (succeeded && !kept)
        Zo::logger().info("NativeExtensions: the purchase receipt could not be stored; the transaction stays open");
    int result = succeeded ? RESULT_OK : RESULT_PURCHASE_FAILED;
    // The status names no product, so whichever purchase is active receives it.
    if (s.activePurchase) {
        PurchaseCallback callback = std::move(s.activePurchase);
        // A moved-from std::function has no specified value; the explicit null makes the test
        // above reliable for the next status.
        s.activePurchase = nullptr;
        // There are three endings: a kept receipt is recorded for acknowledgePurchase, a failed
        // purchase is finished at once, and a paid one that was not kept gets neither and stays
        // open. Recording comes before the callback, so an acknowledgement made inside it finds
        // the receipt.
        if (kept)
            s.openTransactions.push_back(*receipt);
        else if (!succeeded)
            s.own->finishAppPurchase();
        callback(result, receipt, "");
        return;
    }
    // Pending transactions that the native side delivers after setupAppPurchase are finished
    // by the native side itself.
    if (auto callback = s.pendingPurchase)
        callback(result, receipt, "");
}

void NativeExtensions::createAd()
{
    if (auto& own = ready().own)
        own->createAdBanner(TANativeExtension::IADPOSITION_LANDSCAPE_BOTTOM);
}

int NativeExtensions::showAd()
{
    auto& own = ready().own;
    if (!own)
        return RESULT_MISSING;
    own->showAdBanner();
    return RESULT_OK;
}

void NativeExtensions::hideAd()
{
    if (auto& own = ready().own)
        own->hideAdBanner();
}

void NativeExtensions::removeAd()
{
    if (auto& own = ready().own)
        own->removeAdBanner();
}

// Returns as soon as the dialog is requested. The callback later gets the index of the pressed
// button, so level "1" gives 1, or -1 when the system cancelled the dialog; other codes are
// ignored.
int NativeExtensions::showDialog(const std::string& title, const std::string& message,
    const std::optional<std::string>& firstButton, const std::optional<std::string>& secondButton,
    const std::optional<std::string>& thirdButton, DialogCallback callback)
{
    State& s = ready();
    if (!s.own)
        return RESULT_MISSING;
    // Only an absent label is replaced by the settings' close text; an empty one is passed on as
    // given.
    std::string first = firstButton ? *firstButton : s.settings->getUIText("general.button.close");
    if (callback) {
        s.own->setupNDBCallback([callback](const std::string& code, const std::string& level) {
            if (code == TANativeEvent::NDBEVENT_BUTTONCLICKED)
                callback(buttonIndex(level));
            else if (code == TANativeEvent::NDBEVENT_DIALOGCANCELEDBYSYSTEM)
                callback(-1);
        });
    } else {
        // Clears the handler of an earlier dialog, which would otherwise receive this dialog's
        // button.
        s.own->setupNDBCallback(nullptr);
    }
    s.own->showNativeDialog(title, message, first, secondButton, thirdButton);
    return RESULT_OK;
}

bool NativeExtensions::isNetworkAvailable()
{
    auto& own = ready().own;
    return own && own->isNetworkAvailable();
}

// The two gaps look different to the caller: a desktop yields the placeholder, a mobile device
// without the own extension an empty string.
std::string NativeExtensions::getMacAddress()
{
    State& s = ready();
    if (!Zo::mobile)
        return MAC_ADDRESS_PLACEHOLDER;
    return s.own ? s.own->getMacAddress() : "";
}

// A parameter of 0 stands for none: 25 is sent as "25", 0 as no value, so a real zero cannot be
// reported.
void NativeExtensions::trackEvent(const std::optional<tanative::AttributionTokenPair>& pair, int64_t parameter)
{
    if (!pair) {
        Zo::logger().info("NativeExtensions.trackEvent: no token pair, nothing sent");
        return;
    }
    if (!ready().attribution)
        return;
    AttributionTrackingContext::trackEvent(*pair, parameter != 0 ? std::optional<std::string>(std::to_string(parameter)) : std::nullopt);
}

// Treats its parameter as trackEvent does. The billing wrapper reports its sales through here too,
// by the function given to it in prepareAndroidBilling.
void NativeExtensions::trackRevenue(const std::optional<tanative::AttributionTokenPair>& pair, double revenue, int64_t parameter)
{
    if (!pair) {
        Zo::logger().info("NativeExtensions.trackRevenue: no token pair, nothing sent");
        return;
    }
    if (!ready().attribution)
        return;
    AttributionTrackingContext::trackRevenue(*pair, revenue,
        parameter != 0 ? std::optional<std::string>(std::to_string(parameter)) : std::nullopt);
}

void NativeExtensions::registerPushNotificationForAndroid(TokenCallback callback)
{
    // Called for its one-time set-up; the state it returns is not needed.
    ready();
    PushNotificationContext::registerPush(std::move(callback));
}

void NativeExtensions::setNotifiedCallBackForAndroid(NotifiedCallback callback)
{
    ready();
    PushNotificationContext::setNotifiedCallBack(std::move(callback));
}

void NativeExtensions::setKeepScreenFlag(bool on)
{
    ready();
    if (Zo::isAndroidPlatform())
        PushNotificationContext::setKeepScreenFlag(on);
}

// Off Android the callback is not called at all, which is why getNativeUIID tests the platform
// before passing its own callback here.
void NativeExtensions::getAdvertisingId(UIIDCallback callback)
{
    ready();
    if (Zo::isAndroidPlatform())
        PushNotificationContext::getAdvertisingId(std::move(callback));
}

std::optional<std::string> NativeExtensions::getGameCenterPlayerID()
{
    return std::nullopt;
}

void NativeExtensions::reportGameCenterAchievement(const std::string&)
{
}

void NativeExtensions::showGameCenterAchievements()
{
}

std::string NativeExtensions::productPrefix()
{
    return tanative::StoreProducts::productPrefix();
}

// Splits the text at slashes and each entry at its first colon. "/a:100/b//c:1:2" gives (a, 100),
// (b, empty) and (c, 1:2); the empty piece between the double slash is skipped.
std::vector<std::pair<std::string, std::string>> NativeExtensions::splitPriceListText(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> entries;
    if (text.empty())
        return entries;
    // The first character is dropped whatever it is, so a text without a leading slash loses the
    // start of its first entry.
    std::string rest = text.substr(1);
    size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. Equality is still allowed: after
    // a trailing slash it yields one empty piece, which is skipped.
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        std::string entry = rest.substr(start, end - start);
        start = end + 1;
        if (entry.empty())
            continue;
        size_t colon = entry.find(':');
        if (colon == std::string::npos)
            entries.emplace_back(entry, "");
        else
            entries.emplace_back(entry.substr(0, colon), entry.substr(colon + 1));
    }
    return entries;
}

void NativeExtensions::resetForTests()
{
    // Drops components, services, callbacks and open receipts together; with classSetUp false
    // again, the next ready() creates the components anew.
    state() = State{};
}

} // namespace tav
