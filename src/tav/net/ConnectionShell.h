// What the connection needs of the engine, the title screen and the browser: the game clock and
// its scheduled callbacks, input locks, the error log, the locale and the platform, the switch to
// the title screen, the web view and the system browser. Main installs the real one; tests a fake.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tav {

class ConnectionShell {
public:
    virtual ~ConnectionShell() = default;

    // The game clock in milliseconds (stands still while the game is suspended; wraps).
    virtual uint32_t now() const = 0;
    // Runs f once after ms of game time; every state switch drops what is pending.
    virtual void scheduleCallback(int ms, std::function<void()> f) = 0;
    virtual void unlockInputAll() = 0;
    // Resumes the game clock if it was suspended.
    virtual void resumeClock() = 0;
    // The engine's error log, which writes the text and reports it to the server.
    virtual void traceLog(const std::string& text) = 0;
    // Leaves whatever screen is shown for a new title screen.
    virtual void switchToTitle() = 0;

    virtual std::string getLocale() const = 0;
    // Applies the edition's rules: the locale that results may be another one.
    virtual void setLocale(const std::string& locale) = 0;
    // 0 iOS, 1 Android, 2 Windows, 3 other.
    virtual int platform() const = 0;
    virtual std::string applicationVersion() const = 0;

    // A packaged page in the web view; closed runs when the player closes it.
    virtual void showWebView(const std::string& path, std::function<void()> closed) = 0;
    virtual void openBrowser(const std::string& url) = 0;
    // Sets the shared UI resources up again for the current locale.
    virtual void initCommonUI() = 0;

    bool isLocaleTovanel() const { return getLocale() != "ja"; }
};

} // namespace tav
