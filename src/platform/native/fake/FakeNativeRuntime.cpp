/*
 * Hands out fakes that the test can also reach itself, and logs what was opened or created. An
 * extension must be provided before it is opened; billing, the game service and remote
 * notifications each depend on a flag that is read at creation, so a test may change it between
 * two requests.
 */
#include "platform/native/fake/FakeNativeRuntime.h"

namespace plat {

std::shared_ptr<FakeNativeRuntime> FakeNativeRuntime::posingAsIOS()
{
    auto runtime = std::make_shared<FakeNativeRuntime>();
    runtime->manufacturerText = "iOS";
    runtime->provide("tanative.ane");
    runtime->attribution = std::make_shared<FakeAttributionSdk>();
    runtime->remoteNotifications = true;
    return runtime;
}

std::shared_ptr<FakeNativeRuntime> FakeNativeRuntime::posingAsAndroid()
{
    auto runtime = std::make_shared<FakeNativeRuntime>();
    runtime->manufacturerText = "Android";
    runtime->provide("tanative.ane");
    runtime->provide("PushNotificationExtension");
    runtime->attribution = std::make_shared<FakeAttributionSdk>();
    runtime->billingSupported = true;
    runtime->gameServicesSupported = true;
    return runtime;
}

std::shared_ptr<NativeContext> FakeNativeRuntime::createContext(const std::string& extensionId, const std::string& contextType)
{
    auto it = contexts_.find(extensionId);
    if (it == contexts_.end())
        throw NativeUnavailableError("the native extension " + extensionId + " is not provided");
    // Only successful openings are logged; a refused one has thrown by now.
    openings.emplace_back(extensionId, contextType);
    return it->second;
}

std::shared_ptr<BillingService> FakeNativeRuntime::createBillingService()
{
    if (!billingSupported)
        return nullptr;
    // Counts the requests that were granted, not the objects: each one gets the same billing fake,
    // so its listener and recorded lines carry over.
    ++billingServicesCreated;
    return billing;
}

std::shared_ptr<GameServices> FakeNativeRuntime::createGameServices()
{
    if (!gameServicesSupported)
        return nullptr;
    ++gameServicesCreated;
    return games;
}

std::shared_ptr<RemoteNotifier> FakeNativeRuntime::createRemoteNotifier()
{
    if (!remoteNotifications)
        return nullptr;
    // Unlike billing and games, every request makes a new notifier, and the list keeps it alive so
    // the test can deliver a token to an earlier one.
    notifiers.push_back(std::make_shared<FakeRemoteNotifier>());
    return notifiers.back();
}

std::shared_ptr<FakeNativeContext> FakeNativeRuntime::provide(const std::string& extensionId)
{
    // The lookup inserts an empty pointer for a new id, which is filled at once. Providing an id
    // again returns the existing context with its calls and answers.
    auto& context = contexts_[extensionId];
    if (!context)
        context = std::make_shared<FakeNativeContext>();
    return context;
}

std::shared_ptr<FakeNativeContext> FakeNativeRuntime::context(const std::string& extensionId) const
{
    // Uses find so that asking for an unknown id does not make it exist.
    auto it = contexts_.find(extensionId);
    return it == contexts_.end() ? nullptr : it->second;
}

} // namespace plat
