// The native side of a desktop: no extension, no billing, no game service, no attribution SDK
// and no remote notifications. Every request answers "not here".
#pragma once

#include "platform/native/NativeRuntime.h"

namespace plat {

class DesktopNativeRuntime : public NativeRuntime {
public:
    explicit DesktopNativeRuntime(std::string manufacturer = "Linux");

    std::shared_ptr<NativeContext> createContext(const std::string& extensionId, const std::string& contextType) override;
    bool isBillingSupported() const override { return false; }
    std::shared_ptr<BillingService> createBillingService() override { return nullptr; }
    bool isGameServicesSupported() const override { return false; }
    std::shared_ptr<GameServices> createGameServices() override { return nullptr; }
    std::shared_ptr<AttributionSdk> attributionSdk() override { return nullptr; }
    std::shared_ptr<RemoteNotifier> createRemoteNotifier() override { return nullptr; }
    std::string manufacturer() const override { return manufacturer_; }

private:
    std::string manufacturer_;
};

} // namespace plat
