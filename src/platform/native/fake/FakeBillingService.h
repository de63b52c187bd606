// Store billing for tests: records each request as a line ("purchase com.x") and lets the test
// deliver the store's results.
#pragma once

#include "platform/native/BillingService.h"

namespace plat {

class FakeBillingService : public BillingService {
public:
    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void start(const std::string& publicKey) override { requests_.push_back("start " + publicKey); }
    void purchase(const std::string& productId) override { requests_.push_back("purchase " + productId); }
    void consume(const std::string& productId) override { requests_.push_back("consume " + productId); }
    void loadItemDetails(const std::vector<std::string>& productIds) override;
    void loadInventory() override { requests_.push_back("loadInventory"); }

    void emit(const BillingEvent& event);
    const std::vector<std::string>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

private:
    Listener listener_;
    std::vector<std::string> requests_;
};

} // namespace plat
