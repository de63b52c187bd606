// What the device offers of native extensions: contexts of named extensions, store billing, the
// game service, the attribution SDK and remote notifications. A desktop has none of them but the
// fake store, when chosen; tests install fakes posing as iOS or Android.
#pragma once

#include "platform/native/AttributionSdk.h"
#include "platform/native/BillingService.h"
#include "platform/native/GameServices.h"
#include "platform/native/NativeContext.h"
#include "platform/native/RemoteNotifier.h"
#include "platform/process/ProcessReset.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace plat {

// Raised when an extension does not exist on this device or failed to load.
class NativeUnavailableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NativeRuntime {
public:
    virtual ~NativeRuntime() = default;

    // The process-wide runtime; the desktop one until another is installed.
    static std::shared_ptr<NativeRuntime> instance();
    static void install(std::shared_ptr<NativeRuntime> runtime);
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};

    // Throws NativeUnavailableError when the extension cannot be opened.
    virtual std::shared_ptr<NativeContext> createContext(const std::string& extensionId, const std::string& contextType) = 0;
    virtual bool isBillingSupported() const = 0;
    // None when billing is not supported.
    virtual std::shared_ptr<BillingService> createBillingService() = 0;
    virtual bool isGameServicesSupported() const = 0;
    // None when the game service is not supported.
    virtual std::shared_ptr<GameServices> createGameServices() = 0;
    // None when no attribution SDK is present.
    virtual std::shared_ptr<AttributionSdk> attributionSdk() = 0;
    // None when the platform has no remote-notification service.
    virtual std::shared_ptr<RemoteNotifier> createRemoteNotifier() = 0;
    // The device's manufacturer text, which names the OS ("Android", "iOS", "Linux").
    virtual std::string manufacturer() const = 0;
    // Hands over what the native side reported since the last frame; the main loop calls it
    // between frames.
    virtual void pump() {}
};

} // namespace plat
