#include "tav/data/GameSetting.h"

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
#include "tav/ui/CommonUIDesc.h"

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

namespace {

std::shared_ptr<GameSettingLoader>& loaderSlot()
{
    static std::shared_ptr<GameSettingLoader> loader;
    return loader;
}

std::string systemLanguage()
{
    if (const plat::AppRuntime* runtime = zokr::Zo::runtime())
        return runtime->device().language;
    return plat::DeviceFacts{}.language;
}

const DictDef* dict()
{
    return GameSetting::def ? GameSetting::def->dict.get() : nullptr;
}

const RuleDef* rule()
{
    return GameSetting::def ? GameSetting::def->rule.get() : nullptr;
}

const PlayerRankDef* playerRank()
{
    return GameSetting::def ? GameSetting::def->playerRank.get() : nullptr;
}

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
    static const OrderedMap<int32_t, std::shared_ptr<X>> empty;
    return GameSetting::def ? (*GameSetting::def).*table : empty;
}

template <class X>
std::span<const X> spanOf(const std::optional<std::vector<X>>& list)
{
    return list ? std::span<const X>(*list) : std::span<const X>();
}

int byteAt(const std::optional<std::vector<uint8_t>>& bytes, int32_t n)
{
    if (!bytes || n < 0 || size_t(n) >= bytes->size())
        return 0;
    return (*bytes)[size_t(n)];
}

// Splits a UI text at its commas; the first backslash-comma is a literal comma.
std::optional<std::vector<std::string>> splitUIText(std::string_view key)
{
    const DictDef* d = dict();
    const std::string* text = d ? d->uitext.find(key) : nullptr;
    if (!text)
        return std::nullopt;
    const std::string marked = GameSetting::replaceFirst(*text, "\\,", "<br>");
    std::vector<std::string> parts;
    for (const std::string_view part : ServerText::splitAtCommas(marked))
        parts.push_back(GameSetting::replaceFirst(std::string(part), "<br>", ","));
    return parts;
}

std::string indexedText(const std::optional<std::vector<std::string>>& list, int32_t index)
{
    if (list && index >= 0 && size_t(index) < list->size())
        return (*list)[size_t(index)];
    return "?" + std::to_string(index);
}

// The value the extended line through the last two points takes at x.
double extendedValue(GameSetting::LinearTable table, size_t i, double x)
{
    const double k0 = table[i - 1].key;
    const double k1 = table[i].key;
    const double v0 = table[i - 1].value;
    const double v1 = table[i].value;
    return v1 + ((v1 - v0) * (1 / (k1 - k0))) * (x - k1);
}

double segmentValue(GameSetting::LinearTable table, size_t i, double x)
{
    const double k0 = table[i].key;
    const double k1 = table[i + 1].key;
    return GameSetting::interpolate(table[i].value, table[i + 1].value, (x - k0) / (k1 - k0));
}

const ExperienceDef* experienceOf(const RoboDef& robo)
{
    const auto* found = GameSetting::def ? GameSetting::def->experienceTable.find(robo.experienceType) : nullptr;
    return found ? found->get() : nullptr;
}

std::shared_ptr<RaidGroupDef> raidGroupOf(const RaidBattleInfoWrapper* raidInfo)
{
    return raidInfo ? raidInfo->raidGroup() : nullptr;
}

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

int32_t nextThreshold(const std::optional<std::vector<std::shared_ptr<LeagueWinsRewardDef>>>& rewards, int32_t best,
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

} // namespace

// ---- obtaining, caching, refreshing ----

void GameSetting::setLoader(std::shared_ptr<GameSettingLoader> loader)
{
    loaderSlot() = std::move(loader);
}

void GameSetting::resetForTests()
{
    def.reset();
    language.clear();
    realmoneymark.clear();
    loaderSlot().reset();
    PlanetDefWrapper::resetForTests();
}

std::shared_ptr<GameDef> GameSetting::parse(const std::vector<uint8_t>& bytes)
{
    ByteBuffer buffer(bytes.data(), bytes.size());
    const Value root = CompatibleDataIO::read(buffer);
    // Any other top value would leave the game without settings; it is as bad as a torn file.
    auto parsed = root.recordAs<GameDef>();
    if (!parsed)
        throw DecodeError("the settings file holds no settings root but " + root.toString());
    return parsed;
}

void GameSetting::setup(Completed completed, bool showLoading)
{
    language = systemLanguage();
    const auto loader = loaderSlot();
    if (!loader) {
        ZoLogger::writeDebugLog("GameSetting.setup: no settings loader");
        if (completed)
            completed();
        return;
    }
    loader->finishLoading();
    loader->loadLocalGameSetting([completed, showLoading](const GameSettingLoader::Bytes& bytes) {
        std::shared_ptr<GameDef> parsed;
        try {
            parsed = parse(bytes ? *bytes : std::vector<uint8_t>());
        } catch (const std::exception& error) {
            ZoLogger::writeDebugLog(std::string("cached setting broken: ") + error.what());
            const auto loader = loaderSlot();
            loader->clearGameSettingCache();
            // Without a cached file this reads the packaged one; an error here goes back to the
            // loader, which retries and finally reports the corruption.
            loader->loadLocalGameSetting([completed](const GameSettingLoader::Bytes& packaged) {
                def = parse(packaged ? *packaged : std::vector<uint8_t>());
                if (completed)
                    completed();
            });
            return;
        }
        def = std::move(parsed);
        if (showLoading && zokr::ZoHooks::loadingIcon)
            zokr::ZoHooks::loadingIcon->show();
        setupForLocale(zokr::Zo::getLocale(), completed);
    });
}

