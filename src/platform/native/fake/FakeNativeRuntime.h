// A native side for tests, posing as iOS or Android: the extensions it provides open as
// FakeNativeContexts, and billing, the game service, attribution and remote notifications are
// fakes the test drives.
#pragma once

#include "platform/native/NativeRuntime.h"
#include "platform/native/fake/FakeAttributionSdk.h"
#include "platform/native/fake/FakeBillingService.h"
#include "platform/native/fake/FakeGameServices.h"
#include "platform/native/fake/FakeNativeContext.h"
#include "platform/native/fake/FakeRemoteNotifier.h"

#include <map>

namespace plat {

class FakeNativeRuntime : public NativeRuntime {
public:
    // The own extension, the attribution SDK and remote notifications; manufacturer "iOS".
    static std::shared_ptr<FakeNativeRuntime> posingAsIOS();
    // The own extension, the push extension, billing, the game service and attribution;
    // manufacturer "Android".
    static std::shared_ptr<FakeNativeRuntime> posingAsAndroid();

    std::shared_ptr<NativeContext> createContext(const std::string& extensionId, const std::string& contextType) override;
    bool isBillingSupported() const override { return billingSupported; }
    std::shared_ptr<BillingService> createBillingService() override;
    bool isGameServicesSupported() const override { return gameServicesSupported; }
    std::shared_ptr<GameServices> createGameServices() override;
    std::shared_ptr<AttributionSdk> attributionSdk() override { return attribution; }
    std::shared_ptr<RemoteNotifier> createRemoteNotifier() override;
    std::string manufacturer() const override { return manufacturerText; }

    // Makes the extension exist; every opening of it gives the same context.
    std::shared_ptr<FakeNativeContext> provide(const std::string& extensionId);
    void withdraw(const std::string& extensionId) { contexts_.erase(extensionId); }
    // The context of a provided extension, or none.
    std::shared_ptr<FakeNativeContext> context(const std::string& extensionId) const;

    std::string manufacturerText = "Linux";
    bool billingSupported = false;
    bool gameServicesSupported = false;
    bool remoteNotifications = false;
    std::shared_ptr<FakeBillingService> billing = std::make_shared<FakeBillingService>();
    std::shared_ptr<FakeGameServices> games = std::make_shared<FakeGameServices>();
    std::shared_ptr<FakeAttributionSdk> attribution;
    // Every opening as (extension id, context type), and every notifier handed out.
    std::vector<std::pair<std::string, std::string>> openings;
    std::vector<std::shared_ptr<FakeRemoteNotifier>> notifiers;
    int billingServicesCreated = 0;
    int gameServicesCreated = 0;

private:
    std::map<std::string, std::shared_ptr<FakeNativeContext>> contexts_;
};

} // namespace plat
