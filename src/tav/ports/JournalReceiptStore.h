// Paid store purchases kept in the receipt journal for the current player, written at once,
// until the game server has answered for them.
#pragma once

#include "tav/common/PurchaseReceiptStore.h"

namespace tav {

class JournalReceiptStore : public PurchaseReceiptStore {
public:
    bool keepAppStoreReceipt(const std::string& receipt) override;
    bool keepBillingPurchase(const std::string& purchaseJson, const std::string& signature,
                             const std::string& productId) override;
};

} // namespace tav
