// The platform store a test buys premium currency from, over the fake native side: every purchase
// is signed with a key made for this run (the stand-in checks it with the same key, handed over in
// the scenario's "store"), and the store keeps each paid purchase until the game acknowledges it:
// a billing purchase stays in the inventory until its product is consumed, an App Store
// transaction stays open until it is finished. It can be written to a file and read back, so a
// store outlives a client that was killed.
#pragma once

#include "platform/native/fake/FakeNativeRuntime.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace strelltest {

class FakeStore {
public:
    struct Paid {
        std::string orderId;
        std::string productId;
        // The purchase's JSON text and its signature.
        std::string json;
        std::string signature;
        bool acknowledged = false;
        // As an App Store receipt: Base64 of the JSON, ".", the signature.
        std::string receipt() const;
    };

    FakeStore();
    explicit FakeStore(const std::filesystem::path& file);

    // For the stand-in's scenario: {"key": ...}.
    nlohmann::json scenario() const { return {{"key", key_}}; }
    const std::string& key() const { return key_; }

    // A signed purchase of the product, kept as paid; payload is the free text the game may
    // attach to a purchase, carried in its JSON.
    const Paid& pay(const std::string& productId, const std::string& payload = "");
    // Answers the purchase the game started: store billing delivers a signed purchase, the
    // App Store reports the transaction with its receipt.
    void succeedBilling(plat::FakeNativeRuntime& native, const std::string& productId);
    // The same for a purchase paid before.
    void deliverBilling(plat::FakeNativeRuntime& native, const Paid& paid);
    void succeedAppStore(plat::FakeNativeRuntime& native, const std::string& productId);
    // A failed purchase; "already owned" names a product the store holds unconsumed.
    void failBilling(plat::FakeNativeRuntime& native, const std::string& productId, const std::string& reason);
    // The store stops offering billing (signed out, or its billing switched off on the device).
    void withdrawBilling(plat::FakeNativeRuntime& native);
    // Takes in what the game told the store since the last look (consumed products, finished
    // transactions) and answers the inventory loads it asked for.
    void collect(plat::FakeNativeRuntime& native);
    // Every paid purchase not yet acknowledged.
    std::vector<Paid> owned() const;

    void save(const std::filesystem::path& file) const;

    std::vector<Paid> paid;

private:
    std::string key_;
    size_t billingRequestsSeen_ = 0;
    int finishesSeen_ = 0;
    // The App Store transaction whose result the game got last.
    std::optional<size_t> currentTransaction_;
};

} // namespace strelltest
