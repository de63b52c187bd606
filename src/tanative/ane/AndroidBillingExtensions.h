// Store billing on Android for the premium-currency packs: fetches the billing key from the game
// server, starts the store's billing service and turns its results into the facade's callbacks.
// Where the platform has no billing the wrapper exists but stays inert.
#pragma once

#include "platform/native/NativeRuntime.h"
#include "tanative/ane/AttributionTokenPair.h"
#include "tanative/ane/BillingKeySource.h"
#include "tanative/ane/NativeSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tanative {

// The owned, unconsumed purchases: JSON texts and signatures in the same order.
struct BillingInventory {
    std::vector<std::string> purchaseJsons;
    std::vector<std::string> signatures;
};

class AndroidBillingExtensions : public std::enable_shared_from_this<AndroidBillingExtensions> {
public:
    // (status code, purchase JSON text, signature); a failure gives no JSON text.
    using PurchaseCallback = std::function<void(const std::string& status, const std::optional<std::string>& purchaseJson, const std::string& signature)>;
    // (number of products found, texts of product id ":" price), or (-1, none) on failure.
    using ItemDetailCallback = std::function<void(int count, const std::optional<std::vector<std::string>>& entries)>;
    // The owned purchases, or none when billing is unsupported or the inventory failed to load.
    using InventoryCallback = std::function<void(const std::optional<BillingInventory>& inventory)>;

    // Where the revenue of a finished purchase goes: the attribution service, when it is started.
    using RevenueCallback = std::function<void(const std::optional<AttributionTokenPair>& pair, double revenue)>;

    // Runs the billing start: asks the server for the key unless billing is unsupported here.
    static std::shared_ptr<AndroidBillingExtensions> create(const std::shared_ptr<plat::NativeRuntime>& runtime,
        std::shared_ptr<BillingKeySource> keySource, std::shared_ptr<NativeSettings> settings,
        RevenueCallback revenue = {});

    // False once the store has said billing is not available, until it reports ready again.
    bool isSupported() const { return service_ && !refused_; }
    void setupPurchaseCallback(PurchaseCallback callback) { purchaseCallback_ = std::move(callback); }
    void setupItemDetailCallback(ItemDetailCallback callback) { itemDetailCallback_ = std::move(callback); }
    void setupInventoryCallback(InventoryCallback callback);
    bool beginAppPurchase(const std::string& productId);
    bool consumeItem(const std::string& productId);
    void loadItemDetails(const std::vector<std::string>& productIds);
    void updateInventory();

    // The display price of the last item details as a number: the first full-width yen sign,
    // the first space and the first "," taken out. None when the rest is no number.
    static std::optional<double> priceAmount(const std::string& displayPrice);

private:
    AndroidBillingExtensions(std::shared_ptr<BillingKeySource> keySource, std::shared_ptr<NativeSettings> settings,
                             RevenueCallback revenue);
    void createAndroidIAB(const std::shared_ptr<plat::NativeRuntime>& runtime);
    void onEvent(const plat::BillingEvent& event);
    void onPurchaseSucceeded(const plat::BillingEvent& event);
    void onItemDetails(const std::vector<plat::BillingItemDetail>& details);
    void sendRevenue(const std::string& productId);

    std::shared_ptr<BillingKeySource> keySource_;
    std::shared_ptr<NativeSettings> settings_;
    RevenueCallback revenue_;
    std::shared_ptr<plat::BillingService> service_;
    bool refused_ = false;
    PurchaseCallback purchaseCallback_;
    ItemDetailCallback itemDetailCallback_;
    InventoryCallback inventoryCallback_;
    std::optional<std::vector<plat::BillingPurchase>> ownedPurchases_;
    std::optional<std::map<std::string, std::string>> itemPrices_;
};

} // namespace tanative
