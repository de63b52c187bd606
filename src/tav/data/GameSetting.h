// The settings service: the one settings file of the game (the root record `GameDef`), obtained
// from the cache, the package or a download by locale or version, with the refresh step that
// deletes stale cached resources; and everything the screens read of it: texts with their
// fallbacks, rule flags, table lookups, definitions by id, the robo and rank formulas, league
// prizes and the reinforced-robo merge. Static members only.
#pragma once

#include "tav/data/compati/GameDef.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

class GameSettingLoader;
class RaidBattleInfoWrapper;
class ReinforcedRoboWrapper;
class UpgradeDefWrapper;
class UserDataWrapper;
struct BattleRoboData;
struct RoboData;
struct ShopGachaData;

class GameSetting {
public:
    using Completed = std::function<void()>;
    using LinearTable = std::span<const LinearDataTableDef>;
    using StepTable = std::span<const StepDataTableDef>;
    using ReinforcedList = std::vector<std::shared_ptr<ReinforcedRoboDef>>;
    // Robo id to its entry, in the order the entries were taken.
    using ReinforcedMap = OrderedMap<int32_t, std::shared_ptr<ReinforcedRoboDef>>;
    using ReinforcedWrappers = std::map<int32_t, std::shared_ptr<ReinforcedRoboWrapper>>;
    // A uniform draw in [0, 1); every random pick of the settings takes one from its caller.
    using Chance = std::function<double()>;
    using Items = std::vector<std::shared_ptr<ItemParam>>;

    // A download whose bytes do not parse is fetched again, up to this many attempts in all.
    static constexpr int DOWNLOAD_ATTEMPTS = 5;
    static constexpr int32_t NO_REFRESH_ID = 2147483647;

    // The current settings; null until the first load completed. Replaced whole by every
    // successful parse, so records taken from an earlier one stay as they were.
    static inline std::shared_ptr<GameDef> def;
    static inline std::string language;
    static inline std::string realmoneymark;

    // ---- obtaining, caching, refreshing ----

    static void setLoader(std::shared_ptr<GameSettingLoader> loader);
    // Start-up: the cached or packaged file, then the download of the engine's locale. A cached
    // file that does not parse is deleted and the packaged one used, without a download.
    static void setup(Completed completed, bool showLoading = true);
    // Downloads the file of a locale, makes it current and runs the refresh step. The completion
    // runs in every case; after a failure the settings and the language stay as they were.
    static void setupForLocale(const std::string& locale, Completed completed);
    // The same for the file of a settings version; the language is kept.
    static void setupForVersion(int32_t version, Completed completed);
    // One settings file: a single tagged value that must be a GameDef. Throws DecodeError.
    static std::shared_ptr<GameDef> parse(const std::vector<uint8_t>& bytes);
    static int32_t getRefreshCacheLatestVersion();
    static int32_t getRefreshCacheMinimumVersion();
    // After a download became current: deletes what its refresh entries past `previous` name, or
    // the whole cached "rsrc" folder when the table no longer reaches back to `previous`.
    static void refreshCache(int32_t previous);
    // The cache files one refresh entry names, kind by kind, relative to the cache folder.
    static std::vector<std::string> refreshCachePaths(const RefreshCacheDef& entry);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // ---- texts ----

    static std::string getUIText(std::string_view key);
    static std::string getUITextArray(std::string_view key, int index);
    static std::optional<std::string> getUITextArrayWithOutKey(std::string_view key, int index);
    static int getUITextArrayLength(std::string_view key);
    static std::string getTextPlain(std::string_view key);
    static std::string getOtherText(std::string_view key);
    static std::optional<std::string> getOtherTextWithOutKey(std::string_view key);
    static std::optional<std::string> getAnalyticesCode(std::string_view key);
    static std::string getGuide(int32_t index);
    static std::string getNotice(int32_t index);
    static int32_t getHintNum();
    static std::optional<std::vector<int32_t>> getUIVoice(std::string_view key);
    static std::optional<std::string> getAchievementKey(std::string_view key);
    static bool needsSystemFont();
    static std::string getItemName(const ItemParam& item);
    // Replaces the first occurrence only, as every caller fills a text's "%1", "%2", ...
    static std::string replaceFirst(std::string text, std::string_view from, std::string_view to);

    // ---- rule flags and limits ----

    static int getRuleFlagValue(int32_t n);
    static bool hasRuleFlag(int32_t n);
    static bool canChooseCountry();
    static std::string getRuleLocale();
    static int getUsableBattleItemNum(int32_t slot, bool isRaidBattle);

