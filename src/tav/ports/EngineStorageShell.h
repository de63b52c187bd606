// Device storage's view of the engine, the settings, the audio layer, the player model and the
// connection.
#pragma once

#include "tav/data/StorageShell.h"

namespace tav {

class EngineStorageShell : public StorageShell {
public:
    std::string getLocale() const override;
    void setLocale(const std::string& locale) override;
    int platform() const override;
    std::string osLanguage() const override;
    std::vector<std::string> preferredLanguages() const override;
    // On Android the release and model of the build properties, where they can be read.
    void readDeviceProperties() override;
    bool hasRuleFlag(int flag) const override;
    std::vector<std::string> localeCodes() const override;
    void setupForLocale(const std::string& locale, std::function<void()> done) override;
    std::string getUIText(const std::string& key) const override;
    void setAudioSwitches(bool musicOff, bool soundOff, bool voiceOff) override;
    void traceLog(const std::string& text) override;
    double timeZoneTimeInMillis() const override;
    void generateUiid(std::function<void(const std::string& uiid)> callback, int retryMax) override;
};

} // namespace tav
