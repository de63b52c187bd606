// Settles the store purchases the server has not credited yet: the receipts queued in the local
// record, sent one after another, and on Android the purchases the store says the device still
// owns, which the server checks and credits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class Value;

class ReceiptSender : public std::enable_shared_from_this<ReceiptSender> {
public:
    static constexpr int32_t RESULT_OK = 0;
    // The store could not confirm the receipt yet: it stays queued for the next arrival.
    static constexpr int32_t RESULT_RETRY_LATER = 21005;

    // refreshPanel redraws the resource panel after premium currency was credited.
    explicit ReceiptSender(std::function<void()> refreshPanel);

    // Creates the store-billing connection once per run (nothing off Android).
    static void prepareAndroidBilling();

    // Sends the player's pending receipts oldest first; result gets 0 when all were credited, or
    // the code that stopped the pass. The inventory check follows.
    void sendReceipt(std::function<void(int32_t code)> result = {});
    void checkAndroidInventory();

private:
    void sendOldest(std::function<void(int32_t)> result);
    void onPurchase(const Value& reply, const std::function<void(int32_t)>& result);
    void onInventory(const std::vector<std::string>& purchases, const Value& reply);
    static void reportCharge(int32_t amount);
    void showPending();

    std::function<void()> refreshPanel_;
};

} // namespace tav
