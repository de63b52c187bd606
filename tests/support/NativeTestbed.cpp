#include "support/NativeTestbed.h"

#include "platform/config/Config.h"
#include "tanative/ane/AttributionTrackingContext.h"
#include "tanative/ane/PushNotificationANE.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/PushNotificationContext.h"
#include "tav/common/PushNotificationManager.h"

#include <algorithm>

namespace testbed {

void ManualEngine::scheduleCallback(int ms, std::function<void()> fn)
{
    if (ms <= 0) {
        fn();
        return;
    }
    scheduled_.emplace(gameTime + ms, std::move(fn));
}

void ManualEngine::advance(int ms)
{
    if (suspended)
        return;
    long end = gameTime + ms;
    while (!scheduled_.empty() && scheduled_.begin()->first <= end) {
        auto due = scheduled_.begin();
        gameTime = due->first;
        auto fn = std::move(due->second);
        scheduled_.erase(due);
        fn();
    }
    gameTime = end;
}

std::optional<std::string> FakeSettings::getAchievementKey(const std::string& gameKey) const
{
    auto it = achievements.find(gameKey);
    if (it == achievements.end())
        return std::nullopt;
    return it->second;
}

void FakeKeySource::answer(const std::optional<std::string>& key)
{
    auto callbacks = std::move(pending);
    pending.clear();
    answered += static_cast<int>(callbacks.size());
    for (auto& callback : callbacks)
        callback(key);
}

bool FakeReceiptStore::keepAppStoreReceipt(const std::string& receipt)
{
    if (failing)
        return false;
    if (std::find(receipts.begin(), receipts.end(), receipt) == receipts.end())
        receipts.push_back(receipt);
    return true;
}

bool FakeReceiptStore::keepBillingPurchase(const std::string& purchaseJson, const std::string& signature)
{
    if (failing)
        return false;
    purchases.emplace_back(purchaseJson, signature);
    return true;
}

plat::BillingEvent billingEvent(plat::BillingEvent::Kind kind, const std::string& productId)
{
    plat::BillingEvent event;
    event.kind = kind;
    event.productId = productId;
    return event;
}

plat::BillingEvent purchased(const std::string& productId, const std::string& purchaseJson, const std::string& signature)
{
    auto event = billingEvent(plat::BillingEvent::Kind::PurchaseSucceeded, productId);
    event.purchaseJson = purchaseJson;
    event.signature = signature;
    return event;
}

plat::BillingEvent purchaseFailed(const std::string& productId, const std::string& reason)
{
    auto event = billingEvent(plat::BillingEvent::Kind::PurchaseFailed, productId);
    event.reason = reason;
    return event;
}

plat::BillingEvent itemDetails(std::vector<plat::BillingItemDetail> details)
{
    auto event = billingEvent(plat::BillingEvent::Kind::ItemDetailsLoaded);
    event.details = std::move(details);
    return event;
}

plat::BillingEvent inventory(std::vector<plat::BillingPurchase> purchases)
{
    auto event = billingEvent(plat::BillingEvent::Kind::InventoryLoaded);
    event.purchases = std::move(purchases);
    return event;
}

plat::GameServicesEvent gamesEvent(plat::GameServicesEvent::Kind kind, const std::string& reason)
{
    plat::GameServicesEvent event;
    event.kind = kind;
    event.reason = reason;
    return event;
}

void resetNativeServices()
{
    tav::NativeExtensions::resetForTests();
    tav::PushNotificationManager::resetForTests();
    tav::PushNotificationContext::resetForTests();
    tanative::PushNotificationANE::resetForTests();
    tanative::AttributionTrackingContext::resetForTests();
    plat::NativeRuntime::resetForTests();
    tav::EngineAccess::resetForTests();
    plat::Config::instance().resetForTests();
}

NativeTestbed::NativeTestbed()
{
    resetNativeServices();
    poseAsDesktop();
}

NativeTestbed::~NativeTestbed()
{
    resetNativeServices();
}

void NativeTestbed::poseAsDesktop()
{
    runtime = std::make_shared<plat::FakeNativeRuntime>();
    engine->platformNumber = tav::EngineAccess::PLATFORM_OTHER;
    engine->isMobile = false;
    install();
}

void NativeTestbed::poseAsIOS()
{
    runtime = plat::FakeNativeRuntime::posingAsIOS();
    engine->platformNumber = tav::EngineAccess::PLATFORM_IOS;
    engine->isMobile = true;
    install();
}

void NativeTestbed::poseAsAndroid()
{
    runtime = plat::FakeNativeRuntime::posingAsAndroid();
    engine->platformNumber = tav::EngineAccess::PLATFORM_ANDROID;
    engine->isMobile = true;
    install();
}

void NativeTestbed::install()
{
    plat::NativeRuntime::install(runtime);
    tav::EngineAccess::install(engine);
    tav::NativeExtensions::installServices(settings, keys, receipts);
}

} // namespace testbed
