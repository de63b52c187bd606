#include "platform/native/NativeRuntime.h"

#include "platform/app/DeviceFacts.h"
#include "platform/native/desktop/DesktopNativeRuntime.h"

namespace plat {

namespace {

std::shared_ptr<NativeRuntime>& installed()
{
    static std::shared_ptr<NativeRuntime> runtime;
    return runtime;
}

} // namespace

std::shared_ptr<NativeRuntime> NativeRuntime::instance()
{
    auto& runtime = installed();
    if (!runtime)
        runtime = std::make_shared<DesktopNativeRuntime>(DeviceFacts::fromEnvironment().manufacturer, DesktopFakeStore::fromConfig());
    return runtime;
}

void NativeRuntime::install(std::shared_ptr<NativeRuntime> runtime)
{
    installed() = std::move(runtime);
}

void NativeRuntime::resetForTests()
{
    installed().reset();
}

} // namespace plat
