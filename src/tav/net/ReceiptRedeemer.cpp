#include "tav/net/ReceiptRedeemer.h"

#include "tav/common/NativeExtensions.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/ReceiptJournal.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/MetalShopItemDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/Value.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"

#include "tanative/ane/AttributionTrackingConstants.h"
#include "zokr/Zo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

namespace tav {

using zokr::Zo;

namespace {

struct Job {
    enum class Kind { Pass, One, Inventory };
    Kind kind = Kind::Pass;
    std::string receipt;
    std::vector<std::string> purchases;
    std::vector<std::string> signatures;
    std::vector<ReceiptRedeemer::Done> waiters;
};

// The store's product of a billing purchase, from its JSON text.
std::string productOf(const PendingReceipt& entry)
{
    if (!entry.productId.empty())
        return entry.productId;
    const auto json = nlohmann::json::parse(entry.receipt, nullptr, false);
    return json.is_object() && json.contains("productId") && json["productId"].is_string()
        ? json["productId"].get<std::string>()
        : std::string();
}

} // namespace

struct ReceiptRedeemer::State {
    std::deque<Job> jobs;
    // Whether the job at the front is running (its request may be out).
    bool running = false;
    // The answers of this run by receipt, for a sender whose receipt an earlier pass took.
    std::map<std::string, int32_t> answered;
    std::function<void()> inventoryCredited;
    // What the last redeemed receipt brought.
    int32_t lastCredit = 0;
};

ReceiptRedeemer::State& ReceiptRedeemer::state()
{
    static State s;
    return s;
}

bool ReceiptRedeemer::busy() { return !state().jobs.empty(); }

void ReceiptRedeemer::redeem(Done done)
{
    State& s = state();
    // A pass not yet at its end takes in every receipt added meanwhile, so a second caller waits
    // for its answer instead of sending the same receipts again.
    for (Job& job : s.jobs)
        if (job.kind == Job::Kind::Pass) {
            job.waiters.push_back(std::move(done));
            return;
        }
    Job job;
    job.waiters.push_back(std::move(done));
    s.jobs.push_back(std::move(job));
    next();
}

void ReceiptRedeemer::redeemOne(const std::string& receipt, Done done)
{
    Job job;
    job.kind = Job::Kind::One;
    job.receipt = receipt;
    job.waiters.push_back(std::move(done));
    state().jobs.push_back(std::move(job));
    next();
}

void ReceiptRedeemer::next()
{
    State& s = state();
    if (s.running || s.jobs.empty())
        return;
    s.running = true;
    Job& job = s.jobs.front();
    const int32_t uid = UserDataWrapper::wrapper.getUid();
    switch (job.kind) {
    case Job::Kind::Pass:
        // Receipts an older local record queued join the journal first.
        if (const auto local = DataStorage::getLocalData(); local && !local->receiptsMap.empty()) {
            ReceiptJournal::adopt(*local);
            if (local->receiptsMap.empty())
                DataStorage::saveLocalData();
        }
        sendOldest();
        return;
    case Job::Kind::One:
        if (!ReceiptJournal::contains(uid, job.receipt)) {
            const auto it = s.answered.find(job.receipt);
            finish(it == s.answered.end() ? RESULT_OK : it->second);
            return;
        }
        send(job.receipt);
        return;
    case Job::Kind::Inventory: {
        auto purchases = job.purchases;
        std::string joined;
        std::string signatures;
        for (size_t i = 0; i < purchases.size(); ++i) {
            joined += purchases[i] + ";";
            if (!job.signatures.empty())
                signatures += job.signatures[i] + ";";
        }
        HttpConnector::main().sendRequest(
            StrellPacketUtil::createWithStrings(ServletConstants::PACKET_PURCHASE_CHECK, joined, signatures),
            [purchases](const Value& reply) {
                if (reply.isNull()) {
                    finish(RESULT_OK);
                    return;
                }
                if (!reply.isList() || reply.asList().size() < 2 || !reply.asList()[0].isList() || !reply.asList()[1].isList()) {
                    finish(RESULT_OK);
                    throw ResponseMismatchError("an inventory reply needs [product ids, [amount]]");
                }
                std::vector<std::string> products;
                for (const Value& id : reply.asList()[0].asList())
                    if (id.isText())
                        products.push_back(id.asText());
                const auto& credited = reply.asList()[1].asList();
                const int32_t amount = credited.empty() || !credited[0].isNumber() ? 0 : int32_t(credited[0].asNumber());
                onInventory(purchases, products, amount);
            });
        return;
    }
    }
}

void ReceiptRedeemer::finish(int32_t code)
{
    State& s = state();
    if (s.jobs.empty()) {
        s.running = false;
        return;
    }
    Job job = std::move(s.jobs.front());
    s.jobs.pop_front();
    s.running = false;
    for (auto& waiter : job.waiters)
        if (waiter)
            waiter(code);
    next();
}

void ReceiptRedeemer::sendOldest()
{
    const auto entry = ReceiptJournal::oldest(UserDataWrapper::wrapper.getUid());
    if (!entry) {
        finish(RESULT_OK);
        return;
    }
    send(entry->receipt);
}

void ReceiptRedeemer::send(const std::string& receipt)
{
    const int32_t uid = UserDataWrapper::wrapper.getUid();
    const auto entries = ReceiptJournal::of(uid);
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const PendingReceipt& e) { return e.receipt == receipt; });
    // The signature travels with its purchase wherever the store gave one, so the server can
    // check every purchase with the store before it credits anything.
    auto packet = it != entries.end() && !it->signature.empty()
        ? StrellPacketUtil::createWithStrings(ServletConstants::PACKET_PURCHASE, receipt, it->signature)
        : StrellPacketUtil::createWithObject(ServletConstants::PACKET_PURCHASE, Value::text(receipt));
    HttpConnector::main().sendRequest(packet, [receipt](const Value& reply) {
        const bool shaped = reply.isList() && reply.asList().size() >= 2 && reply.asList()[0].isNumber()
            && reply.asList()[1].isNumber();
        if (!shaped) {
            // The receipt stays in the journal: the next pass sends it again.
            finish(RESULT_RETRY_LATER);
            throw ResponseMismatchError("a purchase reply needs [code, amount]");
        }
        onReply(receipt, int32_t(reply.asList()[0].asNumber()), int32_t(reply.asList()[1].asNumber()));
    });
}

