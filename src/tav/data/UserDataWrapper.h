// The logged-in player as the client holds it: the server's player record plus what lives only in
// memory (count-down marks, friends and followers, badge counters, events, raid count-downs). The
// server is authoritative; screens apply what it granted or charged, and the extra responses that
// follow replies keep counters and flags current. One instance, `wrapper`; nothing is stored.
#pragma once

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/PlayerRankDef.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/data/compati/ReinforcedRoboDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/Value.h"
#include "tav/data/compati/ZoneDef.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tav {

class DeckDataWrapper;
class EventDataWrapper;
class RaidBattleInfoWrapper;
class ReinforcedRoboWrapper;
class RoboDataWrapper;
struct EventBannerData;

class UserDataWrapper {
public:
    using Profiles = std::vector<std::shared_ptr<UserProfileData>>;
    using Events = std::vector<std::shared_ptr<EventDataWrapper>>;
    using ReinforcedList = std::vector<std::shared_ptr<ReinforcedRoboDef>>;
    using ReinforcedWrappers = std::map<int32_t, std::shared_ptr<ReinforcedRoboWrapper>>;
    using CubeMap = OrderedMap<int32_t, std::shared_ptr<ChallengeCubeData>>;
    using Devices = std::vector<std::shared_ptr<ChallengeCubeUnlockingDeviceData>>;

    // The one instance; every operation of the player model is called through it.
    static UserDataWrapper wrapper;
    // The current player record, null until the first init; changed in place, replaced by init.
    static inline std::shared_ptr<UserData> data;

    // ---- lifecycle ----

    static void init(std::shared_ptr<UserData> record);
    static bool isInitialized() { return data != nullptr; }
    // Applies the five values of the login reply in order: the player record, the followed users,
    // the unread mail count, the follower count and the player's guild.
    static void applyLoginData(const Value& reply);
    // A fresh instance and no record, as at start.
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // ---- records for play without a server ----

    // Fills an empty record: rank 1, a garage of 128, four empty decks, empty maps and byte
    // arrays, a blank stamina record and one stopped boost.
    static void initDebugUserData(UserData& record);
    // Installs such a record with 5000 free metal and two level-1 robos in deck 0.
    static void initForDebug();
    // Installs a record of a far advanced player: rank 100, upgrades at level 50 as far as the
    // rank allows, main zones 2 to 130 cleared, full battle items and 22 level-1 robos.
    static void initForFull();
    // Installs a record of a player who cleared the first campaign of zones 1 to `cleared` once
    // each, with what those clears gave; `chance` draws the enemies' drops (uniform in [0, 1)).
    static void initForStageTest(int32_t cleared, const std::function<double()>& chance);

    // ---- identity and time ----

    int32_t getUid() const;
    static std::string toFriendKey(int32_t encodedUid);
    std::string getFriendKey() const;
    std::string getPlayerName() const;
    std::string getProfileComment() const;
    int32_t getTimeZoneOffset() const;
    TimeZoneUtil::CalendarTime getTimeZoneTime() const;
    double getTimeZoneTimeInMillis() const;
    void setServerTimeZoneId(std::string id) { serverTimeZoneId_ = std::move(id); }
    const std::optional<std::string>& getServerTimeZoneId() const { return serverTimeZoneId_; }

    // ---- currencies (the paying operations throw on a non-positive amount or short balance) ----

    int32_t getMoney() const;
    void addMoney(int32_t amount);
    int32_t getMetal() const;
    int32_t getChargeMetal() const;
    int32_t getFreeMetal() const;
    void addChargeMetal(int32_t amount);
    void addFreeMetal(int32_t amount);
    // Paid metal first, then free metal.
    void consumeMetal(int32_t amount);
    void consumeChargeMetal(int32_t amount);

    // ---- gacha tickets, battle items, notices, gacha play counts ----

