/*
 * Resolves planet ids and zone ids against the settings table and answers questions about the
 * planet found. The constructor does the lookup by id, and the static factories and getPrefix go
 * through it. When nothing is found def stays null and the getters fall back to defaults. The
 * event, playable-day and prerequisite checks also depend on event or player data held outside the
 * view.
 */
#include "tav/data/PlanetDefWrapper.h"

#include "tav/data/EventDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"

#include "zokr/Zo.h"

#include <algorithm>
#include <map>

namespace tav {

namespace {

// Views shared between calls, by id. The local static is built on first use, so it does not depend
// on the order in which globals are initialised.
std::map<int32_t, std::shared_ptr<PlanetDefWrapper>>& keptViews()
{
    static std::map<int32_t, std::shared_ptr<PlanetDefWrapper>> views;
    return views;
}

bool holdsZone(const PlanetDef& planet, int32_t zoneId)
{
    return planet.zones && std::find(planet.zones->begin(), planet.zones->end(), zoneId) != planet.zones->end();
}

// The member pointer names the text to fetch, so one null check serves all the text getters. The
// static empty string gives the returned reference something that outlives the call.
const std::string& textOr(const std::shared_ptr<PlanetDef>& def, std::string PlanetDef::*field)
{
    static const std::string none;
    return def ? (*def).*field : none;
}

} // namespace

PlanetDefWrapper::PlanetDefWrapper(int32_t id)
{
    const auto& planets = GameSetting::getPlanetTable();
    if (const auto* found = planets.find(id)) {
        def = *found;
        return;
    }
    // Extra planets are reached through the planet that carries them, so finding one takes a walk
    // over the table.
    for (const auto& [key, planet] : planets)
        if (planet && planet->extraPlanet && planet->extraPlanet->id == id) {
            def = planet->extraPlanet;
            return;
        }
}

std::shared_ptr<PlanetDefWrapper> PlanetDefWrapper::getPlanetData(int32_t id, bool unique)
{
    if (unique)
        return std::make_shared<PlanetDefWrapper>(id);
    // operator[] adds a null pointer for a new id, and the reference means that filling kept fills
    // the map. An id that was not found is kept as well, as a view with a null def, until the map
    // is cleared.
    auto& kept = keptViews()[id];
    if (!kept)
        kept = std::make_shared<PlanetDefWrapper>(id);
    return kept;
}

std::shared_ptr<PlanetDefWrapper> PlanetDefWrapper::getPlanetDataFromZoneId(int32_t zoneId)
{
    // Zones belong to one planet; should two list the same zone, the first in table order wins.
    for (const auto& [key, planet] : GameSetting::getPlanetTable()) {
        if (!planet)
            continue;
        if (holdsZone(*planet, zoneId))
            return std::make_shared<PlanetDefWrapper>(planet->id);
        // Tested after the planet's own zones, so a zone listed by both goes to the planet and not
        // to its extra planet.
        if (planet->extraPlanet && holdsZone(*planet->extraPlanet, zoneId))
            return std::make_shared<PlanetDefWrapper>(planet->extraPlanet->id);
    }
    return nullptr;
}

std::string PlanetDefWrapper::getPrefix(int32_t id)
{
    const PlanetDefWrapper planet(id);
    if (planet.def && !planet.def->prefix.empty())
        return planet.def->prefix;
    return std::to_string(id);
}

void PlanetDefWrapper::resetForTests()
{
    keptViews().clear();
}

int32_t PlanetDefWrapper::getId() const
{
    return def ? def->id : 0;
}

std::string PlanetDefWrapper::getTitle() const
{
    if (def && !def->title.empty())
        return def->title;
    // Id 12 without a title gives "STAGE  12" with two spaces; a view without a planet gives the
    // number 0.
    return "STAGE  " + std::to_string(getId());
}

const std::optional<std::vector<int32_t>>& PlanetDefWrapper::getZones() const
{
    static const std::optional<std::vector<int32_t>> none;
    return def ? def->zones : none;
}

int32_t PlanetDefWrapper::getFrontZoneId() const
{
    const auto& zones = getZones();
    // -1 stands for a missing planet, a missing zone list and an empty one alike.
    return zones && !zones->empty() ? zones->front() : -1;
}

int32_t PlanetDefWrapper::positionAt(size_t index) const
{
    if (!def || !def->position || def->position->size() <= index)
        return 0;
    return (*def->position)[index];
}

// The missing position is what marks an extra planet, so x() and y() are 0 for each of them.
bool PlanetDefWrapper::isExtra() const
{
    return def && !def->position;
}

// Works in both directions: a planet gives the id of the extra planet it carries, an extra planet
// the id of its carrier. If planet 3 carries extra planet 103, the view of 3 gives 103 and the
// view of 103 gives 3. Without such a partner the result is 0.
int32_t PlanetDefWrapper::getExtraId() const
{
    if (!def)
        return 0;
    if (def->extraPlanet)
        return def->extraPlanet->id;
    for (const auto& [key, planet] : GameSetting::getPlanetTable())
        if (planet && planet->extraPlanet && planet->extraPlanet->id == def->id)
            return planet->id;
    return 0;
}

int32_t PlanetDefWrapper::getLimitedLevel() const { return def ? def->limitLevel : 0; }
// The fallback is -1 because isExtraUpgrade counts every id from 0 up as an upgrade.
int32_t PlanetDefWrapper::getExtraUpgradeId() const { return def ? def->extraUpgradeId : -1; }
bool PlanetDefWrapper::isExtraUpgrade() const { return getExtraUpgradeId() >= 0; }
std::string PlanetDefWrapper::getRuleTitle() const { return textOr(def, &PlanetDef::ruleTitle); }
std::string PlanetDefWrapper::getRuleDesc() const { return textOr(def, &PlanetDef::ruleDesc); }
std::string PlanetDefWrapper::getUpperMessage() const { return textOr(def, &PlanetDef::upperMessage); }
std::string PlanetDefWrapper::getUnderMessage() const { return textOr(def, &PlanetDef::underMessage); }
bool PlanetDefWrapper::toUniverseDisabled() const { return def && def->toUniverseDisabled; }
int32_t PlanetDefWrapper::getPlayerBalancedAttackBase() const { return def ? def->playerBalancedAttackBase : 0; }
double PlanetDefWrapper::getPlayerBalancedAttackRate() const { return def ? def->playerBalancedAttackRate : 0; }
bool PlanetDefWrapper::isEventOnly() const { return def && def->eventOnly; }

const std::optional<std::vector<std::shared_ptr<ReinforcedRoboDef>>>& PlanetDefWrapper::getReinforcedRobos() const
{
    static const std::optional<std::vector<std::shared_ptr<ReinforcedRoboDef>>> none;
    return def ? def->reinforcedRobo : none;
}

bool PlanetDefWrapper::enableEventPlanet() const
{
    if (!def)
        return false;
    // The flag chooses which event check decides. Without it, a planet-type event found for this
    // id is enough.
    if (def->activateByBanner)
        return EventDataWrapper::checkEventPlanetData(def->id);
    return EventDataWrapper::getEventData(def->id, EventBannerSettingDef::TYPE_PLANET) != nullptr;
}

bool PlanetDefWrapper::isPlayableDay() const
{
    if (!def)
        return false;
    const int day = UserDataWrapper::wrapper.getTimeZoneTime().day;
    // Day 0 is the lowest bit, so a mask of 65 (1 + 64) allows days 0 and 6 and no others.
    return (def->playableDays & (1 << day)) != 0;
}

bool PlanetDefWrapper::isPrerequisiteSatisfied() const
{
    if (!def || !def->prerequisiteZones)
        return true;
    const auto& groups = *def->prerequisiteZones;
    // One complete group is enough: with {{1, 2}, {5}} the player needs zones 1 and 2, or zone 5
    // alone.
    return std::any_of(groups.begin(), groups.end(), [](const std::vector<int32_t>& zones) {
        return std::all_of(zones.begin(), zones.end(),
                           [](int32_t zoneId) { return UserDataWrapper::wrapper.getZoneClearedNum(zoneId, 0) != 0; });
    });
}

std::string PlanetDefWrapper::getNamePath(bool locked) const
{
    int32_t n = 0;
    // A nameId of 0 or more takes precedence over the planet's id, and a locked name uses number
    // 0. With nameId -1 and id 12, the path is rsrc/planet/planetname12.png for the locale "ja"
    // and rsrc/planet_en/planetname12.png for "en".
    if (!locked)
        n = def && def->nameId >= 0 ? def->nameId : getId();
    const std::string locale = zokr::Zo::getLocale();
    const std::string folder = locale == "ja" ? "rsrc/planet/" : "rsrc/planet_" + locale + "/";
    return folder + "planetname" + std::to_string(n) + ".png";
}

} // namespace tav
