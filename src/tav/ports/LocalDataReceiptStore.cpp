/*
 * Both kinds of purchase end up as one text in keep(), which queues and saves it.
 */
#include "tav/ports/LocalDataReceiptStore.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"

#include <nlohmann/json.hpp>

namespace tav {

namespace {

bool keep(const std::string& text)
{
    const auto record = DataStorage::getLocalData();
    if (!record)
        return false;
    if (!record->addReceipt(UserDataWrapper::wrapper.getUid(), text))
        return false;
    // True means queued and saved; a failed save returns false although the text is already in the
    // record in memory.
    return DataStorage::saveLocalData();
}

} // namespace

bool LocalDataReceiptStore::keepAppStoreReceipt(const std::string& receipt) { return keep(receipt); }

bool LocalDataReceiptStore::keepBillingPurchase(const std::string& purchaseJson, const std::string& signature)
{
    return keep(billingReceiptText(purchaseJson, signature));
}

std::string LocalDataReceiptStore::billingReceiptText(const std::string& purchaseJson, const std::string& signature)
{
    // The purchase goes in as a string, not a nested object: {"a":1} is written as "{\"a\":1}", so
    // its exact text survives parsing.
    return nlohmann::json{{"purchase", purchaseJson}, {"signature", signature}}.dump();
}

} // namespace tav
