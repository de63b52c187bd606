/*
 * Reads the native services' settings from GameSetting and writes the currency mark back to it.
 */
#include "tav/ports/GameNativeSettings.h"

#include "tav/data/GameSetting.h"

namespace tav {

bool GameNativeSettings::useGooglePlayGameService() const
{
    // The tests run left to right, so missing definitions or a missing rule give false instead of
    // a null access.
    return GameSetting::def && GameSetting::def->rule && GameSetting::def->rule->useGooglePlayGameService;
}

std::optional<std::string> GameNativeSettings::getAchievementKey(const std::string& gameKey) const
{
    return GameSetting::getAchievementKey(gameKey);
}

std::string GameNativeSettings::getUIText(const std::string& key) const { return GameSetting::getUIText(key); }

void GameNativeSettings::setRealmoneymark(const std::string& currencyCode) { GameSetting::realmoneymark = currencyCode; }

} // namespace tav
