/*
 * Translates the game's definitions and player state into the plain values the resource pipeline
 * works with. Lookups that find nothing come back as nullopt, false or an empty text. Nothing is
 * cached, so a later call sees newly loaded data.
 */
#include "tav/ports/GameRsrcData.h"

#include "tav/ApplicationSettings.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/net/HttpConnector.h"

#include "zokr/ZoLogger.h"

#include <stdexcept>

namespace tav {

std::optional<RsrcRoboFacts> GameRsrcData::getRoboDef(int32_t roboId) const
{
    // Settings not yet loaded and an unknown id end in the same null, so the caller gets nullopt
    // for both.
    const auto def = GameSetting::def ? GameSetting::getRoboDef(roboId) : nullptr;
    if (!def)
        return std::nullopt;
    // Copied field by field: a field added to RsrcRoboFacts must be filled here too.
    RsrcRoboFacts facts;
    facts.id = def->id;
    facts.rsrc = def->rsrc;
    facts.size = def->size;
    facts.weaponId = def->weaponId;
    facts.evolutionRate = def->evolutionRate;
    facts.organizeDisabled = def->organizeDisabled;
    facts.rarity = def->rarity;
    return facts;
}

std::optional<int> GameRsrcData::getWeaponRangeType(int32_t weaponId) const
{
    const auto def = GameSetting::def ? GameSetting::getWeaponDef(weaponId) : nullptr;
    if (!def)
        return std::nullopt;
    // A range type of 0 is a real answer, distinct from nullopt.
    return int(def->rangeType);
}

bool GameRsrcData::isAcquiredRobo(int32_t roboId) const
{
    // The player model is asked only once it is initialized.
    return UserDataWrapper::isInitialized() && UserDataWrapper::wrapper.isAcquiredRobo(roboId);
}

std::string GameRsrcData::getUIText(const std::string& key) const { return GameSetting::getUIText(key); }

std::string GameRsrcData::getResourceUrl(const std::string& path) const
{
    return ApplicationSettings::getResourceUrl(path);
}

std::string GameRsrcData::getServletResourceUrl(const std::string& path) const
{
    try {
        // Only std::logic_error becomes a log line and an empty address; other exceptions pass
        // through to the caller.
        return HttpConnector::main().getServletResourceUrl(path);
    } catch (const std::logic_error& error) {
        zokr::ZoLogger::writeDebugLog(std::string("RsrcManager: ") + error.what());
        return "";
    }
}

bool GameRsrcData::isUsingEventVoice() const { return DataStorage::isUsingEventVoice(); }

} // namespace tav