    int32_t getGachaTicket(int32_t id) const;
    void addGachaTicket(int32_t id, int32_t amount);
    int32_t getBattleItemNum(int32_t id) const;
    // The count is one byte: it wraps modulo 256.
    void addBattleItem(int32_t id, int32_t amount = 0);
    int32_t checkNotice(int32_t type) const;
    int32_t getNoticeFlag(int32_t index) const;
    int32_t setNoticeFlag(int32_t index, int32_t type, int32_t flag);
    int32_t getGachaPlayCount(int32_t gachaId) const;
    void increaseGachaPlayCount(int32_t gachaId);
    void setGachaPlayCounts(std::optional<std::vector<int32_t>> counts);
    void setRedrawGachaStartTime(double time);
    double getRedrawGachaStartTime() const;
    double getNextDailyPresentTime() const;

    // ---- league, guild, regional purchase ----

    int32_t getLeagueId() const;
    void setLeagueId(int32_t id);
    int32_t getLeaguePoint() const;
    void addLeaguePoint(int32_t amount);
    int32_t getLeagueSeriesVictories() const;
    bool updateMaxLeagueSeriesVictories(int32_t count);
    int32_t getMaxLeagueSeriesVictories() const;
    bool isLeaguePlayed() const;
    bool updateLeagueMaxPoint(int32_t point);
    int32_t getMaxLeaguePoint() const;
    int32_t getGuildID() const;
    void setGuildID(int32_t id);
    int32_t getGuildPostion() const;
    void setGuildPostion(int32_t position);
    void setPendingKelvoPurchase(bool pending) { pendingKelvoPurchase_ = pending; }
    bool getPendingKelvoPurchase() const { return pendingKelvoPurchase_; }

    // ---- rank, upgrades and battle values ----

    std::shared_ptr<PlayerRankDef> getPlayerRankDef() const;
    int32_t getMaxRank() const;
    bool isMaxRank() const;
    int32_t getPlayerRank(uint32_t addexp = 0) const;
    int32_t getRankPoint() const;
    void addRankPoint(int32_t amount);
    // The rank and the points left over once `points` have paid for every rank-up they reach from
    // `rank`, by the table's needs; the server settles a reward's points by the same rule.
    static std::pair<int32_t, int32_t> rankWithPoints(const PlayerRankDef* ranks, int32_t rank, int64_t points);
    int32_t getNextRankExp(uint32_t addexp = 0) const;
    int32_t getExpRate(uint32_t addexp = 0) const;
    int32_t getUpgradeLevel(int32_t id) const;
    int32_t getUpgradeMaxLevel(int32_t id) const;
    void setUpgradeLevel(int32_t id, int32_t level);
    int32_t increaseUpgradeLevel(int32_t id);
    double getUpgradeValue(int32_t id) const;
    bool existsNewUpgrade(int32_t lastRank) const;
    int32_t getMaxEnergy() const;
    int32_t getInitialEnergy() const;
    uint32_t getCardCostLimit() const;
    uint32_t getEnergyInterval() const;
    uint32_t getDrawInterval() const;
    uint32_t getMeteorDamage(const RaidBattleInfoWrapper* raidInfo = nullptr) const;
    uint32_t getStopTime() const;
    void setCurrentPlanetId(int32_t id) { currentPlanetId_ = id; }
    int32_t getCurrentPlanetId() const { return currentPlanetId_; }
    int32_t getPlayerBalancedAttackBase() const;
    double getPlayerBalancedAttackRate() const;
    void setReinforcedRoboList(std::optional<ReinforcedList> list) { reinforcedRoboList_ = std::move(list); }
    const std::optional<ReinforcedList>& getReinforcedRoboList() const { return reinforcedRoboList_; }
    std::shared_ptr<ReinforcedRoboWrapper> getReinforcedRoboWrapper(int32_t roboId, bool isMatch = false,
                                                                    bool isRaid = false) const;
    ReinforcedWrappers getReinforcedRoboWrappers(bool isMatch = false, bool isRaid = false) const;

    // ---- timers (each count-down advances only when its update runs) ----