    // ---- table lookups ----

    static double interpolate(double a, double b, double w) { return a + (b - a) * w; }
    static double getLinearDataValue(LinearTable table, int32_t x);
    static double getLinearDataValue(const std::vector<LinearDataTableDef>& table, int32_t x)
    {
        return getLinearDataValue(LinearTable(table), x);
    }
    static double getLinearDataValue(const std::optional<std::vector<LinearDataTableDef>>& table, int32_t x);
    static int32_t getLinearDataNextKey(LinearTable table, int32_t x);
    static int32_t getLinearDataNextKey(const std::vector<LinearDataTableDef>& table, int32_t x)
    {
        return getLinearDataNextKey(LinearTable(table), x);
    }
    static int32_t getLinearDataNextKey(const std::optional<std::vector<LinearDataTableDef>>& table, int32_t x);
    static int32_t getKey(LinearTable table, size_t start, int32_t x, double current);
    static double getStepDataValue(StepTable table, int32_t x);
    static double getStepDataValue(const std::vector<StepDataTableDef>& table, int32_t x)
    {
        return getStepDataValue(StepTable(table), x);
    }
    static double getStepDataValue(const std::optional<std::vector<StepDataTableDef>>& table, int32_t x);
    static int32_t getStepDataKey(StepTable table, int32_t x);
    static int32_t getStepDataKey(const std::vector<StepDataTableDef>& table, int32_t x)
    {
        return getStepDataKey(StepTable(table), x);
    }
    static int32_t getStepDataKey(const std::optional<std::vector<StepDataTableDef>>& table, int32_t x);

    // ---- definitions by id ----

    static const OrderedMap<int32_t, std::shared_ptr<PlanetDef>>& getPlanetTable();
    static std::shared_ptr<RoboDef> getRoboDef(int32_t id);
    static std::shared_ptr<SkillDef> getSkillDef(int32_t id);
    static std::shared_ptr<WeaponDef> getWeaponDef(int32_t id);
    static std::shared_ptr<ZoneDef> getZoneDef(int32_t id);
    static std::shared_ptr<TalkDef> getTalkDef(int32_t id);
    static std::shared_ptr<BattleItemShopDef> getBattleItemShopDef(int32_t id);
    static std::shared_ptr<RankPrizeDef> getRankPrizeDef(int32_t id);
    static std::shared_ptr<ChallengeCubeDef> getChallengeCubeDef(int32_t id);
    static std::shared_ptr<GroundConditionDef> getGroundCondition(int32_t id);
    static std::shared_ptr<ExperienceDef> getExperience(int32_t id);
    static const OrderedMap<int32_t, std::shared_ptr<BoostShopItemDef>>& getBoostShopItems();
    static const OrderedMap<int32_t, std::shared_ptr<LinkBannerDef>>& getLinkBanners();
    static const OrderedMap<int32_t, std::shared_ptr<RoboDef>>& getAllRoboDef();
    static const OrderedMap<int32_t, std::shared_ptr<EventBannerSettingDef>>& getEventBannerSettings();
    static std::shared_ptr<EventBannerSettingDef> getEventBannerSetting(int32_t id);
    // The robo items of a battle reward; none for an id without reward.
    static std::optional<std::vector<std::shared_ptr<ItemParam>>> getBattleRewardRobo(int32_t id);
    // These three throw when the id names nothing.
    static std::shared_ptr<BattleRewardDef> getBattleRewardDef(int32_t id);
    static std::shared_ptr<LeagueDef> getLeague(int32_t id);
    static std::shared_ptr<MissionDef> getMissionDef(int32_t id, int32_t type);
    static std::shared_ptr<UpgradeItemDef> getUpgrade(int32_t id);
    static std::vector<int32_t> getUpgradeKeys();
    static std::shared_ptr<CampaignClearRankParam> getClearRank(const CampaignDef* campaign, int32_t rankId);
    static std::optional<std::vector<std::shared_ptr<ItemParam>>> getSpecialRewardFromIndex(const CampaignDef& campaign,
                                                                                             int32_t index);
    static std::optional<std::vector<std::shared_ptr<ProbableItemDef>>> getRewardList(const ZoneDef& zone,
                                                                                       int32_t campaignIndex);

    // ---- drops and gacha offers drawn from the definitions ----

