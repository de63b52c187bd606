// What the engine asks of the game and of the platform packages that are built beside it. Main
// installs an implementation of each at start-up; tests install fakes. A slot left empty does
// nothing (and answers "off", "none" or false), so the engine runs without the game.
#pragma once

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zokr {

// Error reports to the game server (the connection's sendTraceLog).
class ZoReportHook {
public:
    virtual ~ZoReportHook() = default;
    virtual void sendTraceLog(const std::string& text) = 0;
};

// The local-data record: the switch that keeps the battle's blur filter off, saved at once.
class ZoLocalDataHook {
public:
    virtual ~ZoLocalDataHook() = default;
    virtual void setBlurFilterOffAndSave() = 0;
};

// The settings' rule flags and forced locale, read by setLocale.
class ZoRuleHook {
public:
    virtual ~ZoRuleHook() = default;
    virtual bool hasRuleFlag(int flag) const = 0;
    virtual std::string getRuleLocale() const = 0;
};

// The busy indicator in the front group.
class ZoLoadingIconHook {
public:
    virtual ~ZoLoadingIconHook() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};

// The resource manager's part in a screen switch and in a restart after a lost context.
class ZoScreenSwitchHook {
public:
    virtual ~ZoScreenSwitchHook() = default;
    // After a switch has disposed the old states: free the assets of the screen before.
    virtual void cleanupResources() = 0;
    // A restart in place: forget every loaded asset.
    virtual void clearResourceCache() = 0;
};

// Web-analytics hits; the tracker is made on first use.
class ZoAnalyticsHook {
public:
    virtual ~ZoAnalyticsHook() = default;
    // Creates the tracker for the platform; false when there is no tracking id yet.
    virtual bool createTracker(int platform) = 0;
    virtual void sendScreenView(const std::string& name) = 0;
    virtual void sendPageView(const std::string& page, const std::string& title) = 0;
    virtual void sendPurchaseItem(const std::string& itemCode, double price, const std::string& title) = 0;
};

// The display-list framework that shares the GPU context and renders inside the engine's frame.
class ZoDisplayListHook {
public:
    virtual ~ZoDisplayListHook() = default;
    virtual bool isRunning() const = 0;
    virtual void render() = 0;
    virtual void dispose() = 0;
};

// The skeletal-animation runtime's world clock and state pool.
class ZoSkeletonClockHook {
public:
    virtual ~ZoSkeletonClockHook() = default;
    virtual void advanceTime(double seconds) = 0;
    virtual void clear() = 0;
};

// The bitmap toolkit's clock, its sounds (all game sound and music) and its bitmap cache.
class ZoToolkitHook {
public:
    virtual ~ZoToolkitHook() = default;
    virtual void setClock(uint32_t now, double elapsedSeconds) = 0;
    virtual void updateSounds() = 0;
    virtual void pauseSounds() = 0;
    virtual void resumeSounds() = 0;
    virtual void clearBitmapCache() = 0;
};

// The browser.
class ZoBrowserHook {
public:
    virtual ~ZoBrowserHook() = default;
    virtual void openURL(const std::string& url) = 0;
};

struct ZoHooks {
    static inline std::shared_ptr<ZoReportHook> report;
    static inline std::shared_ptr<ZoLocalDataHook> localData;
    static inline std::shared_ptr<ZoRuleHook> rules;
    static inline std::shared_ptr<ZoLoadingIconHook> loadingIcon;
    static inline std::shared_ptr<ZoScreenSwitchHook> screenSwitch;
    static inline std::shared_ptr<ZoAnalyticsHook> analytics;
    static inline std::shared_ptr<ZoDisplayListHook> displayList;
    static inline std::shared_ptr<ZoSkeletonClockHook> skeletonClock;
    static inline std::shared_ptr<ZoToolkitHook> toolkit;
    static inline std::shared_ptr<ZoBrowserHook> browser;

    static void resetForTests()
    {
        report.reset();
        localData.reset();
        rules.reset();
        loadingIcon.reset();
        screenSwitch.reset();
        analytics.reset();
        displayList.reset();
        skeletonClock.reset();
        toolkit.reset();
        browser.reset();
    }
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace zokr
