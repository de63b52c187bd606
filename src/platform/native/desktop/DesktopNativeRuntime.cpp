/*
 * Refuses every native extension and, when pumped, lets the store hand its queued results to its
 * listener; with no store, pumping does nothing.
 */
#include "platform/native/desktop/DesktopNativeRuntime.h"

namespace plat {

DesktopNativeRuntime::DesktopNativeRuntime(std::string manufacturer, std::shared_ptr<DesktopFakeStore> store)
    : manufacturer_(std::move(manufacturer))
    , store_(std::move(store))
{
}

std::shared_ptr<NativeContext> DesktopNativeRuntime::createContext(const std::string& extensionId, const std::string&)
{
    throw NativeUnavailableError("the native extension " + extensionId + " does not exist on this platform");
}

void DesktopNativeRuntime::pump()
{
    if (store_)
        store_->deliver();
}

} // namespace plat
