#include "platform/native/desktop/DesktopFakeStore.h"

#include "platform/config/Config.h"
#include "platform/crypto/Crypto.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace plat {

namespace {

// The amount as the store writes yen: digit groups of three, split by ",".
std::string yen(long long amount)
{
    std::string digits = std::to_string(amount);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return "\xEF\xBF\xA5" + digits; // U+FFE5 FULLWIDTH YEN SIGN, as the store's Japanese prices have it
}

} // namespace

DesktopFakeStore::DesktopFakeStore(std::string keyHex, std::map<std::string, std::string> prices)
    : keyHex_(std::move(keyHex))
    , prices_(std::move(prices))
{
}

std::shared_ptr<DesktopFakeStore> DesktopFakeStore::fromConfig()
{
    const Config& config = Config::instance();
    if (!config.getBool(CONFIG_ENABLED, false))
        return nullptr;
    const std::string key = config.getString(CONFIG_KEY, "");
    try {
        if (Crypto::hexDecode(key).empty()) {
            config.report(CONFIG_KEY, "is empty: the fake store cannot sign a purchase and stays closed");
            return nullptr;
        }
    } catch (const CryptoError&) {
        config.report(CONFIG_KEY, "is no hex text: the fake store cannot sign a purchase and stays closed");
        return nullptr;
    }
    std::map<std::string, std::string> prices;
    if (const auto table = config.get(CONFIG_PRICES); table && table->is_object())
        for (const auto& [productId, price] : table->items())
            if (price.is_string())
                prices[productId] = price.get<std::string>();
    return std::make_shared<DesktopFakeStore>(key, std::move(prices));
}

void DesktopFakeStore::start(const std::string&)
{
    report({.kind = BillingEvent::Kind::ServiceReady});
}

void DesktopFakeStore::purchase(const std::string& productId)
{
    if (!priceOf(productId)) {
        report({.kind = BillingEvent::Kind::PurchaseFailed, .productId = productId, .reason = "the store does not sell it"});
        return;
    }
    for (const auto& owned : owned_)
        if (owned.productId == productId) {
            // A store sells a product again only once the game has consumed it.
            report({.kind = BillingEvent::Kind::PurchaseFailed, .productId = productId, .reason = "already owned"});
            return;
        }
    const std::string orderId = "order-" + Crypto::hexEncode(Crypto::randomBytes(6));
    BillingPurchase bought = signedPurchase(keyHex_, orderId, productId);
    owned_.push_back(bought);
    report({.kind = BillingEvent::Kind::PurchaseSucceeded,
            .productId = productId,
            .purchaseJson = bought.json,
            .signature = bought.signature});
}

void DesktopFakeStore::consume(const std::string& productId)
{
    for (auto it = owned_.begin(); it != owned_.end(); ++it)
        if (it->productId == productId) {
            owned_.erase(it);
            report({.kind = BillingEvent::Kind::ConsumeSucceeded, .productId = productId});
            return;
        }
    report({.kind = BillingEvent::Kind::ConsumeFailed, .productId = productId, .reason = "not owned"});
}

void DesktopFakeStore::loadItemDetails(const std::vector<std::string>& productIds)
{
    BillingEvent event{.kind = BillingEvent::Kind::ItemDetailsLoaded};
    for (const auto& productId : productIds)
        if (const auto price = priceOf(productId))
            event.details.push_back({productId, *price, CURRENCY_CODE});
    report(std::move(event));
}

void DesktopFakeStore::loadInventory()
{
    report({.kind = BillingEvent::Kind::InventoryLoaded, .purchases = owned_});
}

void DesktopFakeStore::deliver()
{
    // A listener may ask the store again; what it asks waits for the next delivery.
    std::vector<BillingEvent> events;
    events.swap(reported_);
    for (const auto& event : events)
        if (auto listener = listener_)
            listener(event);
}

std::optional<std::string> DesktopFakeStore::priceOf(const std::string& productId) const
{
    if (const auto named = prices_.find(productId); named != prices_.end())
        return named->second;
    const size_t last = productId.find_last_of("0123456789");
    if (last == std::string::npos)
        return std::nullopt;
    size_t first = last;
    while (first > 0 && std::isdigit(static_cast<unsigned char>(productId[first - 1])))
        --first;
    // More digits than an amount has are no amount.
    if (last - first + 1 > 9)
        return std::nullopt;
    return yen(std::stoll(productId.substr(first, last - first + 1)) * YEN_PER_UNIT);
}

BillingPurchase DesktopFakeStore::signedPurchase(const std::string& keyHex, const std::string& orderId, const std::string& productId,
                                                 const std::string& payload)
{
    nlohmann::json body{{"orderId", orderId}, {"productId", productId}, {"purchaseState", 0}};
    if (!payload.empty())
        body["developerPayload"] = payload;
    BillingPurchase bought{productId, body.dump(), ""};
    bought.signature = signature(keyHex, bought.json);
    return bought;
}

std::string DesktopFakeStore::signature(const std::string& keyHex, const std::string& text)
{
    return Crypto::hexEncode(Crypto::hmacSha256(Crypto::hexDecode(keyHex), text));
}

void DesktopFakeStore::report(BillingEvent event)
{
    reported_.push_back(std::move(event));
}

} // namespace plat
