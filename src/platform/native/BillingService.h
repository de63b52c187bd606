// The device's store billing service (Android), told by what the game asks of it: start with the
// server's key, purchase, consume, item details and the inventory, each ending in one result.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {

struct BillingItemDetail {
    std::string productId;
    std::string price;        // the display price text
    std::string currencyCode; // the store's currency code, "JPY" for instance
};

struct BillingPurchase {
    std::string productId;
    std::string json;      // the store's purchase JSON text, passed on unread
    std::string signature; // the store's signature of that text
};

struct BillingEvent {
    enum class Kind {
        ServiceReady,
        ServiceNotSupported,
        PurchaseSucceeded,
        PurchaseFailed,
        ConsumeSucceeded,
        ConsumeFailed,
        ItemDetailsLoaded,
        ItemDetailsFailed,
        InventoryLoaded,
        InventoryFailed,
    };
    Kind kind = Kind::ServiceReady;
    std::string productId;
    std::string purchaseJson;
    std::string signature;
    std::string reason;
    std::vector<BillingItemDetail> details;
    std::vector<BillingPurchase> purchases;
};

class BillingService {
public:
    using Listener = std::function<void(const BillingEvent& event)>;

    virtual ~BillingService() = default;

    virtual void setListener(Listener listener) = 0;
    virtual void start(const std::string& publicKey) = 0;
    virtual void purchase(const std::string& productId) = 0;
    virtual void consume(const std::string& productId) = 0;
    virtual void loadItemDetails(const std::vector<std::string>& productIds) = 0;
    virtual void loadInventory() = 0;
};

} // namespace plat
