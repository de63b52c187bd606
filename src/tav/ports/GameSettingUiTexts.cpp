/*
 * Serves the UI kit's text and voice lookups directly from GameSetting's static data.
 */
#include "tav/ports/GameSettingUiTexts.h"

#include "tav/data/GameSetting.h"

namespace tav {

std::string GameSettingUiTexts::getUIText(const std::string& key) const { return GameSetting::getUIText(key); }

std::string GameSettingUiTexts::getTextPlain(const std::string& phrase) const
{
    return GameSetting::getTextPlain(phrase);
}

// Returned by value, so text built earlier does not follow a later language change; ask again
// after a switch.
std::string GameSettingUiTexts::language() const { return GameSetting::language; }

bool GameSettingUiTexts::needsSystemFont() const { return GameSetting::needsSystemFont(); }

std::optional<std::vector<int32_t>> GameSettingUiTexts::getUIVoice(const std::string& key) const
{
    return GameSetting::getUIVoice(key);
}

} // namespace tav