void GameSetting::setupForLocale(const std::string& locale, Completed completed)
{
    download({DownloadKind::Locale, locale, 0, SettingFileNames::forLocale(locale)}, std::move(completed), 1);
}

void GameSetting::setupForVersion(int32_t version, Completed completed)
{
    download({DownloadKind::Version, "", version, SettingFileNames::forVersion(version)}, std::move(completed), 1);
}

void GameSetting::download(const Download& request, Completed completed, int attempt)
{
    const auto loader = loaderSlot();
    // A locale from outside names the file; one that would leave the static path is refused.
    if (!loader || !plat::SafePath::isSafeRelative(request.path)) {
        ZoLogger::writeDebugLog("setting download refused: " + request.path);
        if (completed)
            completed();
        return;
    }
    auto onBytes = [request, completed, attempt](const GameSettingLoader::Bytes& bytes) {
        const std::vector<uint8_t> none;
        const std::vector<uint8_t>& got = bytes ? *bytes : none;
        std::shared_ptr<GameDef> parsed;
        try {
            parsed = parse(got);
        } catch (const std::exception& error) {
            // The cached file is only replaced by a file that parsed, so the good cache survives.
            zokr::Zo::traceLog(error, "setting download broken (attempt " + std::to_string(attempt) + "): " + request.path);
            if (attempt < DOWNLOAD_ATTEMPTS)
                download(request, completed, attempt + 1);
            else if (completed)
                completed();
            return;
        }
        const int32_t previous = getRefreshCacheLatestVersion();
        // A file that cannot be kept is still used for this run.
        if (const auto loader = loaderSlot())
            loader->saveGameSettingCache(got);
        def = std::move(parsed);
        if (request.kind == DownloadKind::Locale)
            language = request.locale;
        refreshCache(previous);
        if (completed)
            completed();
    };
    auto onError = [path = request.path, completed]() {
        ZoLogger::writeDebugLog("setting download failed: " + path);
        if (completed)
            completed();
    };
    if (request.kind == DownloadKind::Locale)
        loader->downloadLocaleGameSetting(request.locale, std::move(onBytes), std::move(onError));
    else
        loader->downloadGameSetting(request.version, std::move(onBytes), std::move(onError));
}

int32_t GameSetting::getRefreshCacheLatestVersion()
{
    if (!def || def->refreshCacheTable.empty())
        return 0;
    int32_t latest = std::numeric_limits<int32_t>::min();
    for (const auto& entry : def->refreshCacheTable)
        latest = std::max(latest, entry.first);
    return latest;
}

int32_t GameSetting::getRefreshCacheMinimumVersion()
{
    int32_t minimum = NO_REFRESH_ID;
    if (def)
        for (const auto& entry : def->refreshCacheTable)
            minimum = std::min(minimum, entry.first);
    return minimum;
}

void GameSetting::refreshCache(int32_t previous)
{
    if (!def)
        return;
    const int32_t minimum = getRefreshCacheMinimumVersion();
    const int32_t latest = getRefreshCacheLatestVersion();
    if (latest <= previous)
        return;
    bool wipe = minimum > previous;
    if (!wipe) {
        for (const auto& [key, entry] : def->refreshCacheTable) {
            if (!entry || entry->id <= previous)
                continue;
            try {
                for (const auto& path : refreshCachePaths(*entry))
                    executeRefreshCache(path);
            } catch (const std::exception& error) {
                ZoLogger::writeDebugLog(std::string("delete cache failed ... ") + error.what());
                wipe = true;
            }
        }
    }
    if (wipe)
        clearResourceDirectory();
}

