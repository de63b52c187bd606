// What the section files of GameSetting share: their includes and small helpers.
#pragma once

#include "tav/data/GameSetting.h"
#include "tav/common/NumberFormat.h"

#include "tav/data/GachaDataWrapper.h"
#include "tav/data/GameSettingLoader.h"
#include "tav/data/MetalShopDefWrapper.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/ServerText.h"
#include "tav/data/UpgradeDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/SettingFileNames.h"
#include "tav/data/compati/ShopGachaData.h"

#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoLogger.h"
#include "zokr/util/ZoNumber.h"

#include "platform/app/AppRuntime.h"
#include "platform/store/SafePath.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <unordered_set>

namespace tav {

using zokr::ZoLogger;
using zokr::ZoNumber;

namespace gamesetting_internal {

// Returns a reference to the one shared slot, so assigning through it installs a loader for every
// caller. The slot is null until something is assigned.
inline std::shared_ptr<GameSettingLoader>& loaderSlot()
{
    static std::shared_ptr<GameSettingLoader> loader;
    return loader;
}

// Without a runtime the language is the default of a fresh DeviceFacts, so callers get an answer
// even before the platform is up.
inline std::string systemLanguage()
{
    if (const plat::AppRuntime* runtime = zokr::Zo::runtime())
        return runtime->device().language;
    return plat::DeviceFacts{}.language;
}

// Borrowed pointer into GameSetting::def, as with rule() and playerRank(): it is null when there
// are no definitions, and must not be kept across a replacement of def.
inline const DictDef* dict()
{
    return GameSetting::def ? GameSetting::def->dict.get() : nullptr;
}

inline const RuleDef* rule()
{
    return GameSetting::def ? GameSetting::def->rule.get() : nullptr;
}

inline const PlayerRankDef* playerRank()
{
    return GameSetting::def ? GameSetting::def->playerRank.get() : nullptr;
}

// The member pointer selects which table of GameDef is searched, as in
// entryOf(&GameDef::gachaTable, id). Null stands alike for no definitions, an unknown id and an
// entry that is itself null. The result shares ownership, so it outlives a change of def.
template <class X>
std::shared_ptr<X> entryOf(OrderedMap<int32_t, std::shared_ptr<X>> GameDef::*table, int32_t id)
{
    if (!GameSetting::def)
        return nullptr;
    const auto* found = ((*GameSetting::def).*table).find(id);
    return found ? *found : nullptr;
}

template <class X>
const OrderedMap<int32_t, std::shared_ptr<X>>& tableOf(OrderedMap<int32_t, std::shared_ptr<X>> GameDef::*table)
{
    // The static empty table gives the returned reference something lasting to refer to when there
    // are no definitions.
    static const OrderedMap<int32_t, std::shared_ptr<X>> empty;
    return GameSetting::def ? (*GameSetting::def).*table : empty;
}

// The span only views the caller's list and must not outlive it; an absent list becomes an empty
// span, which the table lookups answer with their defaults.
template <class X>
std::span<const X> spanOf(const std::optional<std::vector<X>>& list)
{
    return list ? std::span<const X>(*list) : std::span<const X>();
}

// An absent list, a negative index and an index past the end all read as 0, the same as a stored
// 0.
inline int byteAt(const std::optional<std::vector<uint8_t>>& bytes, int32_t n)
{
    if (!bytes || n < 0 || size_t(n) >= bytes->size())
        return 0;
    return (*bytes)[size_t(n)];
}

// Splits a UI text at its commas; the first backslash-comma is a literal comma.
inline std::optional<std::vector<std::string>> splitUIText(std::string_view key)
{
    const DictDef* d = dict();
    const std::string* text = d ? d->uitext.find(key) : nullptr;
    if (!text)
        return std::nullopt;
    // The escaped comma is hidden behind a placeholder before the split and restored in its part
    // afterwards; splitting first would cut the text there. For example a\,b,c yields the two
    // parts "a,b" and "c".
    const std::string marked = GameSetting::replaceFirst(*text, "\\,", "<br>");
    std::vector<std::string> parts;
    for (const std::string_view part : ServerText::splitAtCommas(marked))
        parts.push_back(GameSetting::replaceFirst(std::string(part), "<br>", ","));
    return parts;
}

inline std::string indexedText(const std::optional<std::vector<std::string>>& list, int32_t index)
{
    if (list && index >= 0 && size_t(index) < list->size())
        return (*list)[size_t(index)];
    // A missing text shows its index, such as ?7, instead of failing.
    return "?" + std::to_string(index);
}

// The value the extended line through the last two points takes at x.
inline double extendedValue(GameSetting::LinearTable table, size_t i, double x)
{
    // Needs i of at least 1 and two different keys. Points (10, 100) and (20, 150) give 150 + 50 *
    // 0.1 * 4 = 170 at x = 24. getKey compares these results exactly, so the value lookup and the
    // key search must share this one expression.
    const double k0 = table[i - 1].key;
    const double k1 = table[i].key;
    const double v0 = table[i - 1].value;
    const double v1 = table[i].value;
    return v1 + ((v1 - v0) * (1 / (k1 - k0))) * (x - k1);
}

// Needs a point after i. The fraction passed on is 0 at the left key and 1 at the right one: keys
// 10 and 20 give 0.5 at x = 15.
inline double segmentValue(GameSetting::LinearTable table, size_t i, double x)
{
    const double k0 = table[i].key;
    const double k1 = table[i + 1].key;
    return GameSetting::interpolate(table[i].value, table[i + 1].value, (x - k0) / (k1 - k0));
}

inline const ExperienceDef* experienceOf(const RoboDef& robo)
{
    const auto* found = GameSetting::def ? GameSetting::def->experienceTable.find(robo.experienceType) : nullptr;
    return found ? found->get() : nullptr;
}

inline std::shared_ptr<RaidGroupDef> raidGroupOf(const RaidBattleInfoWrapper* raidInfo)
{
    return raidInfo ? raidInfo->raidGroup() : nullptr;
}

// Adds rate over the wrappers matching the robots by roboId; null robots and ids without a wrapper
// add nothing. With ids 5, 5 and 8 rated 10, 10 and 3 the sum is 23, or 13 when eachIdOnce is set.
template <class Robo, class Rate>
int32_t deckSum(const GameSetting::ReinforcedWrappers& wrappers, std::span<const std::shared_ptr<Robo>> robos,
                bool eachIdOnce, Rate rate)
{
    int32_t sum = 0;
    std::unordered_set<int32_t> seen;
    for (const auto& robo : robos) {
        if (!robo)
            continue;
        if (eachIdOnce && !seen.insert(robo->roboId).second)
            continue;
        const auto found = wrappers.find(robo->roboId);
        if (found != wrappers.end() && found->second)
            sum += rate(*found->second);
    }
    return sum;
}

// Finds the smallest threshold strictly above best, in whatever order the rewards are listed:
// thresholds 10, 3 and 5 with best 3 give 5. The ceiling is exclusive and doubles as the mark for
// nothing found, so a threshold at or above it is never returned and the answer is then -1.
inline int32_t nextThreshold(const std::optional<std::vector<std::shared_ptr<LeagueWinsRewardDef>>>& rewards, int32_t best,
                      int32_t ceiling)
{
    if (!rewards)
        return -1;
    int32_t found = ceiling;
    for (const auto& reward : *rewards)
        if (reward && reward->wins > best && reward->wins < found)
            found = reward->wins;
    return found == ceiling ? -1 : found;
}

} // namespace gamesetting_internal

} // namespace tav