void ReceiptRedeemer::onReply(const std::string& receipt, int32_t code, int32_t amount)
{
    State& s = state();
    const int32_t uid = UserDataWrapper::wrapper.getUid();
    s.answered[receipt] = code;
    s.lastCredit = code == RESULT_OK ? std::max(amount, 0) : 0;
    if (code == RESULT_RETRY_LATER) {
        finish(code);
        return;
    }
    PendingReceipt entry;
    for (const auto& kept : ReceiptJournal::of(uid))
        if (kept.receipt == receipt)
            entry = kept;
    // Exactly the receipt answered leaves; the store hears of the delivery only once the journal
    // without it is on disk, so that a stop in between finds it in one of the two.
    if (ReceiptJournal::remove(uid, receipt))
        NativeExtensions::acknowledgePurchase(receipt, productOf(entry));
    else
        std::cerr << "ReceiptRedeemer: " << ReceiptJournal::logName(receipt)
                  << " was answered but the journal could not be written; the store keeps it\n";
    if (code == RESULT_OK) {
        if (amount > 0) {
            UserDataWrapper::wrapper.addChargeMetal(amount);
            reportCharge(amount);
        } else {
            std::cerr << "ReceiptRedeemer: " << ReceiptJournal::logName(receipt) << " was redeemed without a credit\n";
        }
    }
    const bool pass = !s.jobs.empty() && s.jobs.front().kind == Job::Kind::Pass;
    if (pass && code == RESULT_OK && ReceiptJournal::oldest(uid)) {
        sendOldest();
        return;
    }
    finish(code);
}