std::vector<std::string> GameSetting::refreshCachePaths(const RefreshCacheDef& entry)
{
    std::vector<std::string> paths;
    auto byId = [&paths](const std::optional<std::vector<int32_t>>& ids, std::initializer_list<const char*> prefixes,
                         const char* suffix) {
        if (!ids)
            return;
        for (const int32_t id : *ids)
            for (const char* prefix : prefixes)
                paths.push_back(prefix + std::to_string(id) + suffix);
    };
    auto byName = [&paths](const std::optional<std::vector<std::string>>& names, const char* prefix,
                           const char* suffix) {
        if (!names)
            return;
        for (const auto& name : *names)
            paths.push_back(prefix + name + suffix);
    };
    byId(entry.ability, {"rsrc/ability/ability"}, ".png");
    byId(entry.battleitem,
         {"rsrc/battleitem/battleitem", "rsrc/battleitem/r_battleitem", "rsrc/battleitem/s_battleitem"}, ".png");
    byId(entry.boost, {"rsrc/boost/boost", "rsrc/boost/boost_big"}, ".png");
    byName(entry.effect, "rsrc/effect/", ".png");
    byId(entry.emo, {"rsrc/emo/"}, ".png");
    byId(entry.field, {"rsrc/field/bg"}, ".png");
    byId(entry.gacha, {"rsrc/gacha/picture"}, ".png");
    byName(entry.image, "rsrc/image/", ".png");
    byName(entry.music, "rsrc/music/", ".mp3");
    byName(entry.other, "rsrc/other/", ".png");
    if (entry.planet) {
        const std::string nameFolder = language == "ja" ? "rsrc/planet/" : "rsrc/planet_" + language + "/";
        for (const int32_t id : *entry.planet) {
            paths.push_back("rsrc/planet/planet" + std::to_string(id) + ".png");
            paths.push_back(nameFolder + "planetname" + std::to_string(id) + ".png");
        }
    }
    byId(entry.stage, {"rsrc/stage/stage"}, ".png");
    byName(entry.test, "rsrc/test/", ".png");
    byName(entry.ui, "rsrc/ui/", ".png");
    byId(entry.upgrade, {"rsrc/upgrade/upgrade"}, ".png");
    byId(entry.voice, {"rsrc/voice/"}, ".mp3");
    byId(entry.robo, {"rsrc/robo/_", "rsrc/robo/cutin", "rsrc/robo/face", "rsrc/robo/rob"}, ".png");
    byName(entry.dialog, "rsrc/dialog/", ".png");
    return paths;
}

void GameSetting::executeRefreshCache(const std::string& path)
{
    const auto loader = loaderSlot();
    if (!loader)
        return;
    // Names come from the downloaded file: one that would reach outside the cache is an error of
    // its entry, which then has the whole resource cache wiped instead.
    const auto file = plat::SafePath::resolve(loader->getCacheDirectory(), path);
    if (!file)
        throw std::runtime_error("refused cache path " + path);
    if (std::filesystem::symlink_status(*file).type() != std::filesystem::file_type::not_found)
        std::filesystem::remove(*file);
}

void GameSetting::clearResourceDirectory()
{
    const auto loader = loaderSlot();
    if (!loader)
        return;
    std::error_code error;
    std::filesystem::remove_all(loader->getCacheDirectory() / "rsrc", error);
    if (error)
        ZoLogger::writeDebugLog("clear resource cache failed: " + error.message());
}

// ---- texts ----

