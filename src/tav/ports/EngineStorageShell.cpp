/*
 * Gives device storage one interface to several static services. Locale, platform and log calls go
 * to Zo, rules and texts to GameSetting, the sound switches to SoundManager, the time zone value
 * to the player model and id generation to the main connection. The object has no state, so each
 * answer reflects those services at the time of the call.
 */
#include "tav/ports/EngineStorageShell.h"

#include "tav/common/AndroidProp.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/net/HttpConnector.h"
#include "zokr/Zo.h"

#include "platform/app/AppRuntime.h"
#include "platform/audio/SoundManager.h"

namespace tav {

using zokr::Zo;

std::string EngineStorageShell::getLocale() const { return Zo::getLocale(); }

void EngineStorageShell::setLocale(const std::string& locale) { Zo::setLocale(locale); }

int EngineStorageShell::platform() const { return Zo::platform; }

std::string EngineStorageShell::osLanguage() const
{
    // Before a runtime exists the answer is the language of a default-built DeviceFacts.
    return Zo::runtime() ? Zo::runtime()->device().language : plat::DeviceFacts{}.language;
}

std::vector<std::string> EngineStorageShell::preferredLanguages() const
{
    // Same fallback as osLanguage(), for the whole list.
    return Zo::runtime() ? Zo::runtime()->device().languages : plat::DeviceFacts{}.languages;
}

void EngineStorageShell::readDeviceProperties()
{
    if (!Zo::isAndroidPlatform())
        return;
    const AndroidProp properties;
    // A failed read leaves the version and model that Zo already holds.
    if (!properties.isSuccess())
        return;
    Zo::osVersion = properties.build_version_release();
    Zo::buildModel = properties.product_model();
}

bool EngineStorageShell::hasRuleFlag(int flag) const { return GameSetting::hasRuleFlag(flag); }

std::vector<std::string> EngineStorageShell::localeCodes() const
{
    // Each level can be missing, so they are tested from the outside in; an absent list and an
    // empty one look alike to the caller.
    if (!GameSetting::def || !GameSetting::def->rule || !GameSetting::def->rule->localeCode)
        return {};
    return *GameSetting::def->rule->localeCode;
}

void EngineStorageShell::setupForLocale(const std::string& locale, std::function<void()> done)
{
    GameSetting::setupForLocale(locale, std::move(done));
}

std::string EngineStorageShell::getUIText(const std::string& key) const { return GameSetting::getUIText(key); }

void EngineStorageShell::setAudioSwitches(bool musicOff, bool soundOff, bool voiceOff)
{
    // The flags mean off: true silences that group, false lets it sound.
    plat::SoundManager::setMusicOff(musicOff);
    plat::SoundManager::setEffectsOff(soundOff);
    plat::SoundManager::setVoicesOff(voiceOff);
}

void EngineStorageShell::traceLog(const std::string& text) { Zo::traceLog(text); }

double EngineStorageShell::timeZoneTimeInMillis() const { return UserDataWrapper::wrapper.getTimeZoneTimeInMillis(); }

void EngineStorageShell::generateUiid(std::function<void(const std::string& uiid)> callback, int retryMax)
{
    HttpConnector::main().generateUiid(std::move(callback), retryMax);
}

} // namespace tav
