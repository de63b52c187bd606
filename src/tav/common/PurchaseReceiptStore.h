// The device's durable record of paid store purchases that the game server has not credited yet
// (the receipt queue of the local record). A purchase is finished or consumed in the store only
// after it is kept here, so that no paid purchase can be lost. Main backs it with LocalData and
// DataStorage.
#pragma once

#include <string>

namespace tav {

class PurchaseReceiptStore {
public:
    virtual ~PurchaseReceiptStore() = default;

    // Queues an App Store receipt for the current player and saves the record; false when it
    // could not be saved. A receipt already queued counts as kept.
    virtual bool keepAppStoreReceipt(const std::string& receipt) = 0;
    // The same for a store-billing purchase: its purchase JSON text and signature.
    virtual bool keepBillingPurchase(const std::string& purchaseJson, const std::string& signature) = 0;
};

} // namespace tav
