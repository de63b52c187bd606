/*
 * Hands the connection's questions on to the settings, the player model and the application
 * settings, keeping no copy of any answer.
 */
#include "tav/ports/GameConnectionData.h"

#include "tav/ApplicationSettings.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"

namespace tav {

std::string GameConnectionData::getUIText(const std::string& key) const { return GameSetting::getUIText(key); }

std::string GameConnectionData::getOtherText(const std::string& key) const { return GameSetting::getOtherText(key); }

bool GameConnectionData::isAccountLinkRuleOn() const
{
    // Until the definitions and their rule are loaded, account linking counts as off.
    if (!GameSetting::def || !GameSetting::def->rule)
        return false;
    const RuleDef& rule = *GameSetting::def->rule;
    // One of the two link rules is enough to turn it on.
    return rule.googleIdInterlock || rule.gameCenterInterlock;
}

void GameConnectionData::setupForLocale(const std::string& locale, std::function<void()> done)
{
    GameSetting::setupForLocale(locale, std::move(done));
}

int32_t GameConnectionData::getUid() const { return UserDataWrapper::wrapper.getUid(); }

std::string GameConnectionData::getDefaultServletHost(int retry) const
{
    // The retry number goes through unchanged; the choice of host for it is made in
    // ApplicationSettings.
    return ApplicationSettings::getDefaultServletHost(retry);
}

void GameConnectionData::setResourceUrlBase(const std::string& url) { ApplicationSettings::setResourceUrlBase(url); }

} // namespace tav
