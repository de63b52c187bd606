// The device's durable record of paid store purchases that the game server has not credited yet
// (the receipt journal). A purchase is kept here before the game hears of it, and is finished or
// consumed in the store only after the server has answered for it, so that no paid purchase can
// be lost. Main backs it with the journal.
#pragma once

#include <string>

namespace tav {

class PurchaseReceiptStore {
public:
    virtual ~PurchaseReceiptStore() = default;

    // Queues an App Store receipt for the current player and saves the record; false when it
    // could not be saved. A receipt already queued counts as kept.
    virtual bool keepAppStoreReceipt(const std::string& receipt) = 0;
    // The same for a store-billing purchase: its purchase JSON text, signature and product.
    virtual bool keepBillingPurchase(const std::string& purchaseJson, const std::string& signature,
                                     const std::string& productId) = 0;
};

} // namespace tav
