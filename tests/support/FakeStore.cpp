/*
 * Plays the store's side of a purchase: it signs and keeps paid purchases, and sends their results
 * to the game as native events. A test calls one of the succeed or fail methods to answer a
 * purchase, lets the game react, then calls collect to take in what the game consumed or finished.
 * Both routes share the paid list, where the acknowledged flag alone decides what is still owned.
 * Counters of requests already seen let collect handle only what is new.
 */
#include "support/FakeStore.h"

#include "platform/crypto/Crypto.h"
#include "platform/native/desktop/DesktopFakeStore.h"
#include "tanative/ane/TANativeEvent.h"

#include <fstream>

namespace strelltest {

std::string FakeStore::Paid::receipt() const
{
    // Base64 text holds no dot, so the first one marks where the signature begins.
    return plat::Crypto::base64Encode(std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size())) + "." + signature;
}

FakeStore::FakeStore() : key_(plat::Crypto::hexEncode(plat::Crypto::randomBytes(32))) {}

FakeStore::FakeStore(const std::filesystem::path& file)
{
    // A missing file, broken JSON or an absent field throws here. Only the key and the purchases
    // come back; the request counters start at zero and no App Store transaction is current.
    std::ifstream in(file);
    const auto stored = nlohmann::json::parse(in);
    key_ = stored.at("key").get<std::string>();
    for (const auto& item : stored.at("paid"))
        paid.push_back({item.at("orderId"), item.at("productId"), item.at("json"), item.at("signature"), item.at("acknowledged")});
}

void FakeStore::save(const std::filesystem::path& file) const
{
    auto list = nlohmann::json::array();
    for (const auto& p : paid)
        list.push_back({{"orderId", p.orderId}, {"productId", p.productId}, {"json", p.json}, {"signature", p.signature},
                        {"acknowledged", p.acknowledged}});
    const auto temp = file.string() + ".new";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the rename puts it in place of the old file.
    std::ofstream(temp) << nlohmann::json{{"key", key_}, {"paid", list}}.dump();
    std::filesystem::rename(temp, file);
}

const FakeStore::Paid& FakeStore::pay(const std::string& productId, const std::string& payload)
{
    Paid p;
    p.orderId = "order-" + plat::Crypto::hexEncode(plat::Crypto::randomBytes(6));
    p.productId = productId;
    const auto signedPurchase = plat::DesktopFakeStore::signedPurchase(key_, p.orderId, productId, payload);
    p.json = signedPurchase.json;
    p.signature = signedPurchase.signature;
    paid.push_back(std::move(p));
    // The reference points into the paid list, so it holds only until the list next grows.
    return paid.back();
}

void FakeStore::succeedBilling(plat::FakeNativeRuntime& native, const std::string& productId)
{
    deliverBilling(native, pay(productId));
}

void FakeStore::deliverBilling(plat::FakeNativeRuntime& native, const Paid& p)
{
    const std::string productId = p.productId;
    plat::BillingEvent event;
    event.kind = plat::BillingEvent::Kind::PurchaseSucceeded;
    event.productId = productId;
    event.purchaseJson = p.json;
    event.signature = p.signature;
    native.billing->emit(event);
}

void FakeStore::succeedAppStore(plat::FakeNativeRuntime& native, const std::string& productId)
{
    const Paid& p = pay(productId);
    auto own = native.context("tanative.ane");
    own->answer("getAppPurchaseReceipt", p.receipt());
    // The count is taken before the report, so a finish the game calls while handling the event
    // still counts as new in collect. The receipt is set earlier for the same reason: the handler
    // may ask for it at once.
    finishesSeen_ = own->count("finishAppPurchase");
    // An index stays right when the paid list grows, where a pointer might not.
    currentTransaction_ = paid.size() - 1;
    own->report(tanative::TANativeEvent::IAPEVENT_SUCCEEDED);
}

void FakeStore::failBilling(plat::FakeNativeRuntime& native, const std::string& productId, const std::string& reason)
{
    plat::BillingEvent event;
    event.kind = plat::BillingEvent::Kind::PurchaseFailed;
    event.productId = productId;
    event.reason = reason;
    native.billing->emit(event);
}

void FakeStore::withdrawBilling(plat::FakeNativeRuntime& native)
{
    plat::BillingEvent event;
    event.kind = plat::BillingEvent::Kind::ServiceNotSupported;
    native.billing->emit(event);
}

void FakeStore::collect(plat::FakeNativeRuntime& native)
{
    // Any finish beyond the count noted at the report closes the current transaction: with 2
    // noted, a count of 3 marks it acknowledged. Without a context or a current transaction there
    // is nothing to compare.
    if (auto own = native.context("tanative.ane"); own && currentTransaction_) {
        if (own->count("finishAppPurchase") > finishesSeen_)
            paid[*currentTransaction_].acknowledged = true;
        finishesSeen_ = own->count("finishAppPurchase");
    }
    // This is a copy, so requests made in answer to the events below are left for the next
    // collect.
    const std::vector<std::string> requests = native.billing->requests();
    bool inventoryAsked = false;
    std::vector<std::string> consumed;
    for (; billingRequestsSeen_ < requests.size(); ++billingRequestsSeen_) {
        const std::string& line = requests[billingRequestsSeen_];
        if (line.rfind("consume ", 0) == 0) {
            const std::string product = line.substr(8);
            // One consume settles one purchase, the oldest open one of that product. After two
            // payments for the same product, a single consume leaves the second owned.
            for (auto& p : paid)
                if (!p.acknowledged && p.productId == product) {
                    p.acknowledged = true;
                    break;
                }
            consumed.push_back(product);
        }
        if (line == "loadInventory")
            inventoryAsked = true;
    }
    // A consumption reports back, and the billing layer then loads the inventory again.
    for (const auto& product : consumed) {
        plat::BillingEvent event;
        event.kind = plat::BillingEvent::Kind::ConsumeSucceeded;
        event.productId = product;
        native.billing->emit(event);
    }
    if (!inventoryAsked)
        return;
    plat::BillingEvent event;
    event.kind = plat::BillingEvent::Kind::InventoryLoaded;
    // Built after the consumes were applied, so those purchases are no longer listed. Several load
    // requests since the last look get this one answer.
    for (const auto& p : owned())
        event.purchases.push_back({p.productId, p.json, p.signature});
    native.billing->emit(event);
}

std::vector<FakeStore::Paid> FakeStore::owned() const
{
    std::vector<Paid> out;
    for (const auto& p : paid)
        if (!p.acknowledged)
            out.push_back(p);
    return out;
}

} // namespace strelltest
