/*
 * Turns store purchases into premium currency by two routes. Queued receipts go out one at a time:
 * sendOldest() sends one, onPurchase() takes it off the queue, credits it and calls sendOldest()
 * again until the queue is empty or a code stops the pass. Each end of that pass leads to
 * checkAndroidInventory(), which sends the purchases the device still holds, and onInventory()
 * consumes and credits what the server names. The queue lives in the local record under the
 * player's uid, and both routes change it and save it there.
 */
#include "tav/world/ReceiptSender.h"

#include "tav/common/NativeExtensions.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/MetalShopItemDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/Value.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/MessageDialog.h"

#include "tanative/ane/AttributionTrackingConstants.h"
#include "zokr/Zo.h"

#include <iostream>

namespace tav {

using zokr::Zo;

namespace {

// Throws on a reply that is no list, is too short or holds something other than a number at this
// index, so a malformed reply is not read as code 0, which means success.
int32_t numberAt(const Value& reply, size_t index)
{
    if (!reply.isList() || reply.asList().size() <= index || !reply.asList()[index].isNumber())
        throw ResponseMismatchError("a purchase reply needs [code, amount]");
    return static_cast<int32_t>(reply.asList()[index].asNumber());
}

} // namespace

// The sender must be owned by a shared_ptr before a send or an inventory check, because both call
// shared_from_this(). The panel callback may be empty.
ReceiptSender::ReceiptSender(std::function<void()> refreshPanel)
    : refreshPanel_(std::move(refreshPanel))
{
}

void ReceiptSender::prepareAndroidBilling() { NativeExtensions::prepareAndroidBilling(); }

void ReceiptSender::sendReceipt(std::function<void(int32_t)> result)
{
    // The publisher's Android build credits its purchases through the inventory check alone.
    if (Zo::isLocaleTovanel() && Zo::isAndroidPlatform()) {
        checkAndroidInventory();
        return;
    }
    sendOldest(std::move(result));
}

void ReceiptSender::sendOldest(std::function<void(int32_t)> result)
{
    const auto local = DataStorage::getLocalData();
    const int32_t uid = UserDataWrapper::wrapper.getUid();
    const auto receipt = local ? local->getOldestReceipt(uid) : std::nullopt;
    // An empty queue counts as success, whether nothing was pending at all or the last receipt has
    // just been settled.
    if (!receipt) {
        if (result)
            result(RESULT_OK);
        checkAndroidInventory();
        return;
    }
    // The reply handler holds this reference, so the sender outlives its owner while a request is
    // under way.
    auto self = shared_from_this();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_PURCHASE, Value::text(*receipt)),
        [self, result](const Value& reply) { self->onPurchase(reply, result); });
}

void ReceiptSender::onPurchase(const Value& reply, const std::function<void(int32_t)>& result)
{
    // Both numbers are read before anything changes, so a malformed reply throws while the receipt
    // is still in the queue.
    const int32_t code = numberAt(reply, 0);
    const int32_t amount = numberAt(reply, 1);
    // The one code that leaves the receipt queued. The pass stops here, because sending again at
    // once would pick the same oldest receipt.
    if (code == RESULT_RETRY_LATER) {
        if (result)
            result(code);
        checkAndroidInventory();
        return;
    }
    const auto local = DataStorage::getLocalData();
    const int32_t uid = UserDataWrapper::wrapper.getUid();
    // The receipt leaves the queue for any other code, refused or accepted, and the record is
    // saved before the credit. A refused receipt therefore cannot block the ones behind it on the
    // next pass.
    if (local) {
        local->shiftReceipt(uid);
        DataStorage::saveLocalData();
    }
    if (code != RESULT_OK) {
        if (result)
            result(code);
        checkAndroidInventory();
        return;
    }
    // An accepted receipt that credits nothing is refused by the player model, which the
    // connection reports as a malformed reply; the receipt has left the queue already.
    UserDataWrapper::wrapper.addChargeMetal(amount);
    reportCharge(amount);
    // Three queued receipts make three requests in a row. The result callback is passed along and
    // called once, at the end of the chain.
    if (local && local->existsReceipt(uid)) {
        sendOldest(result);
        return;
    }
    if (result)
        result(RESULT_OK);
    checkAndroidInventory();
}

