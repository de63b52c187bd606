// The native services' reads of the settings: the game-services rule, achievement ids, UI texts,
// and the currency mark they set there.
#pragma once

#include "tanative/ane/NativeSettings.h"

namespace tav {

class GameNativeSettings : public tanative::NativeSettings {
public:
    bool useGooglePlayGameService() const override;
    std::optional<std::string> getAchievementKey(const std::string& gameKey) const override;
    std::string getUIText(const std::string& key) const override;
    void setRealmoneymark(const std::string& currencyCode) override;
};

} // namespace tav
