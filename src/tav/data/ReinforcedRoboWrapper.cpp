/*
 * Gives access to the texts of reinforced robo entries and gathers such entries into maps by robo
 * id, for one planet or for all planets now open. The entries come from GameSetting, filtered by
 * the user list, planet, match and raid arguments that are passed through. The main title and
 * description are then picked from such a map, by whether the login or the planet notice is
 * wanted.
 */
#include "tav/data/ReinforcedRoboWrapper.h"

#include "tav/data/PlanetDefWrapper.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tav {

namespace {

// No entry gives nullopt, which stays distinct from an entry whose text is empty; isEmpty treats
// both alike.
std::optional<std::string> textOf(const std::shared_ptr<ReinforcedRoboDef>& def, std::string ReinforcedRoboDef::*field)
{
    return def ? std::optional<std::string>((*def).*field) : std::nullopt;
}

bool isEmpty(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

std::optional<std::string> noticeText(const ReinforcedRoboWrapper& view, bool login)
{
    return login ? view.getDescLogin() : view.getDescPlanet();
}

} // namespace

// A given def is used as it is and the other arguments are ignored; only a null def leads to a
// lookup by them.
ReinforcedRoboWrapper::ReinforcedRoboWrapper(std::shared_ptr<ReinforcedRoboDef> def, int32_t roboId,
                                             const List* userList, int32_t planetId, bool isMatch, bool isRaid)
    : def_(def ? std::move(def) : GameSetting::getReinforcedRobo(roboId, userList, planetId, isMatch, isRaid))
{
}

std::shared_ptr<ReinforcedRoboWrapper> ReinforcedRoboWrapper::getReinforcedRoboWrapper(int32_t roboId,
                                                                                     const List* userList,
                                                                                     int32_t planetId, bool isMatch,
                                                                                     bool isRaid)
{
    return std::make_shared<ReinforcedRoboWrapper>(nullptr, roboId, userList, planetId, isMatch, isRaid);
}

ReinforcedRoboWrapper::Wrappers ReinforcedRoboWrapper::getReinforcedRoboWrappers(const List* userList,
                                                                                 int32_t planetId, bool isMatch,
                                                                                 bool isRaid)
{
    Wrappers wrappers;
    for (const auto& [roboId, entry] : GameSetting::getReinforcedRoboMap(userList, planetId, isMatch, isRaid))
        wrappers[roboId] = std::make_shared<ReinforcedRoboWrapper>(entry);
    return wrappers;
}

ReinforcedRoboWrapper::Wrappers ReinforcedRoboWrapper::getAllPlanetReinforcedRoboWrappers(const List* userList,
                                                                                          bool isMatch, bool isRaid)
{
    std::vector<int32_t> taken;
    // A planet counts only when it is playable today and its prerequisite is met.
    auto takeWhenOpen = [&taken](int32_t id) {
        const PlanetDefWrapper planet(id);
        if (planet.isPlayableDay() && planet.isPrerequisiteSatisfied())
            taken.push_back(id);
    };
    for (const auto& [id, planet] : GameSetting::getPlanetTable()) {
        takeWhenOpen(id);
        const PlanetDefWrapper view(id);
        // The extra planet is tested on its own, so it can be taken even when the planet naming it
        // is closed. An id taken twice does no harm, as the second pass only replaces the same
        // robo ids.
        if (view.getExtraId() > 0)
            takeWhenOpen(view.getExtraId());
    }
    std::sort(taken.begin(), taken.end(), std::greater<>());
    // From the highest id down, so the lowest taken planet's entry is the one that stays.
    Wrappers wrappers;
    // If planets 3 and 8 both list robo 5, the entry of 8 is stored first and that of 3 then
    // replaces it.
    for (const int32_t id : taken)
        for (const auto& [roboId, entry] : GameSetting::getReinforcedRoboMap(userList, id, isMatch, isRaid))
            wrappers[roboId] = std::make_shared<ReinforcedRoboWrapper>(entry);
    return wrappers;
}

// Takes the first entry, in the map's order, that has both a title and the wanted notice; an entry
// with a title alone is passed over. Empty when there is none.
std::string ReinforcedRoboWrapper::getMainTitle(const Wrappers& map, bool login)
{
    for (const auto& [roboId, view] : map)
        if (view && !isEmpty(view->getTitle()) && !isEmpty(noticeText(*view, login)))
            return *view->getTitle();
    return "";
}

// Needs only the notice, not a title, so with an untitled first entry the description can come
// from a different entry than getMainTitle's.
std::string ReinforcedRoboWrapper::getMainDesc(const Wrappers& map, bool login)
{
    for (const auto& [roboId, view] : map)
        if (view && !isEmpty(noticeText(*view, login)))
            return *noticeText(*view, login);
    return "";
}

std::optional<std::string> ReinforcedRoboWrapper::getTitle() const { return textOf(def_, &ReinforcedRoboDef::title); }
std::optional<std::string> ReinforcedRoboWrapper::getDescLogin() const
{
    return textOf(def_, &ReinforcedRoboDef::descLogin);
}
std::optional<std::string> ReinforcedRoboWrapper::getDescPlanet() const
{
    return textOf(def_, &ReinforcedRoboDef::descPlanet);
}

} // namespace tav
