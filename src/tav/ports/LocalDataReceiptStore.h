// Paid store purchases kept in the local record's receipt queue of the current player, saved at
// once, until the game server has credited them.
#pragma once

#include "tav/common/PurchaseReceiptStore.h"

namespace tav {

class LocalDataReceiptStore : public PurchaseReceiptStore {
public:
    bool keepAppStoreReceipt(const std::string& receipt) override;
    // Queued as one text: a JSON object with "purchase" and "signature".
    bool keepBillingPurchase(const std::string& purchaseJson, const std::string& signature) override;

    static std::string billingReceiptText(const std::string& purchaseJson, const std::string& signature);
};

} // namespace tav