std::string GameSetting::replaceFirst(std::string text, std::string_view from, std::string_view to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string GameSetting::getUIText(std::string_view key)
{
    const DictDef* d = dict();
    if (const std::string* text = d ? d->uitext.find(key) : nullptr)
        return *text;
    return "?" + std::string(key);
}

std::string GameSetting::getUITextArray(std::string_view key, int index)
{
    return getUITextArrayWithOutKey(key, index).value_or("?" + std::string(key));
}

std::optional<std::string> GameSetting::getUITextArrayWithOutKey(std::string_view key, int index)
{
    const auto parts = splitUIText(key);
    if (!parts || index < 0 || size_t(index) >= parts->size())
        return std::nullopt;
    return (*parts)[size_t(index)];
}

int GameSetting::getUITextArrayLength(std::string_view key)
{
    const auto parts = splitUIText(key);
    return parts ? int(parts->size()) : 0;
}

std::string GameSetting::getTextPlain(std::string_view key)
{
    const DictDef* d = dict();
    if (const std::string* text = d ? d->textplain.find(key) : nullptr)
        return *text;
    return std::string(key);
}

std::string GameSetting::getOtherText(std::string_view key)
{
    return getOtherTextWithOutKey(key).value_or("?" + std::string(key));
}

std::optional<std::string> GameSetting::getOtherTextWithOutKey(std::string_view key)
{
    const DictDef* d = dict();
    if (const std::string* text = d ? d->others.find(key) : nullptr)
        return *text;
    return std::nullopt;
}

std::optional<std::string> GameSetting::getAnalyticesCode(std::string_view key)
{
    return getOtherTextWithOutKey(key);
}

std::string GameSetting::getGuide(int32_t index)
{
    const DictDef* d = dict();
    return indexedText(d ? d->guide : std::nullopt, index);
}

std::string GameSetting::getNotice(int32_t index)
{
    const DictDef* d = dict();
    return indexedText(d ? d->notice : std::nullopt, index);
}

int32_t GameSetting::getHintNum()
{
    const DictDef* d = dict();
    return d ? d->hintNum : 0;
}

std::optional<std::vector<int32_t>> GameSetting::getUIVoice(std::string_view key)
{
    const DictDef* d = dict();
    if (const auto* voices = d ? d->voice.find(key) : nullptr)
        return *voices;
    return std::nullopt;
}

std::optional<std::string> GameSetting::getAchievementKey(std::string_view key)
{
    if (!def || !def->achievement)
        return std::nullopt;
    const OrderedMap<std::string, std::string>* ids = nullptr;
    if (zokr::Zo::isIOSPlatform())
        ids = &def->achievement->achievementGameCenter;
    else if (zokr::Zo::isAndroidPlatform())
        ids = &def->achievement->achievementGoogle;
    const std::string* id = ids ? ids->find(key) : nullptr;
    return id ? std::optional<std::string>(*id) : std::nullopt;
}

bool GameSetting::needsSystemFont()
{
    static constexpr std::string_view SYSTEM_FONT_LANGUAGES[] = {"ja", "en", "ko", "zh-TW", "zh-CN", "th", "xu", "xv"};
    return std::find(std::begin(SYSTEM_FONT_LANGUAGES), std::end(SYSTEM_FONT_LANGUAGES), language) !=
           std::end(SYSTEM_FONT_LANGUAGES);
}

std::string GameSetting::getItemName(const ItemParam& item)
{
    auto filled = [](std::string_view key, const std::string& value) {
        return replaceFirst(getUIText(key), "%1", value);
    };
    const std::string id = std::to_string(item.id);
    switch (item.kind) {
    case ItemParam::KIND_ROBO: {
        const auto robo = getRoboDef(item.id);
        return robo ? robo->name : "";
    }
    case ItemParam::KIND_MONEY:
        return filled("present.item.coin", CommonUIDesc::getNumStringCommas(item.id));
    case ItemParam::KIND_BATTLE:
        return getUIText("battle.item.name." + id) + filled("present.item.other", CommonUIDesc::getNumStringCommas(item.num));
    case ItemParam::KIND_STAMINA:
        return filled("present.item.battery", id);
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
        return filled("present.item.stone", CommonUIDesc::getNumStringCommas(item.id));
    case ItemParam::KIND_GACHA_TICKET:
        return filled("present.item.ticket.gacha." + id, CommonUIDesc::getNumStringCommas(item.num));
    case ItemParam::KIND_RANKPOINT:
        return filled("present.item.rankpoint", CommonUIDesc::getNumStringCommas(item.id));
    case ItemParam::KIND_BOOST_TICKET:
        return filled("boost.item.name." + id, std::to_string(item.num));
    case ItemParam::KIND_CHALLENGE_CUBE: {
        const auto cube = getChallengeCubeDef(item.id);
        return cube ? cube->name : "";
    }
    default:
        return "";
    }
}

// ---- rule flags and limits ----

int GameSetting::getRuleFlagValue(int32_t n)
{
    const RuleDef* r = rule();
    return r ? byteAt(r->ruleFlags, n) : 0;
}

bool GameSetting::hasRuleFlag(int32_t n)
{
    return getRuleFlagValue(n) != 0;
}

bool GameSetting::canChooseCountry()
{
    return hasRuleFlag(RuleDef::RULEFLAG_SELECT_COUNTRY) && hasRuleFlag(RuleDef::RULEFLAG_MULTI_LANGUAGE);
}

std::string GameSetting::getRuleLocale()
{
    const RuleDef* r = rule();
    return r ? r->locale : "";
}

int GameSetting::getUsableBattleItemNum(int32_t slot, bool isRaidBattle)
{
    const RuleDef* r = rule();
    if (!r)
        return 0;
    if (isRaidBattle && r->usableRaidBattleItemNumbers)
        return byteAt(r->usableRaidBattleItemNumbers, slot);
    return byteAt(r->usableBattleItemNumbers, slot);
}

// ---- table lookups ----

double GameSetting::getLinearDataValue(LinearTable table, int32_t x)
{
    double result = 0;
    const size_t n = table.size();
    for (size_t i = 0; i < n; ++i) {
        if (table[i].key > x)
            break;
        if (i == n - 1) {
            if (i != 0)
                result = extendedValue(table, i, x);
            break;
        }
        result = segmentValue(table, i, x);
    }
    return result;
}

double GameSetting::getLinearDataValue(const std::optional<std::vector<LinearDataTableDef>>& table, int32_t x)
{
    return getLinearDataValue(spanOf(table), x);
}

int32_t GameSetting::getLinearDataNextKey(LinearTable table, int32_t x)
{
    const size_t n = table.size();
    if (n == 0)
        return -1;
    if (n == 1)
        return table[0].key > x ? table[0].key : -1;
    // Below the table the value walk answers 0, so the scan starts at the first key with that value.
    if (x < table[0].key)
        return getKey(table, 0, table[0].key, 0);
    for (size_t i = 0; i + 1 < n; ++i)
        if (table[i].key <= x && x < table[i + 1].key)
            return getKey(table, i, x, segmentValue(table, i, x));
    return getKey(table, n - 1, x, extendedValue(table, n - 1, x));
}

int32_t GameSetting::getLinearDataNextKey(const std::optional<std::vector<LinearDataTableDef>>& table, int32_t x)
{
    return getLinearDataNextKey(spanOf(table), x);
}

int32_t GameSetting::getKey(LinearTable table, size_t start, int32_t x, double current)
{
    const size_t n = table.size();
    for (size_t i = start; i < n; ++i) {
        const int64_t first = i == start ? x : table[i].key;
        const bool last = i == n - 1;
        const double v = table[i].value;
        if (!last) {
            const double next = table[i + 1].value;
            if (v == next) {
                if (v != current)
                    return int32_t(first);
                continue;
            }
            for (int64_t candidate = first; candidate < table[i + 1].key; ++candidate)
                if (segmentValue(table, i, double(candidate)) != current)
                    return int32_t(candidate);
            continue;
        }
        if (i == 0 || v == table[i - 1].value)
            return v != current ? int32_t(first) : -1;
        for (int64_t candidate = first; candidate <= std::numeric_limits<int32_t>::max(); ++candidate)
            if (extendedValue(table, i, double(candidate)) != current)
                return int32_t(candidate);
    }
    return -1;
}

double GameSetting::getStepDataValue(StepTable table, int32_t x)
{
    double value = 0;
    for (const auto& step : table) {
        if (step.key > x)
            break;
        value = step.value;
    }
    return value;
}

double GameSetting::getStepDataValue(const std::optional<std::vector<StepDataTableDef>>& table, int32_t x)
{
    return getStepDataValue(spanOf(table), x);
}

int32_t GameSetting::getStepDataKey(StepTable table, int32_t x)
{
    int32_t key = 0;
    for (const auto& step : table) {
        if (step.key > x)
            break;
        key = step.key;
    }
    return key;
}

int32_t GameSetting::getStepDataKey(const std::optional<std::vector<StepDataTableDef>>& table, int32_t x)
{
    return getStepDataKey(spanOf(table), x);
}

// ---- definitions by id ----

const OrderedMap<int32_t, std::shared_ptr<PlanetDef>>& GameSetting::getPlanetTable()
{
    return tableOf(&GameDef::planetTable);
}

std::shared_ptr<RoboDef> GameSetting::getRoboDef(int32_t id) { return entryOf(&GameDef::roboTable, id); }
std::shared_ptr<SkillDef> GameSetting::getSkillDef(int32_t id) { return entryOf(&GameDef::skillTable, id); }
std::shared_ptr<WeaponDef> GameSetting::getWeaponDef(int32_t id) { return entryOf(&GameDef::weaponTable, id); }
std::shared_ptr<ZoneDef> GameSetting::getZoneDef(int32_t id) { return entryOf(&GameDef::zoneTable, id); }
std::shared_ptr<TalkDef> GameSetting::getTalkDef(int32_t id) { return entryOf(&GameDef::talkTable, id); }
std::shared_ptr<RankPrizeDef> GameSetting::getRankPrizeDef(int32_t id) { return entryOf(&GameDef::rankPrizeTable, id); }
std::shared_ptr<ExperienceDef> GameSetting::getExperience(int32_t id) { return entryOf(&GameDef::experienceTable, id); }
std::shared_ptr<UpgradeItemDef> GameSetting::getUpgrade(int32_t id) { return entryOf(&GameDef::upgradeItemTable, id); }

std::shared_ptr<BattleItemShopDef> GameSetting::getBattleItemShopDef(int32_t id)
{
    return entryOf(&GameDef::battleItemShopTable, id);
}

std::shared_ptr<ChallengeCubeDef> GameSetting::getChallengeCubeDef(int32_t id)
{
    return entryOf(&GameDef::challengeCubeTable, id);
}

std::shared_ptr<GroundConditionDef> GameSetting::getGroundCondition(int32_t id)
{
    return entryOf(&GameDef::groundConditionTable, id);
}

const OrderedMap<int32_t, std::shared_ptr<BoostShopItemDef>>& GameSetting::getBoostShopItems()
{
    return tableOf(&GameDef::boostShopItemTable);
}

const OrderedMap<int32_t, std::shared_ptr<LinkBannerDef>>& GameSetting::getLinkBanners()
{
    return tableOf(&GameDef::linkBannerTable);
}

const OrderedMap<int32_t, std::shared_ptr<RoboDef>>& GameSetting::getAllRoboDef()
{
    return tableOf(&GameDef::roboTable);
}

const OrderedMap<int32_t, std::shared_ptr<EventBannerSettingDef>>& GameSetting::getEventBannerSettings()
{
    return tableOf(&GameDef::eventBannerTable);
}

std::shared_ptr<EventBannerSettingDef> GameSetting::getEventBannerSetting(int32_t id)
{
    return entryOf(&GameDef::eventBannerTable, id);
}

std::optional<std::vector<std::shared_ptr<ItemParam>>> GameSetting::getBattleRewardRobo(int32_t id)
{
    const auto reward = entryOf(&GameDef::battleRewardTable, id);
    if (!reward)
        return std::nullopt;
    std::vector<std::shared_ptr<ItemParam>> robos;
    if (reward->items)
        for (const auto& probable : *reward->items)
            if (probable && probable->item && probable->item->kind == ItemParam::KIND_ROBO)
                robos.push_back(probable->item);
    return robos;
}

std::shared_ptr<BattleRewardDef> GameSetting::getBattleRewardDef(int32_t id)
{
    auto found = entryOf(&GameDef::battleRewardTable, id);
    if (!found)
        throw std::runtime_error("no battle reward " + std::to_string(id));
    return found;
}

std::shared_ptr<LeagueDef> GameSetting::getLeague(int32_t id)
{
    if (def && def->leagues && id >= 0 && size_t(id) < def->leagues->size() && (*def->leagues)[size_t(id)])
        return (*def->leagues)[size_t(id)];
    throw std::runtime_error("no league " + std::to_string(id));
}

std::shared_ptr<MissionDef> GameSetting::getMissionDef(int32_t id, int32_t type)
{
    std::shared_ptr<MissionDef> found;
    if (type == MissionDef::TYPE_NORMAL)
        found = entryOf(&GameDef::missionTable, id);
    else if (type == MissionDef::TYPE_DAILY)
        found = entryOf(&GameDef::dailyMissionTable, id);
    else if (type == MissionDef::TYPE_EVENT)
        found = entryOf(&GameDef::eventMissionTable, id);
    if (!found)
        throw std::runtime_error("_id : " + std::to_string(id) + ", type : " + std::to_string(type));
    return found;
}

std::vector<int32_t> GameSetting::getUpgradeKeys()
{
    std::vector<int32_t> keys;
    for (const auto& entry : tableOf(&GameDef::upgradeItemTable))
        keys.push_back(entry.first);
    return keys;
}

std::shared_ptr<CampaignClearRankParam> GameSetting::getClearRank(const CampaignDef* campaign, int32_t rankId)
{
    if (!campaign || !campaign->ranks)
        return nullptr;
    for (const auto& rank : *campaign->ranks)
        if (rank && rank->id == rankId)
            return rank;
    return nullptr;
}

std::optional<std::vector<std::shared_ptr<ItemParam>>> GameSetting::getSpecialRewardFromIndex(const CampaignDef& campaign,
                                                                                               int32_t index)
{
    if (!campaign.specialRewards || index < 0 || size_t(index) >= campaign.specialRewards->size())
        return std::nullopt;
    const auto& reward = (*campaign.specialRewards)[size_t(index)];
    return std::vector<std::shared_ptr<ItemParam>>{reward ? reward->item : nullptr};
}

std::optional<std::vector<std::shared_ptr<ProbableItemDef>>> GameSetting::getRewardList(const ZoneDef& zone,
                                                                                         int32_t campaignIndex)
{
    const auto campaign = zone.campaign(campaignIndex);
    if (!campaign)
        return std::nullopt;
    int32_t rewardId = campaign->rewardId;
    if (rewardId == 0) {
        const auto first = zone.campaign(0);
        rewardId = first ? first->rewardId : 0;
    }
    const auto reward = entryOf(&GameDef::battleRewardTable, rewardId);
    if (!reward)
        return std::nullopt;
    return reward->items;
}

// ---- drops and gacha offers drawn from the definitions ----

namespace {

// Every item of a drop table counts this much; the draw runs over the sum of the weights.
constexpr int32_t DROP_WEIGHT = 100;

std::shared_ptr<ItemParam> pickDrop(const CampaignEnemyParam* enemy, const GameSetting::Chance& chance)
{
    return enemy && enemy->dropsItem() ? GameSetting::getBattleReward(enemy->rewardId, chance) : nullptr;
}

// Whole seconds from now until an opening or closing time, rounded up so that a time still ahead
// never reads as reached; 0 once reached, and a time too far ahead stays at the largest count
// rather than wrapping round to a past one.
int32_t secondsUntil(double at, double now)
{
    const double seconds = std::ceil((at - now) / 1000);
    if (!(seconds > 0))
        return 0;
    return seconds >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                   : int32_t(seconds);
}

// The replacement a pair [play count, gacha id] names for this play count, if any is defined.
std::shared_ptr<ShopGachaDef> replacementOf(const ShopGachaDef& gacha, int32_t playCount)
{
    if (!gacha.spGachaIds)
        return nullptr;
    for (const auto& pair : *gacha.spGachaIds)
        if (pair.size() >= 2 && pair[0] == playCount)
            if (auto other = entryOf(&GameDef::gachaTable, pair[1]))
                return other;
    return nullptr;
}

// A yyyymmddhhmm text read as UTC fields, in epoch ms; none when it is not such a date.
std::optional<double> parseGachaTime(std::string_view text)
{
    if (text.size() != 12 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto number = [&text](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    using namespace std::chrono;
    const year_month_day date{year(number(0, 4)), month(unsigned(number(4, 2))), day(unsigned(number(6, 2)))};
    const int hours = number(8, 2);
    const int minutes = number(10, 2);
    if (!date.ok() || hours > 23 || minutes > 59)
        return std::nullopt;
    const auto at = sys_days(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes);
    return double(duration_cast<milliseconds>(at.time_since_epoch()).count());
}

} // namespace

std::shared_ptr<ItemParam> GameSetting::getBattleReward(int32_t id, const Chance& chance)
{
    const auto reward = entryOf(&GameDef::battleRewardTable, id);
    if (!reward || !reward->items || reward->items->empty())
        return nullptr;
    const auto& items = *reward->items;
    const double total = double(DROP_WEIGHT) * double(items.size());
    // A source that strays outside [0, 1) still lands on the first or the last item.
    double roll = std::floor(chance() * total);
    if (!(roll > 0))
        roll = 0;
    else if (roll > total - 1)
        roll = total - 1;
    const auto& picked = items[size_t(roll) / size_t(DROP_WEIGHT)];
    return picked ? picked->item : nullptr;
}

GameSetting::Items GameSetting::getDefeatEnemyReward(const ZoneDef& zone, int32_t campaignIndex, const Chance& chance)
{
    Items drops;
    const auto campaign = zone.campaign(campaignIndex);
    if (!campaign || !campaign->waves)
        return drops;
    for (const auto& wave : *campaign->waves)
        if (wave && wave->enemies)
            for (const auto& enemy : *wave->enemies)
                if (auto item = pickDrop(enemy.get(), chance))
                    drops.push_back(std::move(item));
    return drops;
}

std::shared_ptr<ItemParam> GameSetting::getDefeatEscapeEnemyReward(const CampaignDef& campaign, int32_t index,
                                                                   const Chance& chance)
{
    if (!campaign.escape || index < 0 || size_t(index) >= campaign.escape->size())
        return nullptr;
    const auto& escape = (*campaign.escape)[size_t(index)];
    return escape ? pickDrop(escape->enemy.get(), chance) : nullptr;
}

std::shared_ptr<ShopGachaData> GameSetting::getGacha(int32_t id, const UserDataWrapper& player)
{
    const auto gacha = entryOf(&GameDef::gachaTable, id);
    if (!gacha)
        return nullptr;
    auto offer = std::make_shared<ShopGachaData>();
    if (const auto other = replacementOf(*gacha, player.getGachaPlayCount(gacha->id))) {
        offer->def = GachaDataWrapper::clone(*other);
        offer->def->id = gacha->id;
        offer->def->playable = gacha->playable;
    } else {
        offer->def = GachaDataWrapper::clone(*gacha);
    }
    const double now = player.getTimeZoneTimeInMillis();
    // A time that is not a date keeps the gacha shut: not started, and already ended.
    if (!offer->def->startTime.empty()) {
        const auto start = parseGachaTime(offer->def->startTime);
        offer->restStartTime = start ? secondsUntil(*start, now) : std::numeric_limits<int32_t>::max();
    }
    if (!offer->def->endTime.empty()) {
        const auto end = parseGachaTime(offer->def->endTime);
        offer->restEndTime = end ? secondsUntil(*end, now) : 0;
    }
    return offer;
}

std::vector<std::shared_ptr<ShopGachaData>> GameSetting::getGachaList(const UserDataWrapper& player)
{
    std::vector<std::shared_ptr<ShopGachaDef>> gachas;
    if (def)
        for (const auto& [id, gacha] : def->gachaTable)
            if (gacha)
                gachas.push_back(gacha);
    // The offers drop the sort index, so the list itself carries the panels' order.
    std::stable_sort(gachas.begin(), gachas.end(), [](const auto& a, const auto& b) {
        return a->sortIndex != b->sortIndex ? a->sortIndex < b->sortIndex : a->id < b->id;
    });
    std::vector<std::shared_ptr<ShopGachaData>> offers;
    for (const auto& gacha : gachas)
        if (auto offer = getGacha(gacha->id, player))
            offers.push_back(std::move(offer));
    return offers;
}

// ---- formulas ----

double GameSetting::getRoboPower(const RoboDef& robo, int32_t level, int32_t evolution, bool isSkill,
                                 const RaidBattleInfoWrapper* raidInfo, double raidPowerRate)
{
    const auto group = raidGroupOf(raidInfo);
    const ExperienceDef* experience = experienceOf(robo);
    const LinearTable curve = group && group->bossAtkRate ? spanOf(group->bossAtkRate)
                              : experience                ? spanOf(experience->atkrate)
                                                          : LinearTable();
    double rate;
    if (raidPowerRate > 0) {
        const int32_t raidLevel = group ? group->attackLevel()
                                        : RoboDef::levelCap(robo.rarity, RoboDef::MAX_EVOLUTION_LIMIT);
        rate = getLinearDataValue(curve, raidLevel) * raidPowerRate;
    } else {
        rate = getLinearDataValue(curve, level);
    }
    const double evolutionFactor = 1 + 0.01 * evolution * RoboDef::EVOLUTION_BONUS;
    return robo.power * rate * evolutionFactor * (isSkill ? 1 : 1.35);
}

int32_t GameSetting::getRoboHP(int32_t roboId, int32_t level, int32_t grade, const RaidBattleInfoWrapper* raidInfo)
{
    const auto robo = getRoboDef(roboId);
    if (!robo)
        return 0;
    const auto group = raidGroupOf(raidInfo);
    const ExperienceDef* experience = experienceOf(*robo);
    const LinearTable curve = group && group->bossHpRate ? spanOf(group->bossHpRate)
                              : experience               ? spanOf(experience->hprate)
                                                         : LinearTable();
    return ZoNumber::roundedInt(robo->hp * getLinearDataValue(curve, level) *
                                (1 + 0.01 * grade * RoboDef::EVOLUTION_BONUS));
}

int32_t GameSetting::getNeedExp(int32_t roboId, int32_t level)
{
    const auto robo = getRoboDef(roboId);
    const ExperienceDef* experience = robo ? experienceOf(*robo) : nullptr;
    if (!experience || !experience->experience || level < 0 || size_t(level) >= experience->experience->size())
        return 0;
    return (*experience->experience)[size_t(level)];
}

int32_t GameSetting::getCombineExpenseMoney(int32_t roboId, int32_t level)
{
    const auto robo = getRoboDef(roboId);
    if (!robo)
        return 0;
    const ExperienceDef* experience = experienceOf(*robo);
    const int32_t cost = ZoNumber::toInt32(getLinearDataValue(experience ? experience->expense : std::nullopt, level));
    return ZoNumber::toInt32(cost / 5.0) * 5;
}

int32_t GameSetting::getPlayerNeedRankPoint(int32_t rank)
{
    const PlayerRankDef* ranks = playerRank();
    if (!ranks || !ranks->rankExp || rank < 0 || size_t(rank) >= ranks->rankExp->size())
        return 0;
    return (*ranks->rankExp)[size_t(rank)];
}

int32_t GameSetting::getMaxRobosInDeck(int32_t n)
{
    const PlayerRankDef* ranks = playerRank();
    return ZoNumber::roundedInt(ranks ? getStepDataValue(ranks->maxRobosInDeck, n) : 0);
}

int32_t GameSetting::getEnergy(int32_t rank)
{
    const PlayerRankDef* ranks = playerRank();
    return ZoNumber::roundedInt(ranks ? getLinearDataValue(ranks->energy, rank) : 0);
}

int32_t GameSetting::getEnergyInterval(int32_t rank)
{
    const PlayerRankDef* ranks = playerRank();
    return ZoNumber::roundedInt(ranks ? getLinearDataValue(ranks->energyInterval, rank) : 0);
}

int32_t GameSetting::getDrawInterval(int32_t rank)
{
    const PlayerRankDef* ranks = playerRank();
    return ZoNumber::roundedInt(ranks ? getLinearDataValue(ranks->drawInterval, rank) : 0);
}

int32_t GameSetting::getUpgradeExpense(int32_t id, int32_t level)
{
    const auto upgrade = getUpgrade(id);
    return ZoNumber::roundedInt(upgrade ? getLinearDataValue(upgrade->expense, level) : 0);
}

// ---- ranked-match leagues ----

std::vector<int32_t> GameSetting::getMatchPrizeRanks(int32_t leagueId)
{
    const auto league = getLeague(leagueId);
    std::vector<int32_t> ranks;
    if (league->rankPrize)
        for (const auto& step : *league->rankPrize)
            ranks.push_back(step.key);
    return ranks;
}

std::shared_ptr<ItemParam> GameSetting::getMatchPrize(int32_t leagueId, int32_t rank)
{
    const auto league = getLeague(leagueId);
    return getMatchPrizeItem(leagueId, ZoNumber::roundedInt(getStepDataValue(league->rankPrize, rank)));
}

std::shared_ptr<ItemParam> GameSetting::getMatchPrizeItem(int32_t leagueId, int32_t prizeId)
{
    const auto league = getLeague(leagueId);
    if (league->prize)
        for (const auto& prize : *league->prize)
            if (prize && prize->id == prizeId)
                return prize->item;
    return nullptr;
}

int32_t GameSetting::getMatchRankKey(int32_t leagueId, int32_t rank)
{
    const auto league = getLeague(leagueId);
    return league->rankPrize ? getStepDataKey(league->rankPrize, rank) : -1;
}

int32_t GameSetting::getNextMatchRewardWins(int32_t leagueId, int32_t best)
{
    return nextThreshold(getLeague(leagueId)->winsReward, best, 10000);
}

int32_t GameSetting::getNextMatchRewardPoint(int32_t leagueId, int32_t best)
{
    return nextThreshold(getLeague(leagueId)->pointReward, best, 100000);
}

// ---- views built on the definitions ----

std::vector<std::shared_ptr<UpgradeDefWrapper>> GameSetting::getAllUpgradeData()
{
    std::vector<std::shared_ptr<UpgradeDefWrapper>> upgrades;
    for (int32_t id = 1; getUpgrade(id); ++id)
        upgrades.push_back(std::make_shared<UpgradeDefWrapper>(id));
    return upgrades;
}

std::shared_ptr<MetalShopItemDef> GameSetting::getMetalShopItemDefAtMetal(int32_t metal)
{
    const MetalShopDefWrapper shop(MetalShopDef::TYPE_METAL);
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
        if (!entry || (entry->matchOnly && !isMatch) || (entry->raidOnly && !isRaid))
            return;
        if (planetFilter && !entry->appliesOnPlanet(planetId))
            return;
        if (!map.contains(entry->roboId))
            map.set(entry->roboId, entry);
    };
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
