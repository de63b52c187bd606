// The one door from game code to the device's native services: device id, store purchases and
// price lists, the ad banner, native dialogs, push, Play Games, a Game Center slot and
// attribution. It picks the component by platform and answers a fixed value, or does nothing,
// whenever a component is missing, so the game runs unchanged on a desktop.
#pragma once

#include "tanative/ane/AndroidBillingExtensions.h"
#include "tanative/ane/AttributionTokenPair.h"
#include "tanative/ane/GooglePlayGameServicesExtensions.h"
#include "tanative/ane/PushNotificationEvent.h"
#include "tanative/ane/BillingKeySource.h"
#include "tanative/ane/NativeSettings.h"
#include "tav/common/PurchaseReceiptStore.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class NativeExtensions {
public:
    // Stands for a device identifier that cannot be had.
    static constexpr const char* MISSING_UIID = "000000000000000000000000000000000000";
    static constexpr const char* MAC_ADDRESS_PLACEHOLDER = "QWERTYUIOPASDFGHJKKLZXCVB";

    static constexpr int RESULT_OK = 0;
    static constexpr int RESULT_MISSING = -1;
    static constexpr int RESULT_PURCHASE_DISABLED = -2;
    static constexpr int RESULT_PURCHASE_FAILED = -3;
    static constexpr int RESULT_NOT_STARTED = -4;

    using UIIDCallback = std::function<void(const std::string& uiid)>;
    // (0 or -3, the App Store receipt or the store's purchase JSON text, the store's signature
    // or "").
    using PurchaseCallback = std::function<void(int code, const std::optional<std::string>& receipt, const std::string& signature)>;
    struct PriceList {
        // Android: the number of products found, or -1. Elsewhere 0, or -1 for a failure.
        int code = 0;
        // Android: texts of product id, ":" and price text; none on failure.
        std::optional<std::vector<std::string>> entries;
        // Elsewhere: the native side's price-list text (see splitPriceListText).
        std::optional<std::string> text;
    };
    using PriceListCallback = std::function<void(const PriceList& answer)>;
    using InventoryCallback = tanative::AndroidBillingExtensions::InventoryCallback;
    using SignInCallback = tanative::GooglePlayGameServicesExtensions::SignInCallback;
    using SignOutCallback = tanative::GooglePlayGameServicesExtensions::SignOutCallback;
    // The index of the pressed button, or -1 when the system dismissed the dialog.
    using DialogCallback = std::function<void(int button)>;
    using TokenCallback = std::function<void(const std::optional<std::string>& token)>;
    using NotifiedCallback = std::function<void(const tanative::PushNotificationEvent& event)>;

    // What the facade needs of the settings, the server and the local record; Main installs
    // them before setup. Until then the rules read as off, no billing key comes and no receipt
    // can be kept (so no purchase is finished or consumed).
    static void installServices(std::shared_ptr<tanative::NativeSettings> settings, std::shared_ptr<tanative::BillingKeySource> keySource,
        std::shared_ptr<PurchaseReceiptStore> receipts);

    static void setup();
    static void getNativeUIID(UIIDCallback callback);
    static bool isGoogleGameServiceLogin();
    static void googleGameServiceLogin(SignInCallback callback);
    static void googleGameServiceLogout(SignOutCallback callback);
    static void googleGameServiceshowAchievements();
    static void unlockAchievement(const std::string& gameKey);
    static void prepareAndroidBilling();
    static int purchase(const std::string& productId, PurchaseCallback callback);
    // Whether the store is store billing (Android's, or a desktop's fake store) rather than the
    // own extension's App Store: billing keeps an inventory of purchases not yet consumed.
    static bool isBillingStore();
    static void getInventory(InventoryCallback callback);
    static void consume(const std::string& productId);
    // Tells the store that a purchase kept by the receipt store was delivered, once the server
    // has answered for its receipt: the App Store transaction is finished, the billing product
    // consumed.
    static void acknowledgePurchase(const std::string& receipt, const std::string& productId);
    static bool requestPriceList(const std::vector<std::string>& productIds, PriceListCallback callback);
    static void setupAppPurchase(PurchaseCallback callback);
    static void createAd();
    static int showAd();
    static void hideAd();
    static void removeAd();
    static int showDialog(const std::string& title, const std::string& message,
        const std::optional<std::string>& firstButton = std::nullopt,
        const std::optional<std::string>& secondButton = std::nullopt,
        const std::optional<std::string>& thirdButton = std::nullopt, DialogCallback callback = nullptr);
    static bool isNetworkAvailable();
    static std::string getMacAddress();
    static void trackEvent(const std::optional<tanative::AttributionTokenPair>& pair, int64_t parameter = 0);
    static void trackRevenue(const std::optional<tanative::AttributionTokenPair>& pair, double revenue, int64_t parameter = 0);
    static void registerPushNotificationForAndroid(TokenCallback callback);
    static void setNotifiedCallBackForAndroid(NotifiedCallback callback);
    static void setKeepScreenFlag(bool on);
    static void getAdvertisingId(UIIDCallback callback);
    static std::optional<std::string> getGameCenterPlayerID();
    static void reportGameCenterAchievement(const std::string& achievementId);
    static void showGameCenterAchievements();

    // The store id prefix of the premium-currency packs (config "store.productPrefix"); a pack's
    // id is the prefix followed by its currency amount.
    static std::string productPrefix();
    // The price-list text of the native side: one leading character, then entries of product id,
    // ":" and price text separated by "/".
    static std::vector<std::pair<std::string, std::string>> splitPriceListText(const std::string& text);

    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    class State;
    static State& state();
    static State& ready();
    static void installPurchaseRouter();
    static void onPurchaseStatus(const std::string& code, const std::string& level);
    static int purchaseWithBilling(const std::string& productId, PurchaseCallback callback);
};

} // namespace tav