    std::shared_ptr<StaminaData> getStaminaData() const;
    void setStaminaData(std::shared_ptr<StaminaData> stamina);
    void consumeStamina(int32_t amount);
    bool updateStamina();
    const std::optional<std::vector<int32_t>>& getBoostTicketTimes() const;
    void setBoostTicketTimes(std::optional<std::vector<int32_t>> times);
    int32_t getBoostTicketRestTime(int32_t id) const;
    void updateBoostTimes();
    int32_t getBoostBonus(int32_t id) const;
    int32_t applyBoostBonus(int32_t id, int32_t value) const;
    void setRaidBattleInfoByString(const std::string& text);
    void setRaidBattleInfo(const std::vector<std::shared_ptr<RaidBattleInfoWrapper>>* list);
    void updateRaidBattleInfo();
    int32_t getRaidNum() const { return raidNum_; }
    int32_t getRaidEscapeRestTime() const { return raidEscapeRestTime_; }
    int32_t getRaidNextBattleRestTime() const { return raidNextBattleRestTime_; }
    bool getRaidRequiredRescue() const { return !rescueRestTime_.empty(); }
    bool getRaidIsCountTime() const { return isCountTime_; }
    const std::vector<int32_t>& getRescueRestTimes() const { return rescueRestTime_; }
    void resetRaidNextBattleRestTime() { raidNextBattleRestTime_ = 0; }
    bool needUpdateFollowerList();

    // ---- zone progress ----

    bool isZoneCleared(int32_t zoneId) const;
    static bool isNormalZone(int32_t zoneId) { return ZoneDef::isNormalZone(zoneId); }
    // Records a clear: 1 for the campaign's first clear, 2 otherwise.
    int32_t countZoneCleared(int32_t zoneId, int32_t campaignId, bool useRank = false, int32_t rankId = -1);
    int32_t getZoneClearedNum(int32_t zoneId, int32_t campaignId) const;
    bool isClearedCampaign(int32_t zoneId, int32_t campaignId) const;
    int32_t getZoneClearedRank(int32_t zoneId, int32_t campaignId) const;
    bool enableChallengeCampaign(const ZoneDef& zone, int32_t campaignId) const;
    void resetZoneClearFlag(int32_t zoneId);
    // Zones of the planets named by decimal ids separated by commas; an unknown id throws.
    void resetPlanet(const std::string& ids);
    int32_t getNumClearedMainZones() const;
    static std::shared_ptr<ItemParam> getSpecialRewardID(const CampaignDef& campaign, int32_t clearNum);

    // ---- robos and decks ----

    std::shared_ptr<RoboData> getRobo(int32_t uniqueKey) const;
    bool hasRobo(int32_t uniqueKey) const;
    std::shared_ptr<RoboDataWrapper> getRoboWrapper(int32_t uniqueKey) const;
    void addRobo(std::shared_ptr<RoboData> robo);
    void removeRobo(int32_t uniqueKey);
    void setRoboEvolution(const RoboData& robo);
    std::shared_ptr<RoboData> roboEvolution(int32_t roboId);
    std::shared_ptr<RoboData> getEvolutionRobo(int32_t roboId) const;
    void addAcquiredRobo(int32_t roboId);
    bool isAcquiredRobo(int32_t roboId) const;
    int32_t hasRoboNum() const;
    int32_t hasOrganizableRoboNum() const;
    int32_t getMaxRoboNum() const;
    bool isMaxRobos() const;
    void setMaxRobos(int32_t sum);
    void addExpForDeckRobo(int32_t type, int32_t amount);
    void addExpForAllRobo(int32_t amount);
    int32_t getRoboCost(int32_t uniqueKey) const;
    int32_t getDeckCost(int32_t index = -1) const;
    std::vector<int32_t> getFavoriteList() const;
    static bool existRoboInArray(const std::vector<std::shared_ptr<RoboData>>& list, const RoboData& robo);
    // Parallel lists over robos in the order they were acquired, from the owned robo of each key
    // (handed to `visit` first) or, for a robo not owned, from a level-1 robo of its kind.
    struct EvolutionInfos {
        std::vector<int32_t> grades;
        std::vector<int32_t> maxLevels;
        std::vector<int32_t> appearNums;
        std::vector<int32_t> hps;
        std::vector<int32_t> atks;
    };
    EvolutionInfos getEvolutionInfos(const std::vector<std::shared_ptr<RoboData>>& robos,
                                     const std::function<void(const std::shared_ptr<RoboData>&)>& visit = nullptr) const;
    int32_t generateRoboUniqueKey();
    std::shared_ptr<BattleDeckData> generateBattleDeckData(int32_t deckType, int32_t limitLevel = 0, bool retry = false);
    void seedRandom(uint32_t seed) { random_.seed(seed); }
    int32_t getDeckSize() const;
    int32_t getCurrentDeckIndex(int32_t type) const;
    void setCurrentDeckIndex(int32_t type, int32_t index);
    std::shared_ptr<DeckData> getDeck(int32_t type, int32_t index = -1) const;
    std::shared_ptr<DeckDataWrapper> getDeckWrapper(int32_t type, int32_t index = -1);
    std::vector<int32_t> getDeckList() const;
    std::shared_ptr<RoboData> getCurrentLeaderRobo() const;
    int32_t getRankingRecordParam(int32_t type) const;
    int32_t getMaxRobosInDeck() const;

