// The one sender of store receipts to the game server: the shop after a purchase, the world map
// on arrival and the purchases the title hands over all go through it, one request at a time. It
// sends the journal's receipts oldest first, with the store's signature where there is one, and
// after the server's definitive answer for a receipt (anything but "try later") removes exactly
// that receipt from the journal and only then tells the store the purchase is delivered. On
// store billing it also hands the purchases the store still owns, and the journal lacks, to the
// server's check, which names what may be consumed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tav {

class ReceiptRedeemer {
public:
    static constexpr int32_t RESULT_OK = 0;
    // The server cannot check the receipt now: it stays in the journal for a later pass.
    static constexpr int32_t RESULT_RETRY_LATER = 21005;

    using Done = std::function<void(int32_t code)>;

    // Sends the player's journal oldest first until it is empty, a receipt must wait or one is
    // refused; done gets the code of the last answer (0 with nothing to send). A call while a
    // pass is running or waiting joins that pass.
    static void redeem(Done done = {});
    // Sends that receipt alone (the purchase just made), in turn with every other sender; done
    // gets the server's code, or the code an earlier pass of this run got for it.
    static void redeemOne(const std::string& receipt, Done done = {});
    // Store billing only: registers the check of the purchases the store still owns; every
    // later inventory the store loads is checked again. credited runs after the server
    // credited any of them.
    static void checkInventory(std::function<void()> credited = {});

    static bool busy();
    // A new session: whatever an earlier one left waiting for a reply was dropped with it.
    static void sessionStarted();
    static void resetForTests();

private:
    struct State;
    static State& state();
    static void next();
    static void finish(int32_t code);
    static void sendOldest();
    static void send(const std::string& receipt);
    static void onReply(const std::string& receipt, int32_t code, int32_t amount);
    static void onInventory(const std::vector<std::string>& purchases, const std::vector<std::string>& products,
                            int32_t credited);
    static void reportCharge(int32_t amount);
};

} // namespace tav
