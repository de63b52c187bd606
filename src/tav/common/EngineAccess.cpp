/*
 * Holds the one process-wide access and creates a desktop default whenever instance() finds none,
 * be it at first use, after a reset or after installing null.
 */
#include "tav/common/EngineAccess.h"

namespace tav {

namespace {

class DesktopEngineAccess : public EngineAccess {
public:
    int platform() const override { return PLATFORM_OTHER; }
    bool mobile() const override { return false; }
    void scheduleCallback(int ms, std::function<void()> fn) override
    {
        // There is no game clock here, so a callback with a positive delay is dropped.
        if (ms <= 0)
            fn();
    }
    void setMouseDownDisabled(bool) override {}
};

std::shared_ptr<EngineAccess>& installed()
{
    static std::shared_ptr<EngineAccess> access;
    return access;
}

} // namespace

EngineAccess& EngineAccess::instance()
{
    auto& access = installed();
    if (!access)
        access = std::make_shared<DesktopEngineAccess>();
    return *access;
}

void EngineAccess::install(std::shared_ptr<EngineAccess> access)
{
    installed() = std::move(access);
}

void EngineAccess::resetForTests()
{
    installed().reset();
}

} // namespace tav
