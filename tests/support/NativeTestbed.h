// A device for the native bridges' tests, posing as iOS, Android or a desktop: a fake native
// side, a running engine whose game time the test advances, and fakes of the settings, the
// server and the receipt store. Every process-wide native service is reset around each test.
#pragma once

#include "platform/native/fake/FakeNativeRuntime.h"
#include "support/ZoRig.h"
#include "tanative/ane/BillingKeySource.h"
#include "tanative/ane/NativeSettings.h"
#include "tav/common/PurchaseReceiptStore.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace testbed {

class FakeSettings : public tanative::NativeSettings {
public:
    bool useGooglePlayGameService() const override { return rule; }
    std::optional<std::string> getAchievementKey(const std::string& gameKey) const override;
    std::string getUIText(const std::string& key) const override { return "text[" + key + "]"; }
    void setRealmoneymark(const std::string& currencyCode) override { realmoneymark = currencyCode; }

    bool rule = false;
    std::map<std::string, std::string> achievements;
    std::string realmoneymark;
};

class FakeKeySource : public tanative::BillingKeySource {
public:
    void requestBillingKey(KeyCallback callback) override { pending.push_back(std::move(callback)); }
    // Answers every request so far.
    void answer(const std::optional<std::string>& key);

    std::vector<KeyCallback> pending;
    int requests() const { return answered + static_cast<int>(pending.size()); }

private:
    int answered = 0;
};

class FakeReceiptStore : public tav::PurchaseReceiptStore {
public:
    bool keepAppStoreReceipt(const std::string& receipt) override;
    bool keepBillingPurchase(const std::string& purchaseJson, const std::string& signature, const std::string& productId) override;

    bool failing = false;
    std::vector<std::string> receipts;
    std::vector<std::pair<std::string, std::string>> purchases;
};

class NativeTestbed : public ::testing::Test {
protected:
    NativeTestbed();
    ~NativeTestbed() override;

    void poseAsDesktop();
    void poseAsIOS();
    void poseAsAndroid();
    // The own extension's fake context.
    plat::FakeNativeContext& own() { return *runtime->context("tanative.ane"); }
    plat::FakeNativeContext& pushExtension() { return *runtime->context("PushNotificationExtension"); }

    // Runs frames until ms of timer time have passed.
    void advance(uint32_t ms);
    bool logged(const std::string& fragment) const { return rig.logged(fragment); }

    strelltest::ZoRig rig;
    std::shared_ptr<plat::FakeNativeRuntime> runtime;
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    std::shared_ptr<FakeKeySource> keys = std::make_shared<FakeKeySource>();
    std::shared_ptr<FakeReceiptStore> receipts = std::make_shared<FakeReceiptStore>();

private:
    void install(int32_t platform, bool mobile);
};

void resetNativeServices();

// Store and game-service results as the fakes deliver them.
plat::BillingEvent billingEvent(plat::BillingEvent::Kind kind, const std::string& productId = "");
plat::BillingEvent purchased(const std::string& productId, const std::string& purchaseJson, const std::string& signature);
plat::BillingEvent purchaseFailed(const std::string& productId, const std::string& reason);
plat::BillingEvent itemDetails(std::vector<plat::BillingItemDetail> details);
plat::BillingEvent inventory(std::vector<plat::BillingPurchase> purchases);
plat::GameServicesEvent gamesEvent(plat::GameServicesEvent::Kind kind, const std::string& reason = "");

} // namespace testbed
