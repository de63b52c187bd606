// The device's journal of paid store purchases that the game server has not answered for yet:
// one entry per purchase and player, with the store's signature and product beside the receipt,
// in a store of its own ("tav_receipts", written whole and atomically, readable by the user
// alone), apart from the local record so that no size or damage of that record can cost a
// purchase. An entry leaves only when the server gave its definitive answer for exactly that
// receipt. Receipts are credentials: nothing here logs or reports their text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class LocalData;

struct PendingReceipt {
    int32_t uid = 0;
    // The store's receipt text (iOS) or the purchase's JSON text (store billing).
    std::string receipt;
    // The store's signature of the receipt; empty when the store gives none.
    std::string signature;
    // The store's product id; empty when the store did not name it.
    std::string productId;
    bool operator==(const PendingReceipt&) const = default;
};

class ReceiptJournal {
public:
    static constexpr const char* STORE_NAME = "tav_receipts";
    static constexpr const char* KEY_RECEIPTS = "receipts";

    // Keeps the purchase unless that player's journal holds the same receipt text already; true
    // when the journal holding it is on disk. A purchase that could not be written stays in
    // memory and goes out with the next write that succeeds.
    static bool add(PendingReceipt entry);
    static std::vector<PendingReceipt> of(int32_t uid);
    // The player's oldest entry not in excluded.
    static std::optional<PendingReceipt> oldest(int32_t uid, const std::vector<std::string>& excluded = {});
    static bool contains(int32_t uid, const std::string& receipt);
    // Removes exactly that receipt text of that player; true when the journal without it is on disk.
    static bool remove(int32_t uid, const std::string& receipt);
    // Writes what the disk lacks; true when memory and disk agree.
    static bool flush();
    static bool written();

    // Moves the receipts an older local record queued into the journal; the record gives up
    // only those the journal has on disk.
    static void adopt(LocalData& record);

    // A receipt as a log line may name it: the first bytes of its digest.
    static std::string logName(const std::string& receipt);

    static void resetForTests();

private:
    struct State;
    static State& state();
    static State& loaded();
};

} // namespace tav