    // One item of a battle reward, every item as likely as the next; null when the id names no
    // reward or the reward has no items.
    static std::shared_ptr<ItemParam> getBattleReward(int32_t id, const Chance& chance);
    // One pick for every enemy of the campaign's waves that carries a reward, waves and enemies
    // in order.
    static Items getDefeatEnemyReward(const ZoneDef& zone, int32_t campaignIndex, const Chance& chance);
    // The pick of the campaign's escaping enemy at index; null outside the list or without reward.
    static std::shared_ptr<ItemParam> getDefeatEscapeEnemyReward(const CampaignDef& campaign, int32_t index,
                                                                 const Chance& chance);
    // Every defined gacha as offered to the player now, by sort index, then id.
    static std::vector<std::shared_ptr<ShopGachaData>> getGachaList(const UserDataWrapper& player);
    // The offer of one gacha: its replacement for the player's play count applied, and the seconds
    // until its start and end measured on the player's time-zone clock. Null for an unknown id.
    static std::shared_ptr<ShopGachaData> getGacha(int32_t id, const UserDataWrapper& player);

    // ---- formulas ----

    static double getRoboPower(const RoboDef& robo, int32_t level, int32_t evolution, bool isSkill = false,
                               const RaidBattleInfoWrapper* raidInfo = nullptr, double raidPowerRate = 0);
    static int32_t getRoboHP(int32_t roboId, int32_t level, int32_t grade, const RaidBattleInfoWrapper* raidInfo = nullptr);
    static int32_t getNeedExp(int32_t roboId, int32_t level);
    static int32_t getCombineExpenseMoney(int32_t roboId, int32_t level);
    static int32_t getPlayerNeedRankPoint(int32_t rank);
    static int32_t getMaxRobosInDeck(int32_t n);
    static int32_t getEnergy(int32_t rank);
    static int32_t getEnergyInterval(int32_t rank);
    static int32_t getDrawInterval(int32_t rank);
    static int32_t getUpgradeExpense(int32_t id, int32_t level);

    // ---- ranked-match leagues (a league id without definition throws) ----

    static std::vector<int32_t> getMatchPrizeRanks(int32_t leagueId);
    static std::shared_ptr<ItemParam> getMatchPrize(int32_t leagueId, int32_t rank);
    static std::shared_ptr<ItemParam> getMatchPrizeItem(int32_t leagueId, int32_t prizeId);
    static int32_t getMatchRankKey(int32_t leagueId, int32_t rank);
    static int32_t getNextMatchRewardWins(int32_t leagueId, int32_t best);
    static int32_t getNextMatchRewardPoint(int32_t leagueId, int32_t best);

    // ---- views built on the definitions ----

    static std::vector<std::shared_ptr<UpgradeDefWrapper>> getAllUpgradeData();
    static std::shared_ptr<MetalShopItemDef> getMetalShopItemDefAtMetal(int32_t metal);

    // ---- reinforced robos ----

    static ReinforcedMap getReinforcedRoboMap(const ReinforcedList* userList, int32_t planetId = -1,
                                              bool isMatch = false, bool isRaid = false);
    static std::shared_ptr<ReinforcedRoboDef> getReinforcedRobo(int32_t roboId, const ReinforcedList* userList,
                                                                int32_t planetId = -1, bool isMatch = false,
                                                                bool isRaid = false);
    static int32_t getDeckPowerRate(const ReinforcedWrappers& wrappers,
                                    std::span<const std::shared_ptr<RoboData>> robos);
    static int32_t getDeckHpRate(const ReinforcedWrappers& wrappers, std::span<const std::shared_ptr<RoboData>> robos);
    static int32_t getInitEnergyRate(const ReinforcedWrappers& wrappers,
                                     std::span<const std::shared_ptr<RoboData>> robos);
    static int32_t getBattleTimeLimit(const ReinforcedWrappers& wrappers,
                                      std::span<const std::shared_ptr<RoboData>> robos);
    static int32_t getGhostDeckPowerRate(const ReinforcedWrappers& wrappers,
                                         std::span<const std::shared_ptr<BattleRoboData>> robos);
    static int32_t getGhostDeckHpRate(const ReinforcedWrappers& wrappers,
                                      std::span<const std::shared_ptr<BattleRoboData>> robos);
    static int32_t getGhostInitEnergyRate(const ReinforcedWrappers& wrappers,
                                          std::span<const std::shared_ptr<BattleRoboData>> robos);

private:
    enum class DownloadKind { Locale, Version };
    struct Download {
        DownloadKind kind;
        std::string locale;
        int32_t version;
        std::string path;
    };
    static void download(const Download& request, Completed completed, int attempt);
    static void executeRefreshCache(const std::string& path);
    static void clearResourceDirectory();
};

} // namespace tav
