/*
 * Looks up tracking ids in the settings and the player's id in the player model.
 */
#include "tav/ports/GameAnalyticsIds.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"

namespace tav {

std::optional<std::string> GameAnalyticsIds::getAnalyticesCode(const std::string& key) const
{
    return GameSetting::getAnalyticesCode(key);
}

std::string GameAnalyticsIds::encodedUid() const
{
    // A uid of 0 already counts as a player; without data or with -1 the text is empty.
    const auto& data = UserDataWrapper::data;
    return data && data->uid >= 0 ? std::to_string(data->encodedUid) : "";
}

} // namespace tav
