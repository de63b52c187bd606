// The store of a desktop build for plays and tests: it has no money to take, so it sells every
// product it is asked for at a sample price at once, and signs each purchase with a key it shares
// with the game server, which checks the signature as it would check a real store's. Its results
// arrive between frames, as a device store's do; the products bought stay in its inventory until
// they are consumed.
#pragma once

#include "platform/native/BillingService.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class DesktopFakeStore : public BillingService {
public:
    // The config keys: whether the desktop's store is this one, the hex key it signs with, and
    // product id → display price.
    static constexpr const char* CONFIG_ENABLED = "store.fake";
    static constexpr const char* CONFIG_KEY = "store.fakeKey";
    static constexpr const char* CONFIG_PRICES = "store.fakePrices";
    static constexpr const char* CURRENCY_CODE = "JPY";
    // The price of a product the prices do not name: yen for each unit of the amount in its id.
    static constexpr int YEN_PER_UNIT = 12;

    // keyHex: the signing key as hex digits; prices: product id → display price.
    DesktopFakeStore(std::string keyHex, std::map<std::string, std::string> prices);
    // The store the config describes; none when it is not chosen, or has no usable key (which
    // is reported).
    static std::shared_ptr<DesktopFakeStore> fromConfig();

    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void start(const std::string& publicKey) override;
    void purchase(const std::string& productId) override;
    void consume(const std::string& productId) override;
    void loadItemDetails(const std::vector<std::string>& productIds) override;
    void loadInventory() override;

    // Hands the results reported since the last call to the listener, in order.
    void deliver();
    // The purchases bought and not yet consumed.
    const std::vector<BillingPurchase>& owned() const { return owned_; }

    // The display price of a product: the prices' text, else YEN_PER_UNIT yen for each unit of
    // the last run of digits in its id ("￥720" for "x.metal.60"); none for an id without digits,
    // which the store does not sell.
    std::optional<std::string> priceOf(const std::string& productId) const;
    // The purchase's JSON text ({"orderId", "productId", "purchaseState" and the payload as
    // "developerPayload" when there is one}) with its signature.
    static BillingPurchase signedPurchase(const std::string& keyHex, const std::string& orderId, const std::string& productId,
                                          const std::string& payload = "");
    // HMAC-SHA-256 of the text under the hex key, as hex digits; throws CryptoError for a key
    // that is no hex.
    static std::string signature(const std::string& keyHex, const std::string& text);

private:
    void report(BillingEvent event);

    std::string keyHex_;
    std::map<std::string, std::string> prices_;
    Listener listener_;
    std::vector<BillingEvent> reported_;
    std::vector<BillingPurchase> owned_;
};

} // namespace plat