// Finds the shop pack by the amount of currency credited. With no pack of that amount nothing is
// reported, as product and price are unknown. Analytics gets the product on every platform, while
// the revenue report is for mobile only.
void ReceiptSender::reportCharge(int32_t amount)
{
    const auto pack = GameSetting::getMetalShopItemDefAtMetal(amount);
    if (!pack)
        return;
    Zo::sendGoogleAnalyticsPurchaseItem(pack->product_id, double(amount));
    if (!Zo::isMobilePlatform())
        return;
    auto pair = tanative::AttributionTrackingConstants::TRACK_RM_CHARGE(amount);
    // An amount without its own tracking entry is reported under the general one, so the revenue
    // still counts.
    if (!pair)
        pair = tanative::AttributionTrackingConstants::TRACK_RM_CHARGE_UNKNOWN();
    NativeExtensions::trackRevenue(pair, double(pack->price));
}

void ReceiptSender::checkAndroidInventory()
{
    if (!Zo::isAndroidPlatform())
        return;
    auto self = shared_from_this();
    NativeExtensions::getInventory([self](const std::optional<tanative::BillingInventory>& inventory) {
        if (!inventory || inventory->purchaseJsons.empty())
            return;
        // The server splits both lists at ";": an entry holding one would shift every entry after
        // it onto another's signature, so it is left out of this check.
        std::vector<std::string> purchases;
        std::string joined;
        std::string signatures;
        for (size_t i = 0; i < inventory->purchaseJsons.size(); ++i) {
            const std::string& purchase = inventory->purchaseJsons[i];
            // A missing signature becomes an empty entry that keeps its place: purchases p1 and p2
            // with the single signature s1 are sent as "p1;p2;" and "s1;;". If the store gave no
            // signatures at all, the second string stays empty.
            const std::string signature = i < inventory->signatures.size() ? inventory->signatures[i] : "";
            if (purchase.find(';') != std::string::npos || signature.find(';') != std::string::npos) {
                std::cerr << "an owned purchase holds the list separator and is left out\n";
                continue;
            }
            purchases.push_back(purchase);
            joined += purchase + ";";
            if (!inventory->signatures.empty())
                signatures += signature + ";";
        }
        if (purchases.empty())
            return;
        // The handler keeps the purchases that were really sent, without the ones left out, so
        // onInventory() can match them against the queued receipts.
        HttpConnector::main().sendRequest(
            StrellPacketUtil::createWithStrings(ServletConstants::PACKET_PURCHASE_CHECK, joined, signatures),
            [self, purchases](const Value& reply) { self->onInventory(purchases, reply); });
    });
}

void ReceiptSender::onInventory(const std::vector<std::string>& purchases, const Value& reply)
{
    if (reply.isNull())
        return;
    if (!reply.isList() || reply.asList().size() < 2 || !reply.asList()[0].isList() || !reply.asList()[1].isList())
        throw ResponseMismatchError("an inventory reply needs [product ids, [amount]]");
    // Products are consumed before the amount is looked at, so this also happens when the reply
    // credits nothing. Ids that are not text are skipped.
    for (const Value& id : reply.asList()[0].asList())
        if (id.isText())
            NativeExtensions::consume(id.asText());
    const auto& credited = reply.asList()[1].asList();
    // An empty or non-numeric amount list counts as 0, and then there is no credit, no message and
    // no report. A reply of two product ids and [120] consumes both and credits 120 once.
    const int32_t amount = credited.empty() || !credited[0].isNumber() ? 0 : int32_t(credited[0].asNumber());
    if (amount <= 0)
        return;
    // In this build sendReceipt() does not send the queue on Android, so receipts for the
    // purchases just checked are taken out here.
    if (Zo::isLocaleTovanel()) {
        const int32_t uid = UserDataWrapper::wrapper.getUid();
        for (const auto& purchase : purchases)
            if (const auto local = DataStorage::getLocalData()) {
                local->removeReceipt(uid, purchase);
                DataStorage::saveLocalData();
            }
    }
    // The credit comes before showPending(), so the panel it refreshes already shows the new
    // amount.
    UserDataWrapper::wrapper.addChargeMetal(amount);
    showPending();
    reportCharge(amount);
}

void ReceiptSender::showPending()
{
    if (refreshPanel_)
        refreshPanel_();
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("receipt.pending"), [](int) {});
}

} // namespace tav
