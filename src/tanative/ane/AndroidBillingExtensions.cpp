/*
 * Passes requests from the game to the platform's billing service and turns the service's events
 * back into the game's callbacks. Creation sets the listener first, then asks for the billing key,
 * and the service starts once a key arrives. Events enter through onEvent, which keeps the last
 * loaded purchases and reloads them after a purchase fails or an item is consumed. Item prices
 * remembered from the last details are what a finished purchase is later valued by, so without
 * them no revenue is reported.
 */
#include "tanative/ane/AndroidBillingExtensions.h"

#include "tanative/ane/AttributionTrackingConstants.h"
#include "tanative/ane/StoreProducts.h"
#include "zokr/Zo.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tanative {

using zokr::Zo;

namespace {

void eraseFirst(std::string& text, const std::string& part)
{
    auto at = text.find(part);
    if (at != std::string::npos)
        text.erase(at, part.size());
}

// The currency amount of a pack from the digits after the product prefix.
std::optional<int> packAmount(const std::string& digits)
{
    // Nine digits at most, so the largest value, 999999999, fits a 32-bit int and stoi cannot
    // throw.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(digits);
}

} // namespace

std::shared_ptr<AndroidBillingExtensions> AndroidBillingExtensions::create(const std::shared_ptr<plat::NativeRuntime>& runtime,
    std::shared_ptr<BillingKeySource> keySource, std::shared_ptr<NativeSettings> settings, RevenueCallback revenue)
{
    // The constructor is private, which rules out make_shared. The start is a separate step
    // because weak_from_this yields an empty pointer until a shared_ptr owns the object.
    std::shared_ptr<AndroidBillingExtensions> billing(
        new AndroidBillingExtensions(std::move(keySource), std::move(settings), std::move(revenue)));
    billing->createAndroidIAB(runtime);
    return billing;
}

AndroidBillingExtensions::AndroidBillingExtensions(std::shared_ptr<BillingKeySource> keySource, std::shared_ptr<NativeSettings> settings,
                                                   RevenueCallback revenue)
    : keySource_(std::move(keySource))
    , settings_(std::move(settings))
    , revenue_(std::move(revenue))
{
}

void AndroidBillingExtensions::createAndroidIAB(const std::shared_ptr<plat::NativeRuntime>& runtime)
{
    if (!runtime->isBillingSupported()) {
        Zo::logger().info("AndroidBillingExtensions: store billing is not supported on this platform");
        return;
    }
    service_ = runtime->createBillingService();
    if (!service_)
        return;
    // Both callbacks hold the object weakly. This object owns the service, so a strong pointer in
    // the listener could keep the two alive through each other; an answer that comes after the
    // object is gone is dropped.
    std::weak_ptr<AndroidBillingExtensions> weak = weak_from_this();
    service_->setListener([weak](const plat::BillingEvent& event) {
        if (auto self = weak.lock())
            self->onEvent(event);
    });
    keySource_->requestBillingKey([weak](const std::optional<std::string>& publicKey) {
        auto self = weak.lock();
        if (!self)
            return;
        if (!publicKey) {
            Zo::logger().info("AndroidBillingExtensions: the server sent no billing key; billing stays unstarted");
            return;
        }
        self->service_->start(*publicKey);
    });
}

void AndroidBillingExtensions::setupInventoryCallback(InventoryCallback callback)
{
    // Without a service the caller is answered at once with none, and the callback is not kept.
    if (!service_) {
        if (callback)
            callback(std::nullopt);
        return;
    }
    // Stored before the load is requested, so that an answer arriving during the call already
    // finds it.
    inventoryCallback_ = std::move(callback);
    service_->loadInventory();
}

bool AndroidBillingExtensions::beginAppPurchase(const std::string& productId)
{
    if (!service_)
        return false;
    // True means only that the request was passed on; the outcome comes later as a purchase event.
    service_->purchase(productId);
    return true;
}

bool AndroidBillingExtensions::consumeItem(const std::string& productId)
{
    if (!service_)
        return false;
    service_->consume(productId);
    return true;
}

void AndroidBillingExtensions::loadItemDetails(const std::vector<std::string>& productIds)
{
    if (service_)
        service_->loadItemDetails(productIds);
}

void AndroidBillingExtensions::updateInventory()
{
    // A copy: the world map's inventory flow may set a new callback from inside this one.
    auto callback = inventoryCallback_;
    // None means no inventory has been loaded yet, which differs from a loaded but empty one: that
    // reaches the callback as an inventory with two empty lists.
    if (!ownedPurchases_) {
        if (callback)
            callback(std::nullopt);
        return;
    }
    BillingInventory inventory;
    // Both lists grow together, so the signature at an index belongs to the JSON text at the same
    // index.
    for (const auto& purchase : *ownedPurchases_) {
        inventory.purchaseJsons.push_back(purchase.json);
        inventory.signatures.push_back(purchase.signature);
    }
    if (callback)
        callback(inventory);
}

