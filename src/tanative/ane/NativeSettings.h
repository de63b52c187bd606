// What the native services read of the game settings and the one value they set there. Main
// backs it with GameSetting; tests fake it.
#pragma once

#include <optional>
#include <string>

namespace tanative {

class NativeSettings {
public:
    virtual ~NativeSettings() = default;

    // The settings rule useGooglePlayGameService.
    virtual bool useGooglePlayGameService() const = 0;
    // The platform's achievement id of a game achievement key; none when the settings map none.
    virtual std::optional<std::string> getAchievementKey(const std::string& gameKey) const = 0;
    virtual std::string getUIText(const std::string& key) const = 0;
    // The currency mark shown beside real-money prices (GameSetting's realmoneymark).
    virtual void setRealmoneymark(const std::string& currencyCode) = 0;
};

} // namespace tanative
