/*
 * Keeps one in-memory list of purchases for the process and mirrors it to a store. The public
 * calls reach the list through loaded(), which reads the store on first use. Changes mark the list
 * unwritten and then call flush(), which writes the whole list and clears the mark only on
 * success. A failed write is therefore tried again by the next add, remove or flush.
 */
#include "tav/data/ReceiptJournal.h"

#include "tav/data/LocalData.h"

#include "platform/crypto/Crypto.h"
#include "platform/store/Stores.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

namespace tav {

struct ReceiptJournal::State {
    bool loaded = false;
    // True while memory holds no change that still has to reach the disk.
    bool written = true;
    std::vector<PendingReceipt> entries;
};

ReceiptJournal::State& ReceiptJournal::state()
{
    static State s;
    return s;
}

ReceiptJournal::State& ReceiptJournal::loaded()
{
    State& s = state();
    if (s.loaded)
        return s;
    s.loaded = true;
    const auto store = plat::Stores::open(STORE_NAME);
    if (!store) {
        std::cerr << "ReceiptJournal: cannot open " << STORE_NAME << "; purchases are kept in memory until it opens\n";
        return s;
    }
    const plat::StoreValue* value = store->get(KEY_RECEIPTS);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    if (!text)
        return s;
    // Parsing without exceptions turns damaged text into a discarded value, which then fails the
    // array test.
    const auto list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        std::cerr << "ReceiptJournal: the stored journal cannot be read\n";
        return s;
    }
    for (const auto& item : list) {
        // The key is tested before it is read, because indexing a const JSON object by a missing
        // key is undefined. Entries without receipt text are skipped; the other fields fall back
        // to 0 or empty.
        if (!item.is_object() || !item.contains("receipt") || !item["receipt"].is_string())
            continue;
        PendingReceipt entry;
        entry.uid = item.value("uid", 0);
        entry.receipt = item["receipt"].get<std::string>();
        entry.signature = item.value("signature", "");
        entry.productId = item.value("productId", "");
        s.entries.push_back(std::move(entry));
    }
    return s;
}

bool ReceiptJournal::flush()
{
    State& s = loaded();
    if (s.written)
        return true;
    const auto store = plat::Stores::open(STORE_NAME);
    if (!store)
        return false;
    auto list = nlohmann::json::array();
    for (const auto& entry : s.entries)
        list.push_back({{"uid", entry.uid}, {"receipt", entry.receipt}, {"signature", entry.signature},
                        {"productId", entry.productId}});
    store->set(KEY_RECEIPTS, list.dump());
    // The result of the store's flush decides, not the set before it, so the mark stays down until
    // the data is really out.
    s.written = store->flush();
    if (!s.written)
        std::cerr << "ReceiptJournal: the journal could not be written; it is kept in memory\n";
    return s.written;
}

bool ReceiptJournal::written() { return loaded().written; }

bool ReceiptJournal::add(PendingReceipt entry)
{
    State& s = loaded();
    if (!contains(entry.uid, entry.receipt)) {
        s.entries.push_back(std::move(entry));
        s.written = false;
    }
    // Runs for a duplicate too, so adding a known receipt again retries an earlier failed write.
    // The entry kept is the first, with its own signature.
    return flush();
}

std::vector<PendingReceipt> ReceiptJournal::of(int32_t uid)
{
    std::vector<PendingReceipt> out;
    for (const auto& entry : loaded().entries)
        if (entry.uid == uid)
            out.push_back(entry);
    return out;
}

// Entries are appended and erased without reordering, so the first match is the oldest. With A, B,
// C held and A excluded the answer is B.
std::optional<PendingReceipt> ReceiptJournal::oldest(int32_t uid, const std::vector<std::string>& excluded)
{
    for (const auto& entry : loaded().entries)
        if (entry.uid == uid && std::find(excluded.begin(), excluded.end(), entry.receipt) == excluded.end())
            return entry;
    return std::nullopt;
}

bool ReceiptJournal::contains(int32_t uid, const std::string& receipt)
{
    const auto& entries = loaded().entries;
    return std::any_of(entries.begin(), entries.end(),
                       [&](const PendingReceipt& entry) { return entry.uid == uid && entry.receipt == receipt; });
}

bool ReceiptJournal::remove(int32_t uid, const std::string& receipt)
{
    State& s = loaded();
    auto it = std::find_if(s.entries.begin(), s.entries.end(),
                           [&](const PendingReceipt& entry) { return entry.uid == uid && entry.receipt == receipt; });
    if (it != s.entries.end()) {
        s.entries.erase(it);
        s.written = false;
    }
    // Flushes even when nothing matched, so the result still tells whether the disk agrees with
    // memory.
    return flush();
}

void ReceiptJournal::adopt(LocalData& record)
{
    bool adopted = false;
    for (const auto& [uid, queue] : record.receiptsMap)
        for (const auto& receipt : queue)
            if (!contains(uid, receipt)) {
                // The older record holds only the receipt text, so signature and product stay
                // empty.
                loaded().entries.push_back({uid, receipt, "", ""});
                state().written = false;
                adopted = true;
            }
    // The record is cleared only after a successful write. If the write fails it keeps its
    // receipts, and the next call finds them in the journal through contains() and does not add
    // them twice. Receipts that were all known already are cleared the same way.
    if ((adopted || !record.receiptsMap.empty()) && flush())
        record.receiptsMap.clear();
}

std::string ReceiptJournal::logName(const std::string& receipt)
{
    const auto digest = plat::Crypto::sha256(receipt);
    // Four digest bytes give eight hex digits, enough to match log lines without showing the
    // receipt.
    return "receipt#" + plat::Crypto::hexEncode(std::span(digest.data(), 4));
}

// Drops entries not yet written as well; the next call reads the store again.
void ReceiptJournal::resetForTests() { state() = State{}; }

} // namespace tav