    // ---- friends and followers ----

    void setFriendList(std::optional<Profiles> list) { friendList_ = std::move(list); }
    const std::optional<Profiles>& getFriendList() const { return friendList_; }
    int32_t getFriendNum() const;
    std::shared_ptr<UserProfileData> getFriendUserProfileData(int32_t encodedUid) const;
    void addFriend(std::shared_ptr<UserProfileData> profile);
    void removeFriend(const UserProfileData& profile);
    std::shared_ptr<UserProfileData> popFriendByEUid(int32_t encodedUid);
    void increaseFriendRescuedNum(int32_t encodedUid);
    std::optional<Profiles> getPlanetFriendList(int32_t planetIndex) const;
    bool hasPlanetFriendList(int32_t planetIndex) const { return getPlanetFriendList(planetIndex).has_value(); }
    std::optional<Profiles> getMutualFriendList() const;
    void changeFollowGuildInfo(int32_t encodedUid, int32_t guildID, int32_t guildPosition);
    void changeFollowerGuildInfo(int32_t encodedUid, int32_t guildID, int32_t guildPosition);
    int32_t getMaxFollowSum() const;
    void setMaxFollowSum(int32_t sum);
    int32_t getFollowerNum() const { return followerNum_; }
    void setFollowerNum(int32_t num);
    void setFollowerList(std::optional<Profiles> list);
    const std::optional<Profiles>& getFollowerList() const { return followerList_; }
    int32_t getMaxFollowerSum() const;
    void setMaxFollowerSum(int32_t sum);
    int32_t getFriendState(int32_t encodedUid) const;

    // ---- server counters, events, dialog mails ----

    void setNumMails(int32_t num) { mailNum_ = num; }
    int32_t getNumMails() const { return mailNum_; }
    void setNumPresents(int32_t num) { presentNum_ = num; }
    int32_t getNumPresents() const { return presentNum_; }
    void setNumClearMission(int32_t num) { clearMissionNum_ = num; }
    int32_t getNumClearMission() const { return clearMissionNum_; }
    void setNewMission(bool value) { newMission_ = value; }
    bool isNewMission() const { return newMission_; }
    void setNewDailyMission(std::optional<std::vector<uint8_t>> list) { newDailyMissionList_ = std::move(list); }
    const std::optional<std::vector<uint8_t>>& getNewDailyMission() const { return newDailyMissionList_; }
    void setEnableEventData(const std::optional<std::vector<std::shared_ptr<EventBannerData>>>& list);
    const std::optional<Events>& getEnableEventData() const { return enableEventData_; }
    void setEventBannerIDs(const std::optional<std::string>& ids);
    const std::optional<std::vector<std::string>>& getEventBannerIDs() const { return eventBannerIDs_; }
    void pushDialogSystemMail(std::shared_ptr<ReceivedSystemMailData> mail);
    std::shared_ptr<ReceivedSystemMailData> popDialogSystemMail();

    // ---- challenge cubes ----

