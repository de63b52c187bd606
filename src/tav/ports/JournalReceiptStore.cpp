/*
 * Turns each purchase into one journal entry under the current uid and returns the journal's own
 * result.
 */
#include "tav/ports/JournalReceiptStore.h"

#include "tav/data/ReceiptJournal.h"
#include "tav/data/UserDataWrapper.h"

namespace tav {

bool JournalReceiptStore::keepAppStoreReceipt(const std::string& receipt)
{
    // App Store receipts have no separate signature or product id, so both fields stay empty.
    return ReceiptJournal::add({UserDataWrapper::wrapper.getUid(), receipt, "", ""});
}

bool JournalReceiptStore::keepBillingPurchase(const std::string& purchaseJson, const std::string& signature,
                                              const std::string& productId)
{
    return ReceiptJournal::add({UserDataWrapper::wrapper.getUid(), purchaseJson, signature, productId});
}

} // namespace tav