void AndroidBillingExtensions::onEvent(const plat::BillingEvent& event)
{
    using Kind = plat::BillingEvent::Kind;
    switch (event.kind) {
    case Kind::ServiceReady:
        // Clearing the flag makes isSupported answer true again after an earlier refusal. The load
        // then fetches what is already owned, including purchases left over from an earlier run.
        refused_ = false;
        service_->loadInventory();
        break;
    case Kind::ServiceNotSupported:
        // A purchase asked of it now would never be answered: the game treats the store as gone.
        refused_ = true;
        Zo::logger().info("AndroidBillingExtensions: the store reports billing as not supported");
        break;
    case Kind::PurchaseSucceeded:
        onPurchaseSucceeded(event);
        break;
    case Kind::PurchaseFailed: {
        Zo::logger().info("AndroidBillingExtensions: purchase failed: " + event.productId + " - " + event.reason);
        // A failure may mean the store still owns an earlier paid purchase that the server has
        // not credited; consuming it here would destroy it. Reloading the inventory hands every
        // owned purchase to the inventory flow instead, which consumes only what the server
        // credited, and so also makes the product purchasable again.
        service_->loadInventory();
        // The callback is copied before the call, so it may install another one while it runs
        // without destroying the function being executed.
        if (auto callback = purchaseCallback_)
            callback("iap_purchaseFailed", std::nullopt, "");
        break;
    }
    case Kind::ConsumeSucceeded:
        // The consumed item is still in ownedPurchases_ until the reload replaces the list.
        service_->loadInventory();
        break;
    case Kind::ConsumeFailed:
        Zo::logger().info("AndroidBillingExtensions: consume failed: " + event.productId + " - " + event.reason);
        break;
    case Kind::ItemDetailsLoaded:
        onItemDetails(event.details);
        break;
    case Kind::ItemDetailsFailed:
        if (auto callback = itemDetailCallback_)
            callback(-1, std::nullopt);
        break;
    case Kind::InventoryLoaded:
        // Stored before the callback runs, because updateInventory reads the member and not the
        // event.
        ownedPurchases_ = event.purchases;
        updateInventory();
        break;
    case Kind::InventoryFailed:
        if (auto callback = inventoryCallback_)
            callback(std::nullopt);
        break;
    }
}

void AndroidBillingExtensions::onPurchaseSucceeded(const plat::BillingEvent& event)
{
    // The game hears of the purchase before its revenue is worked out, so a missing pair or price
    // does not hold back the purchase itself.
    if (auto callback = purchaseCallback_)
        callback("iap_purchaseSucceeded", event.purchaseJson, event.signature);
    sendRevenue(event.productId);
}

void AndroidBillingExtensions::onItemDetails(const std::vector<plat::BillingItemDetail>& details)
{
    // Starts a fresh map, so prices from an earlier request are forgotten and only products of the
    // latest answer can be valued.
    itemPrices_.emplace();
    std::vector<std::string> entries;
    for (const auto& detail : details) {
        entries.push_back(detail.productId + ":" + detail.price);
        (*itemPrices_)[detail.productId] = detail.price;
        // Called once for each product, so the last call carries the currency of the last one; an
        // empty answer makes no call.
        settings_->setRealmoneymark(detail.currencyCode);
    }
    if (auto callback = itemDetailCallback_)
        callback(static_cast<int>(details.size()), entries);
}

void AndroidBillingExtensions::sendRevenue(const std::string& productId)
{
    // What is left after the prefix is taken out must be the pack amount: "36" finds the pair for
    // 36, while "37" has no entry and sends nothing.
    std::string digits = productId;
    eraseFirst(digits, StoreProducts::productPrefix());
    auto amount = packAmount(digits);
    auto pair = amount ? AttributionTrackingConstants::TRACK_RM_CHARGE(*amount) : std::nullopt;
    if (!pair || !itemPrices_)
        return;
    auto price = itemPrices_->find(productId);
    if (price == itemPrices_->end())
        return;
    // The price is the display text saved by onItemDetails, so it has to be parsed back into a
    // number.
    auto revenue = priceAmount(price->second);
    if (!revenue) {
        Zo::logger().info("AndroidBillingExtensions: no revenue sent, the price is no number: " + price->second);
        return;
    }
    if (revenue_)
        revenue_(pair, *revenue);
}

// A full-width yen sign followed by "1,200" becomes "1200" and gives 1200.0. In "1,200,000" only
// the first comma goes, parsing stops at the second after 1200, and the result is none.
std::optional<double> AndroidBillingExtensions::priceAmount(const std::string& displayPrice)
{
    std::string text = displayPrice;
    eraseFirst(text, "\xEF\xBF\xA5"); // U+FFE5 FULLWIDTH YEN SIGN
    eraseFirst(text, " ");
    eraseFirst(text, ",");
    if (text.empty())
        return std::nullopt;
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale value would
    // make a good price look out of range.
    errno = 0;
    double value = std::strtod(begin, &end);
    // A price like "1,200,000" or "2,99 €" leaves text behind; sending a wrong amount or NaN
    // would corrupt the revenue figures, so such a price sends nothing.
    if (end != begin + text.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace tanative