    void setChallengeCubeMap(CubeMap map);
    void setChallengeCube(std::shared_ptr<ChallengeCubeData> cube);
    void removeChallengeCube(int32_t uniqueKey);
    const CubeMap& getChallengeCubeMap() const;
    std::shared_ptr<ChallengeCubeData> getChallengeCube(int32_t uniqueKey) const;
    int32_t getChallengeCubeNum() const;
    int32_t getMaxChallengeCubeNum() const;
    void setUnlockedChallengeCubeNum(int32_t num) { unlockedChallengeCubeNum_ = num; }
    int32_t getUnlockedChallengeCubeNum() const { return unlockedChallengeCubeNum_; }
    void setChallengeCubeUnlockingDeviceList(std::optional<Devices> list);
    void setChallengeCubeUnlockingDevice(std::shared_ptr<ChallengeCubeUnlockingDeviceData> device);
    const std::optional<Devices>& getChallengeCubeUnlockingDeviceList() const;
    std::shared_ptr<ChallengeCubeUnlockingDeviceData> getChallengeCubeUnlockingDevice(int32_t id) const;
    bool isAlreadySetChallengeCubeInUnlockingDevice(int32_t uniqueKey) const;
    bool isEnabledSetChallengeCubeToUnlockingDevice(int32_t id) const;
    bool isUsableUnlockingDevice(int32_t id) const;
    bool isUnlockedChallengeCubeInUnlockingDevice(int32_t id) const;

    // ---- rewards and caps ----

    // Applies one granted item with the value the server reported for it; a null value changes
    // nothing.
    void addItem(const ItemParam& item, const Value& value);
    bool isItemLimit(const ItemParam* item) const;
    bool addMoneyEnabled(int64_t amount = 0) const;
    bool addMetalEnabled(int64_t amount = 0) const;
    bool addGachaTicketEnabled(int32_t id, int64_t amount = 0) const;
    bool addBattleItemEnabled(int32_t id, int64_t amount = 0) const;
    bool addStaminaEnabled(int64_t amount = 0) const;
    bool addBoostTicketEnabled(int32_t id, int64_t amount) const;
    bool addChallengeCubeEnabled(int64_t amount = 0) const;
    bool addRoboEnabled(int64_t amount) const;
    // For each item: the robo before and after the evolution the item caused (or nulls) and
    // whether its kind was new.
    struct AddedItems {
        std::vector<std::shared_ptr<RoboData>> before;
        std::vector<std::shared_ptr<RoboData>> after;
        std::vector<int32_t> newFlags;
    };
    AddedItems addItems(const std::vector<std::shared_ptr<ItemParam>>& items);

private:
    UserData& record() const;
    uint8_t& zoneByte(int32_t zoneId);
    uint8_t zoneByte(int32_t zoneId) const;
    std::pair<int32_t, int32_t> rankAfter(uint32_t addexp) const;
    void recountUnlockedCubes();
    static int32_t elapsedSince(uint32_t& mark);

    uint32_t lastUpdateStaminaTime_ = 0;
    uint32_t lastUpdateBoostTime_ = 0;
    uint32_t lastUpdateRaidInfoTime_ = 0;
    uint32_t lastUpdateFollowerTime_ = 0;
    std::optional<Profiles> friendList_;
    int32_t followerNum_ = -1;
    std::optional<Profiles> followerList_;
    int32_t mailNum_ = 0;
    int32_t presentNum_ = 0;
    int32_t clearMissionNum_ = 0;
    bool newMission_ = false;
    std::optional<std::vector<uint8_t>> newDailyMissionList_;
    std::optional<std::vector<std::string>> eventBannerIDs_;
    std::optional<Events> enableEventData_;
    std::deque<std::shared_ptr<ReceivedSystemMailData>> dialogSystemMails_;
    int32_t unlockedChallengeCubeNum_ = 0;
    int32_t currentPlanetId_ = 0;
    std::optional<ReinforcedList> reinforcedRoboList_;
    int32_t raidNum_ = 0;
    int32_t raidEscapeRestTime_ = 0;
    int32_t raidNextBattleRestTime_ = 0;
    bool isCountTime_ = true;
    std::vector<int32_t> rescueRestTime_;
    bool pendingKelvoPurchase_ = false;
    std::optional<std::string> serverTimeZoneId_;
    std::mt19937 random_{std::random_device{}()};
};

inline UserDataWrapper UserDataWrapper::wrapper;

} // namespace tav
