#include "platform/native/desktop/DesktopNativeRuntime.h"

namespace plat {

DesktopNativeRuntime::DesktopNativeRuntime(std::string manufacturer)
    : manufacturer_(std::move(manufacturer))
{
}

std::shared_ptr<NativeContext> DesktopNativeRuntime::createContext(const std::string& extensionId, const std::string&)
{
    throw NativeUnavailableError("the native extension " + extensionId + " does not exist on this platform");
}

} // namespace plat
