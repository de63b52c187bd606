/*
 * Builds the fake device that native-bridge tests run on, along with the recorded answers and
 * events it is fed. Posing as a platform swaps in a new fake runtime, sets the engine's platform
 * flags to match and hands the native extensions the fixture's settings, key source and receipt
 * store. Time then moves only as the test runs frames through the rig. The receipt store and key
 * source keep what reaches them in plain lists for a test to read, and the event helpers fill in
 * just the fields their kind of event carries.
 */
#include "support/NativeTestbed.h"

#include "platform/config/Config.h"
#include "tanative/ane/AttributionTrackingContext.h"
#include "tanative/ane/PushNotificationANE.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/PushNotificationContext.h"
#include "tav/common/PushNotificationManager.h"
#include "zokr/Zo.h"
#include "zokr/ZoState.h"

#include <algorithm>

namespace testbed {

std::optional<std::string> FakeSettings::getAchievementKey(const std::string& gameKey) const
{
    auto it = achievements.find(gameKey);
    if (it == achievements.end())
        return std::nullopt;
    return it->second;
}

void FakeKeySource::answer(const std::optional<std::string>& key)
{
    // The list is taken out before the first callback runs, so a callback that asks for a key
    // again joins a fresh list and waits for the next answer. Counting the answered ones up front
    // keeps requests() steady meanwhile: 1 answered and 2 pending makes 3 before this call and 3
    // inside the callbacks.
    auto callbacks = std::move(pending);
    pending.clear();
    answered += static_cast<int>(callbacks.size());
    for (auto& callback : callbacks)
        callback(key);
}

// A receipt handed over twice is stored once and still reported as kept. While failing is set,
// nothing is stored and the caller gets false.
bool FakeReceiptStore::keepAppStoreReceipt(const std::string& receipt)
{
    if (failing)
        return false;
    if (std::find(receipts.begin(), receipts.end(), receipt) == receipts.end())
        receipts.push_back(receipt);
    return true;
}

// Unlike App Store receipts, repeated purchases are all recorded, so a test can count deliveries.
// The product id is not recorded.
bool FakeReceiptStore::keepBillingPurchase(const std::string& purchaseJson, const std::string& signature, const std::string&)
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
    plat::Config::instance().resetForTests();
}

// Desktop is the starting pose, which also gives own() and pushExtension() a runtime to
// dereference before a test poses as anything else.
NativeTestbed::NativeTestbed()
{
    rig.start(std::make_shared<zokr::ZoState>());
    rig.frameAt(1000);
    poseAsDesktop();
}

// The time is cut into frames of at most 10 ms, with a shorter last one, so timers see steps
// rather than one jump: 25 ms runs frames of 10, 10 and 5, and 0 runs none.
void NativeTestbed::advance(uint32_t ms)
{
    constexpr uint32_t FRAME_MS = 10;
    for (uint32_t passed = 0; passed < ms; passed += FRAME_MS)
        rig.frameAfter(std::min(FRAME_MS, ms - passed));
}

NativeTestbed::~NativeTestbed() = default;

void NativeTestbed::poseAsDesktop()
{
    runtime = std::make_shared<plat::FakeNativeRuntime>();
    install(zokr::Zo::PLATFORM_OTHER, false);
}

void NativeTestbed::poseAsIOS()
{
    runtime = plat::FakeNativeRuntime::posingAsIOS();
    install(zokr::Zo::PLATFORM_IOS, true);
}

void NativeTestbed::poseAsAndroid()
{
    runtime = plat::FakeNativeRuntime::posingAsAndroid();
    install(zokr::Zo::PLATFORM_ANDROID, true);
}

// Runs again at each pose. The runtime is new each time, so a context fetched through own() before
// posing belongs to the earlier one, while the settings, keys and receipts carry over with
// whatever they have recorded.
void NativeTestbed::install(int32_t platform, bool mobile)
{
    zokr::Zo::platform = platform;
    zokr::Zo::mobile = mobile;
    plat::NativeRuntime::install(runtime);
    tav::NativeExtensions::installServices(settings, keys, receipts);
}

} // namespace testbed
