// What device storage needs of the engine, the settings, the audio layer, the player model and the
// connection: the locale and its edition rules, the system's languages, the device properties, the
// audio switches, UI texts, the error log, the player's time-zone clock and a new device id. Main installs the real
// one; tests a fake.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tav {

class StorageShell {
public:
    virtual ~StorageShell() = default;

    virtual std::string getLocale() const = 0;
    // Applies the edition's rules: the locale that results may be another one.
    virtual void setLocale(const std::string& locale) = 0;
    // 0 iOS, 1 Android, 2 Windows, 3 other.
    virtual int platform() const = 0;
    // The system's interface language code and its preferred languages, most wanted first.
    virtual std::string osLanguage() const = 0;
    virtual std::vector<std::string> preferredLanguages() const = 0;
    // Reads the Android build properties into the engine's device facts, where there are any.
    virtual void readDeviceProperties() = 0;

    virtual bool hasRuleFlag(int flag) const = 0;
    // The locales the settings list, in their order.
    virtual std::vector<std::string> localeCodes() const = 0;
    // Obtains the settings file of a locale; done runs when it is in.
    virtual void setupForLocale(const std::string& locale, std::function<void()> done) = 0;
    virtual std::string getUIText(const std::string& key) const = 0;

    virtual void setAudioSwitches(bool musicOff, bool soundOff, bool voiceOff) = 0;
    virtual void traceLog(const std::string& text) = 0;
    // Milliseconds on the clock of the player's registered time zone.
    virtual double timeZoneTimeInMillis() const = 0;
    // Asks the game server for a new device id, trying again up to retryMax times; the callback
    // runs once it is in.
    virtual void generateUiid(std::function<void(const std::string& uiid)> callback, int retryMax) = 0;
};

} // namespace tav
