/*
 * Derives views from the game definitions: lists of upgrades and shop items, and the reinforced
 * robos that apply in a battle. getReinforcedRoboMap merges up to three sources into one entry per
 * robo id, and getReinforcedRobo looks up a single id in that result. The rate methods take
 * wrappers the caller has already built and hand deckSum the deck and the getter to use. Ghost
 * decks hold BattleRoboData and go through the same helper with its flag set to true.
 */
#include "tav/data/GameSettingInternal.h"

namespace tav {

using namespace gamesetting_internal;

// ---- views built on the definitions ----

std::vector<std::shared_ptr<UpgradeDefWrapper>> GameSetting::getAllUpgradeData()
{
    std::vector<std::shared_ptr<UpgradeDefWrapper>> upgrades;
    // Ids must run from 1 without gaps, because the first id with no upgrade ends the list: with
    // 1, 2 and 4 defined, only 1 and 2 are returned.
    for (int32_t id = 1; getUpgrade(id); ++id)
        upgrades.push_back(std::make_shared<UpgradeDefWrapper>(id));
    return upgrades;
}

std::shared_ptr<MetalShopItemDef> GameSetting::getMetalShopItemDefAtMetal(int32_t metal)
{
    const MetalShopDefWrapper shop(MetalShopDef::TYPE_METAL);
    // The first item whose value equals metal exactly wins; an amount that matches no item gives
    // null, not the nearest one.
    for (const auto& item : shop.getItems(0))
        if (item && item->value == metal)
            return item;
    return nullptr;
}

// ---- reinforced robos ----

GameSetting::ReinforcedMap GameSetting::getReinforcedRoboMap(const ReinforcedList* userList, int32_t planetId,
                                                             bool isMatch, bool isRaid)
{
    ReinforcedMap map;
    auto take = [&](const std::shared_ptr<ReinforcedRoboDef>& entry, bool planetFilter) {
        // An entry marked both matchOnly and raidOnly needs both flags from the caller.
        if (!entry || (entry->matchOnly && !isMatch) || (entry->raidOnly && !isRaid))
            return;
        if (planetFilter && !entry->appliesOnPlanet(planetId))
            return;
        // The first entry taken for a robo stays, so the order of the three passes below is the
        // precedence: the user's list, then the planet, then the rule.
        if (!map.contains(entry->roboId))
            map.set(entry->roboId, entry);
    };
    // Only the user's list is tested against the planet; planet and rule entries skip that test.
    if (userList)
        for (const auto& entry : *userList)
            take(entry, true);
    const PlanetDefWrapper planet(planetId);
    if (planet.def && planet.def->reinforcedRobo)
        for (const auto& entry : *planet.def->reinforcedRobo)
            take(entry, false);
    if (const RuleDef* r = rule(); r && r->reinforcedRobo)
        for (const auto& entry : *r->reinforcedRobo)
            take(entry, false);
    return map;
}

std::shared_ptr<ReinforcedRoboDef> GameSetting::getReinforcedRobo(int32_t roboId, const ReinforcedList* userList,
                                                                  int32_t planetId, bool isMatch, bool isRaid)
{
    const auto map = getReinforcedRoboMap(userList, planetId, isMatch, isRaid);
    // found points into the local map, so the shared pointer is copied out on return. The map is
    // rebuilt on each call; for many robos, build it once and search it.
    const auto* found = map.find(roboId);
    return found ? *found : nullptr;
}

int32_t GameSetting::getDeckPowerRate(const ReinforcedWrappers& wrappers, std::span<const std::shared_ptr<RoboData>> robos)
{
    return deckSum(wrappers, robos, false, [](const ReinforcedRoboWrapper& w) { return w.getDeckPowerRate(); });
}

int32_t GameSetting::getDeckHpRate(const ReinforcedWrappers& wrappers, std::span<const std::shared_ptr<RoboData>> robos)
{
    return deckSum(wrappers, robos, false, [](const ReinforcedRoboWrapper& w) { return w.getDeckHpRate(); });
}

int32_t GameSetting::getInitEnergyRate(const ReinforcedWrappers& wrappers,
                                       std::span<const std::shared_ptr<RoboData>> robos)
{
    return deckSum(wrappers, robos, false, [](const ReinforcedRoboWrapper& w) { return w.getInitEnergyRate(); });
}

int32_t GameSetting::getBattleTimeLimit(const ReinforcedWrappers& wrappers,
                                        std::span<const std::shared_ptr<RoboData>> robos)
{
    return deckSum(wrappers, robos, false, [](const ReinforcedRoboWrapper& w) { return w.getBattleTimeLimit(); });
}

int32_t GameSetting::getGhostDeckPowerRate(const ReinforcedWrappers& wrappers,
                                           std::span<const std::shared_ptr<BattleRoboData>> robos)
{
    return deckSum(wrappers, robos, true, [](const ReinforcedRoboWrapper& w) { return w.getDeckPowerRate(); });
}

int32_t GameSetting::getGhostDeckHpRate(const ReinforcedWrappers& wrappers,
                                        std::span<const std::shared_ptr<BattleRoboData>> robos)
{
    return deckSum(wrappers, robos, true, [](const ReinforcedRoboWrapper& w) { return w.getDeckHpRate(); });
}

int32_t GameSetting::getGhostInitEnergyRate(const ReinforcedWrappers& wrappers,
                                            std::span<const std::shared_ptr<BattleRoboData>> robos)
{
    return deckSum(wrappers, robos, true, [](const ReinforcedRoboWrapper& w) { return w.getInitEnergyRate(); });
}

} // namespace tav