void ReceiptRedeemer::checkInventory(std::function<void()> credited)
{
    if (!NativeExtensions::isBillingStore())
        return;
    state().inventoryCredited = std::move(credited);
    // Each call loads the inventory again; the billing layer keeps the handler for every later load.
    NativeExtensions::getInventory([](const std::optional<tanative::BillingInventory>& inventory) {
        if (!inventory || inventory->purchaseJsons.empty())
            return;
        const int32_t uid = UserDataWrapper::wrapper.getUid();
        Job job;
        job.kind = Job::Kind::Inventory;
        std::vector<std::string> alone;
        for (size_t i = 0; i < inventory->purchaseJsons.size(); ++i) {
            const std::string& purchase = inventory->purchaseJsons[i];
            const std::string signature = i < inventory->signatures.size() ? inventory->signatures[i] : "";
            // What the journal holds goes out with the journal's pass, one receipt at a time.
            if (ReceiptJournal::contains(uid, purchase))
                continue;
            // The server splits both lists at ";": an entry holding one would shift every entry
            // after it onto another's signature. It goes to the server in a purchase request of
            // its own instead, whose two texts are not split, by way of the journal so that a stop
            // before the answer sends it again.
            if (purchase.find(';') != std::string::npos || signature.find(';') != std::string::npos) {
                PendingReceipt entry{uid, purchase, signature, {}};
                if (ReceiptJournal::add(entry))
                    alone.push_back(purchase);
                else
                    std::cerr << "ReceiptRedeemer: an owned purchase could not be journaled; the store keeps it\n";
                continue;
            }
            job.purchases.push_back(purchase);
            job.signatures.push_back(signature);
        }
        if (inventory->signatures.empty())
            job.signatures.clear();
        if (!job.purchases.empty())
            state().jobs.push_back(std::move(job));
        for (const auto& purchase : alone)
            redeemOne(purchase, [](int32_t code) {
                if (code == RESULT_OK && state().lastCredit > 0)
                    if (auto then = state().inventoryCredited)
                        then();
            });
        next();
    });
}

void ReceiptRedeemer::onInventory(const std::vector<std::string>& purchases, const std::vector<std::string>& products,
                                  int32_t credited)
{
    for (const auto& product : products)
        NativeExtensions::consume(product);
    if (credited > 0) {
        const int32_t uid = UserDataWrapper::wrapper.getUid();
        for (const auto& purchase : purchases)
            ReceiptJournal::remove(uid, purchase);
        UserDataWrapper::wrapper.addChargeMetal(credited);
        reportCharge(credited);
        if (auto then = state().inventoryCredited)
            then();
    }
    finish(RESULT_OK);
}

void ReceiptRedeemer::reportCharge(int32_t amount)
{
    const auto pack = GameSetting::getMetalShopItemDefAtMetal(amount);
    if (!pack)
        return;
    Zo::sendGoogleAnalyticsPurchaseItem(pack->product_id, double(amount));
    if (!Zo::isMobilePlatform())
        return;
    auto pair = tanative::AttributionTrackingConstants::TRACK_RM_CHARGE(amount);
    if (!pair)
        pair = tanative::AttributionTrackingConstants::TRACK_RM_CHARGE_UNKNOWN();
    NativeExtensions::trackRevenue(pair, double(pack->price));
}

void ReceiptRedeemer::sessionStarted()
{
    // Whatever waited for a reply went with the old session and its screens; the receipts stay
    // in the journal for the new session's arrival.
    State& s = state();
    s.jobs.clear();
    s.running = false;
}

void ReceiptRedeemer::resetForTests() { state() = State{}; }

} // namespace tav
