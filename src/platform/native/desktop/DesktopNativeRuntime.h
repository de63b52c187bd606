// The native side of a desktop: no extension, no game service, no attribution SDK and no remote
// notifications, and no store unless the fake store of plays and tests was chosen. Every other
// request answers "not here".
#pragma once

#include "platform/native/NativeRuntime.h"
#include "platform/native/desktop/DesktopFakeStore.h"

namespace plat {

class DesktopNativeRuntime : public NativeRuntime {
public:
    explicit DesktopNativeRuntime(std::string manufacturer = "Linux", std::shared_ptr<DesktopFakeStore> store = nullptr);

    std::shared_ptr<NativeContext> createContext(const std::string& extensionId, const std::string& contextType) override;
    bool isBillingSupported() const override { return store_ != nullptr; }
    std::shared_ptr<BillingService> createBillingService() override { return store_; }
    bool isGameServicesSupported() const override { return false; }
    std::shared_ptr<GameServices> createGameServices() override { return nullptr; }
    std::shared_ptr<AttributionSdk> attributionSdk() override { return nullptr; }
    std::shared_ptr<RemoteNotifier> createRemoteNotifier() override { return nullptr; }
    std::string manufacturer() const override { return manufacturer_; }
    void pump() override;

private:
    std::string manufacturer_;
    std::shared_ptr<DesktopFakeStore> store_;
};

} // namespace plat
