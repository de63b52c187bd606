// The engine services that the native bridges use: the platform classification, callbacks in
// game time and the pointer-press switch.
#pragma once

#include <functional>
#include <memory>

namespace tav {

class EngineAccess {
public:
    static constexpr int PLATFORM_IOS = 0;
    static constexpr int PLATFORM_ANDROID = 1;
    static constexpr int PLATFORM_OTHER = 3;

    virtual ~EngineAccess() = default;

    // The process-wide access; a desktop without callbacks until one is installed.
    static EngineAccess& instance();
    static void install(std::shared_ptr<EngineAccess> access);
    static void resetForTests();

    virtual int platform() const = 0;
    // Set for iOS and Android runtimes.
    virtual bool mobile() const = 0;
    // Runs fn after ms of game time; at once when ms is 0 or less.
    virtual void scheduleCallback(int ms, std::function<void()> fn) = 0;
    virtual void setMouseDownDisabled(bool on) = 0;

    bool isIOSPlatform() const { return platform() == PLATFORM_IOS; }
    bool isAndroidPlatform() const { return platform() == PLATFORM_ANDROID; }
    bool isMobilePlatform() const { return isIOSPlatform() || isAndroidPlatform(); }
};

} // namespace tav
