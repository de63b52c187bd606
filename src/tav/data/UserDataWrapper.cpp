#include "tav/data/UserDataWrapper.h"

#include "tav/data/DeckDataWrapper.h"
#include "tav/data/EventDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/ServerText.h"
#include "tav/data/UpgradeDefWrapper.h"
#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/RankingRecord.h"
#include "tav/data/compati/StaminaData.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tav {

using zokr::ZoNumber;

namespace {

constexpr int32_t MAIN_ZONE_BIT_COUNT = 8;
constexpr int32_t PLAIN_CAMPAIGN_MAX = 5;
constexpr uint8_t MODE_MASK = 0xC0;
constexpr uint8_t RANK_MASK = 0x3E;
constexpr int32_t MODE_PLAIN = 1;
constexpr int32_t MODE_RANKED = 2;
constexpr int32_t NOT_CHARGING = -1;

// A count the server sends inside a reply: a one-element int list, a number or a decimal text.
int32_t countOf(const Value& value)
{
    if (value.isNumber())
        return ZoNumber::toInt32(value.asNumber());
    if (value.isList() && !value.asList().empty() && value.asList().front().isNumber())
        return ZoNumber::toInt32(value.asList().front().asNumber());
    if (value.isText())
        return ServerText::leadingNumber(value.asText());
    return 0;
}

template <class T>
T elementOr(const std::optional<std::vector<T>>& list, int32_t index, T otherwise)
{
    if (!list || index < 0 || size_t(index) >= list->size())
        return otherwise;
    return (*list)[size_t(index)];
}

// Indexes the server names (zones, tickets, items, devices) are small; one beyond this would only
// make the client allocate without end, so it fails like any reply the client cannot apply.
constexpr int32_t MAX_GROWN_INDEX = 65535;

// The element at index, growing the list with zeros to reach it.
template <class T>
T& grownElement(std::optional<std::vector<T>>& list, int32_t index)
{
    if (index < 0 || index > MAX_GROWN_INDEX)
        throw std::out_of_range("index " + std::to_string(index) + " out of reach");
    if (!list)
        list.emplace();
    if (size_t(index) >= list->size())
        list->resize(size_t(index) + 1, T{});
    return (*list)[size_t(index)];
}

std::shared_ptr<UserProfileData> firstWithUid(const std::optional<UserDataWrapper::Profiles>& list, int32_t uid)
{
    if (list)
        for (const auto& profile : *list)
            if (profile && profile->encodedUid == uid)
                return profile;
    return nullptr;
}

std::vector<int32_t> intsOf(const Value& value)
{
    std::vector<int32_t> ints;
    for (const Value& element : value.asList())
        ints.push_back(element.isNumber() ? ZoNumber::toInt32(element.asNumber()) : 0);
    return ints;
}

void changeGuildInfo(std::optional<UserDataWrapper::Profiles>& list, int32_t uid, int32_t guildID, int32_t position)
{
    if (list)
        for (const auto& profile : *list)
            if (profile && profile->encodedUid == uid) {
                profile->guildID = guildID;
                profile->guildPosition = position;
            }
}

std::optional<std::vector<uint8_t>>& zoneArray(UserData& record, int32_t zoneId)
{
    if (ZoneDef::isNormalZone(zoneId))
        return record.mainZoneClearFlags;
    if (ZoneDef::isEventZone(zoneId))
        return record.eventZoneClearFlags;
    return record.extraZoneClearFlags;
}

uint8_t campaignBit(int32_t campaignId)
{
    // A byte holds campaigns 0 to 7; any other index has no bit to set or test.
    return campaignId >= 0 && campaignId < MAIN_ZONE_BIT_COUNT ? uint8_t(1u << campaignId) : 0;
}

int32_t modeOf(uint8_t flags)
{
    return flags >> 6;
}

const RuleDef* rule()
{
    return GameSetting::def ? GameSetting::def->rule.get() : nullptr;
}

} // namespace

// ---- lifecycle ----

void UserDataWrapper::init(std::shared_ptr<UserData> record)
{
    if (record)
        zokr::Zo::setLocale(record->locale);
    data = std::move(record);
    const uint32_t now = zokr::Zo::timer();
    wrapper.lastUpdateStaminaTime_ = now;
    wrapper.lastUpdateBoostTime_ = now;
    wrapper.setFollowerList(std::nullopt);
    wrapper.setFollowerNum(-1);
    wrapper.dialogSystemMails_.clear();
    wrapper.setReinforcedRoboList(std::nullopt);
}

void UserDataWrapper::applyLoginData(const Value& reply)
{
    const Value::List none;
    const Value::List& values = reply.isList() ? reply.asList() : none;
    auto at = [&values](size_t index) { return index < values.size() ? values[index] : Value(); };
    init(at(0).recordAs<UserData>());
    std::optional<Profiles> friends;
    if (at(1).isList()) {
        friends.emplace();
        for (const Value& element : at(1).asList())
            if (auto profile = element.recordAs<UserProfileData>())
                friends->push_back(std::move(profile));
    }
    wrapper.setFriendList(std::move(friends));
    wrapper.setNumMails(countOf(at(2)));
    wrapper.setFollowerNum(countOf(at(3)));
    GuildDataWrapper::init(at(4).recordAs<GuildData>());
}

void UserDataWrapper::resetForTests()
{
    wrapper = UserDataWrapper();
    data.reset();
}

// ---- records for play without a server ----

namespace {

std::shared_ptr<RoboData> levelOneRobo(int32_t roboId, int32_t uniqueKey)
{
    auto robo = std::make_shared<RoboData>();
    robo->roboId = roboId;
    robo->uniqueKey = uniqueKey;
    robo->level = 1;
    if (const auto def = GameSetting::getRoboDef(roboId))
        robo->appearNum = int8_t(def->appearNumAt(0));
    return robo;
}

// Owns `count` level-1 robos of the settings' kinds in table order, starting over when there are
// fewer kinds, and puts as many of them into deck 0 as it takes.
void ownLevelOneRobos(UserDataWrapper& model, size_t count)
{
    std::vector<int32_t> kinds;
    for (const auto& [id, def] : GameSetting::getAllRoboDef())
        if (def)
            kinds.push_back(id);
    if (kinds.empty())
        return;
    const auto deck = model.getDeckWrapper(UserData::DECK_INDEX_NORMAL, 0);
    for (size_t i = 0; i < count; ++i) {
        const auto robo = levelOneRobo(kinds[i % kinds.size()], model.generateRoboUniqueKey());
        model.addRobo(robo);
        if (deck)
            deck->addRoboKey(robo->uniqueKey);
    }
}

} // namespace

void UserDataWrapper::initDebugUserData(UserData& r)
{
    r.playerRank = 1;
    r.maxRobos = 128;
    // The hard limit is twice the garage, as the server sets it.
    r.roboMaxNum = 2 * r.maxRobos;
    r.roboMap = {};
    r.challengeCubeMap = {};
    r.gachaTicket.emplace();
    r.mainZoneClearFlags.emplace();
    r.eventZoneClearFlags.emplace();
    r.extraZoneClearFlags.emplace();
    r.upgradeCounts.emplace();
    r.materialItems.emplace();
    r.battleItems.emplace();
    r.acquiredRobo.emplace();
    r.acquiredRoboNum = 0;
    r.gachaPlayCounts.emplace();
    r.challengeCubeUnlockingDevice.emplace();
    r.decks.emplace();
    for (int32_t i = 0; i < UserData::DECK_MAX; ++i) {
        auto deck = std::make_shared<DeckData>();
        deck->robos = std::vector<int32_t>(size_t(DeckData::MAX_ROBOS), 0);
        r.decks->push_back(std::move(deck));
    }
    // Matches and raids play the normal deck until one is chosen for them.
    r.currentMatchDeckIndex = -1;
    r.currentRaidDeckIndex = -1;
    r.stamina = std::make_shared<StaminaData>();
    r.boostRestTimes = std::vector<int32_t>{0};
    r.guildID = -1;
    r.guildPosition = -1;
}

void UserDataWrapper::initForDebug()
{
    auto r = std::make_shared<UserData>();
    initDebugUserData(*r);
    r->freeMetal = 5000;
    init(r);
    ownLevelOneRobos(wrapper, 2);
}

void UserDataWrapper::initForFull()
{
    auto r = std::make_shared<UserData>();
    initDebugUserData(*r);
    r->playerRank = 100;
    r->money = 10000;
    r->freeMetal = 10000;
    init(r);
    for (const int32_t id : GameSetting::getUpgradeKeys())
        wrapper.setUpgradeLevel(id, 50);
    for (int32_t zone = 2; zone <= 130; ++zone)
        wrapper.countZoneCleared(zone, 0);
    for (const int32_t item : {ItemParam::BATTLE_METEO, ItemParam::BATTLE_REPLACE, ItemParam::BATTLE_TIMESTOP})
        wrapper.addBattleItem(item, UserData::BATTLEITEM_MAX);
    ownLevelOneRobos(wrapper, 22);
}

namespace {

// A robo a replayed clear gives: combined into the first owned robo of its kind when the money
// pays for the combine (the same kind also raises the grade, as in the garage), else kept.
void receiveStageRobo(UserDataWrapper& model, int32_t roboId)
{
    if (!GameSetting::getRoboDef(roboId))
        return;
    const auto robo = levelOneRobo(roboId, model.generateRoboUniqueKey());
    for (const auto& [key, owned] : UserDataWrapper::data->roboMap) {
        if (!owned || owned->roboId != roboId)
            continue;
        RoboDataWrapper target(owned);
        const int32_t price = target.getCombineExpenseMoney();
        if (price > model.getMoney())
            break;
        const RoboDataWrapper material(robo);
        model.addMoney(-price);
        target.incEvolution(&material);
        target.addExp(uint32_t(material.getCombineExp()));
        return;
    }
    model.addRobo(robo);
}

void receiveStageItem(UserDataWrapper& model, const std::shared_ptr<ItemParam>& item)
{
    if (!item)
        return;
    switch (item->kind) {
    case ItemParam::KIND_ROBO:
        receiveStageRobo(model, item->id);
        break;
    case ItemParam::KIND_MONEY:
    case ItemParam::KIND_BATTLE:
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
    case ItemParam::KIND_GACHA_TICKET:
    case ItemParam::KIND_RANKPOINT:
        // The item stands for the value the server would have reported.
        model.addItem(*item, Value::record(item));
        break;
    default:
        // Stamina, boosts and cubes are server records a settings item cannot stand for.
        break;
    }
}

// The first three upgrades, one level each per player rank in turn, while the money pays.
void buyStageUpgrades(UserDataWrapper& model)
{
    constexpr int32_t ids[] = {UpgradeItemDef::UPGRADE_MAX_ENERGY, UpgradeItemDef::UPGRADE_RECOVER_ENERGY_INTERVAL,
                               UpgradeItemDef::UPGRADE_DRAW_CARD_INTERVAL};
    const int32_t rank = model.getPlayerRank();
    for (int32_t step = 0; step < rank; ++step)
        for (const int32_t id : ids) {
            const auto upgrade = GameSetting::getUpgrade(id);
            const int32_t level = model.getUpgradeLevel(id);
            if (!upgrade || upgrade->type != UpgradeItemDef::TYPE_GAMEMONEY || level >= model.getUpgradeMaxLevel(id))
                continue;
            const int32_t price = GameSetting::getUpgradeExpense(id, level);
            if (price > model.getMoney())
                return;
            model.addMoney(-price);
            model.increaseUpgradeLevel(id);
        }
}

} // namespace

void UserDataWrapper::initForStageTest(int32_t cleared, const std::function<double()>& chance)
{
    auto r = std::make_shared<UserData>();
    initDebugUserData(*r);
    init(r);
    for (int32_t zoneId = 1; zoneId <= cleared; ++zoneId) {
        const auto zone = GameSetting::getZoneDef(zoneId);
        const auto campaign = zone ? zone->campaign(0) : nullptr;
        if (!campaign)
            continue;
        wrapper.addExpForAllRobo(campaign->exp);
        wrapper.addRankPoint(campaign->rankPoint);
        wrapper.addMoney(campaign->rewardMoney);
        wrapper.countZoneCleared(zoneId, 0);
        if (const auto special = getSpecialRewardID(*campaign, wrapper.getZoneClearedNum(zoneId, 0)))
            receiveStageItem(wrapper, special);
        else
            for (const auto& item : GameSetting::getDefeatEnemyReward(*zone, 0, chance))
                receiveStageItem(wrapper, item);
    }
    if (const auto deck = wrapper.getDeckWrapper(UserData::DECK_INDEX_NORMAL, 0))
        for (const auto& [key, robo] : r->roboMap)
            if (robo)
                deck->addRoboKey(key);
    buyStageUpgrades(wrapper);
}

UserData& UserDataWrapper::record() const
{
    if (!data)
        throw std::logic_error("the player model has no player record yet");
    return *data;
}

// ---- identity and time ----

int32_t UserDataWrapper::getUid() const
{
    return data ? data->uid : -1;
}

std::string UserDataWrapper::toFriendKey(int32_t encodedUid)
{
    std::string key = std::to_string(encodedUid);
    if (key.size() < 5)
        key.insert(0, 5 - key.size(), '0');
    return key;
}

std::string UserDataWrapper::getFriendKey() const
{
    return data ? toFriendKey(data->encodedUid) : "---";
}

std::string UserDataWrapper::getPlayerName() const
{
    return record().playerName;
}

std::string UserDataWrapper::getProfileComment() const
{
    const std::string& comment = record().profileComment;
    return comment.empty() ? GameSetting::getUIText("option.player.comment.def") : comment;
}

int32_t UserDataWrapper::getTimeZoneOffset() const
{
    return record().timeZoneOffset;
}

TimeZoneUtil::CalendarTime UserDataWrapper::getTimeZoneTime() const
{
    return TimeZoneUtil::getTimeZoneTime(getTimeZoneOffset());
}

double UserDataWrapper::getTimeZoneTimeInMillis() const
{
    return TimeZoneUtil::getTimeZoneTimeInMillis(getTimeZoneOffset());
}

// ---- currencies ----

int32_t UserDataWrapper::getMoney() const { return record().money; }
void UserDataWrapper::addMoney(int32_t amount) { record().money += amount; }
int32_t UserDataWrapper::getMetal() const { return record().chargeMetal + record().freeMetal; }
int32_t UserDataWrapper::getChargeMetal() const { return record().chargeMetal; }
int32_t UserDataWrapper::getFreeMetal() const { return record().freeMetal; }

void UserDataWrapper::addChargeMetal(int32_t amount)
{
    if (amount <= 0)
        throw std::invalid_argument("paid metal to add must be positive");
    record().chargeMetal += amount;
}

void UserDataWrapper::addFreeMetal(int32_t amount)
{
    if (amount <= 0)
        throw std::invalid_argument("free metal to add must be positive");
    record().freeMetal += amount;
}

void UserDataWrapper::consumeMetal(int32_t amount)
{
    UserData& r = record();
    if (amount <= 0)
        throw std::invalid_argument("metal to pay must be positive");
    if (r.chargeMetal >= amount) {
        r.chargeMetal -= amount;
        return;
    }
    const int32_t rest = amount - r.chargeMetal;
    if (rest > r.freeMetal)
        throw std::runtime_error("not enough metal to pay " + std::to_string(amount));
    r.freeMetal -= rest;
    r.chargeMetal = 0;
}

void UserDataWrapper::consumeChargeMetal(int32_t amount)
{
    UserData& r = record();
    if (amount <= 0)
        throw std::invalid_argument("paid metal to pay must be positive");
    if (amount > r.chargeMetal)
        throw std::runtime_error("not enough paid metal to pay " + std::to_string(amount));
    r.chargeMetal -= amount;
}

// ---- gacha tickets, battle items, notices, gacha play counts ----

int32_t UserDataWrapper::getGachaTicket(int32_t id) const
{
    return elementOr(record().gachaTicket, id, 0);
}

void UserDataWrapper::addGachaTicket(int32_t id, int32_t amount)
{
    if (id < 0)
        return;
    int32_t& count = grownElement(record().gachaTicket, id);
    count = count != 0 ? count + amount : amount;
}

int32_t UserDataWrapper::getBattleItemNum(int32_t id) const
{
    return elementOr<uint8_t>(record().battleItems, id, 0);
}

void UserDataWrapper::addBattleItem(int32_t id, int32_t amount)
{
    if (id < 0)
        return;
    uint8_t& count = grownElement(record().battleItems, id);
    count = uint8_t(count + amount);
}

int32_t UserDataWrapper::checkNotice(int32_t type) const
{
    const auto& notices = record().noticeFlagData;
    if (!notices || !notices->noticeFlags)
        return -1;
    const auto& flags = *notices->noticeFlags;
    for (size_t i = 0; i < flags.size(); ++i)
        if (NoticeFlagData::screenTypeOf(flags[i]) == type && NoticeFlagData::stateOf(flags[i]) == NoticeFlagData::FLAG_SET)
            return int32_t(i);
    return -1;
}

int32_t UserDataWrapper::getNoticeFlag(int32_t index) const
{
    const auto& notices = record().noticeFlagData;
    return notices ? NoticeFlagData::stateOf(elementOr<uint8_t>(notices->noticeFlags, index, 0)) : 0;
}

int32_t UserDataWrapper::setNoticeFlag(int32_t index, int32_t type, int32_t flag)
{
    const uint8_t value = uint8_t(type << 4 | flag);
    if (index < 0)
        return value;
    auto& notices = record().noticeFlagData;
    if (!notices)
        notices = std::make_shared<NoticeFlagData>();
    grownElement(notices->noticeFlags, index) = value;
    return value;
}

int32_t UserDataWrapper::getGachaPlayCount(int32_t gachaId) const
{
    return elementOr(record().gachaPlayCounts, gachaId, 0);
}

void UserDataWrapper::increaseGachaPlayCount(int32_t gachaId)
{
    if (gachaId >= 0)
        ++grownElement(record().gachaPlayCounts, gachaId);
}

void UserDataWrapper::setGachaPlayCounts(std::optional<std::vector<int32_t>> counts)
{
    record().gachaPlayCounts = std::move(counts);
}

void UserDataWrapper::setRedrawGachaStartTime(double time) { record().redrawGachaStartTime = time; }
double UserDataWrapper::getRedrawGachaStartTime() const { return record().redrawGachaStartTime; }
double UserDataWrapper::getNextDailyPresentTime() const { return record().nextDailyPresentTime; }

// ---- league, guild ----

int32_t UserDataWrapper::getLeagueId() const { return record().leagueId; }

void UserDataWrapper::setLeagueId(int32_t id)
{
    UserData& r = record();
    if (id == r.leagueId)
        return;
    r.leagueId = int8_t(id);
    r.maxLeagueSeriesVictories = -1;
}

int32_t UserDataWrapper::getLeaguePoint() const { return record().leaguePoint; }
void UserDataWrapper::addLeaguePoint(int32_t amount) { record().leaguePoint += amount; }
int32_t UserDataWrapper::getLeagueSeriesVictories() const { return std::abs(int32_t(record().leagueSeriesVictories)); }

bool UserDataWrapper::updateMaxLeagueSeriesVictories(int32_t count)
{
    UserData& r = record();
    if (count <= r.maxLeagueSeriesVictories)
        return false;
    r.maxLeagueSeriesVictories = int16_t(count);
    return true;
}

int32_t UserDataWrapper::getMaxLeagueSeriesVictories() const
{
    return std::max<int32_t>(0, record().maxLeagueSeriesVictories);
}

bool UserDataWrapper::isLeaguePlayed() const { return record().maxLeagueSeriesVictories >= 0; }

bool UserDataWrapper::updateLeagueMaxPoint(int32_t point)
{
    UserData& r = record();
    if (point <= r.maxLeaguePoint)
        return false;
    r.maxLeaguePoint = point;
    return true;
}

int32_t UserDataWrapper::getMaxLeaguePoint() const { return record().maxLeaguePoint; }
int32_t UserDataWrapper::getGuildID() const { return record().guildID; }
void UserDataWrapper::setGuildID(int32_t id) { record().guildID = id; }
int32_t UserDataWrapper::getGuildPostion() const { return record().guildPosition; }
void UserDataWrapper::setGuildPostion(int32_t position) { record().guildPosition = int8_t(position); }

// ---- rank, upgrades and battle values ----

std::shared_ptr<PlayerRankDef> UserDataWrapper::getPlayerRankDef() const
{
    return GameSetting::def ? GameSetting::def->playerRank : nullptr;
}

int32_t UserDataWrapper::getMaxRank() const
{
    const auto ranks = getPlayerRankDef();
    return ranks ? ranks->maxRank : 0;
}

bool UserDataWrapper::isMaxRank() const
{
    return record().playerRank >= getMaxRank();
}

std::pair<int32_t, int32_t> UserDataWrapper::rankAfter(uint32_t addexp) const
{
    const auto ranks = getPlayerRankDef();
    const int32_t maxRank = getMaxRank();
    int32_t rank = record().playerRank;
    int64_t points = int64_t(record().rankPoint) + addexp;
    if (ranks && ranks->rankExp) {
        const auto& needs = *ranks->rankExp;
        for (int32_t r = rank; r >= 0 && size_t(r) < needs.size() && rank < maxRank; ++r) {
            const int32_t need = needs[size_t(r)];
            if (points < need)
                break;
            ++rank;
            points -= need;
        }
    }
    if (rank >= maxRank)
        points = 0;
    return {rank, int32_t(points)};
}

int32_t UserDataWrapper::getPlayerRank(uint32_t addexp) const
{
    return addexp > 0 ? rankAfter(addexp).first : record().playerRank;
}

int32_t UserDataWrapper::getRankPoint() const { return record().rankPoint; }

void UserDataWrapper::addRankPoint(int32_t amount)
{
    UserData& r = record();
    r.rankPoint += amount;
    const auto [rank, points] = rankAfter(0);
    r.playerRank = int16_t(rank);
    r.rankPoint = points;
}

int32_t UserDataWrapper::getNextRankExp(uint32_t addexp) const
{
    const auto [rank, points] = addexp > 0 ? rankAfter(addexp) : std::pair<int32_t, int32_t>(record().playerRank, record().rankPoint);
    if (rank >= getMaxRank())
        return 0;
    return GameSetting::getPlayerNeedRankPoint(rank) - points;
}

int32_t UserDataWrapper::getExpRate(uint32_t addexp) const
{
    const auto [rank, points] = addexp > 0 ? rankAfter(addexp) : std::pair<int32_t, int32_t>(record().playerRank, record().rankPoint);
    if (rank >= getMaxRank())
        return 100;
    const int32_t need = GameSetting::getPlayerNeedRankPoint(rank);
    if (need == 0)
        return 0;
    return ZoNumber::toInt32(std::floor(100.0 * points / need));
}

int32_t UserDataWrapper::getUpgradeLevel(int32_t id) const
{
    return elementOr(record().upgradeCounts, id, 0);
}

int32_t UserDataWrapper::getUpgradeMaxLevel(int32_t id) const
{
    return UpgradeDefWrapper(id).getMaxLevel(record().playerRank);
}

void UserDataWrapper::setUpgradeLevel(int32_t id, int32_t level)
{
    if (id >= 0)
        grownElement(record().upgradeCounts, id) = std::min(level, getUpgradeMaxLevel(id));
}

int32_t UserDataWrapper::increaseUpgradeLevel(int32_t id)
{
    if (id < 0)
        return 0;
    int32_t& level = grownElement(record().upgradeCounts, id);
    level = std::min(level + 1, getUpgradeMaxLevel(id));
    return level;
}

double UserDataWrapper::getUpgradeValue(int32_t id) const
{
    return UpgradeDefWrapper::getStaticValue(id, getUpgradeLevel(id), currentPlanetId_);
}

bool UserDataWrapper::existsNewUpgrade(int32_t lastRank) const
{
    const int32_t rank = record().playerRank;
    if (rank <= lastRank)
        return false;
    for (int32_t id = UpgradeItemDef::UPGRADE_MAX_ENERGY; id <= UpgradeItemDef::UPGRADE_FOLLOWER_SUM; ++id) {
        const UpgradeDefWrapper upgrade(id);
        if (upgrade.getMaxLevel(rank) > upgrade.getMaxLevel(lastRank))
            return true;
    }
    return false;
}

int32_t UserDataWrapper::getMaxEnergy() const
{
    return ZoNumber::roundedInt(getUpgradeValue(UpgradeItemDef::UPGRADE_MAX_ENERGY));
}

int32_t UserDataWrapper::getInitialEnergy() const { return getMaxEnergy() / 2; }
uint32_t UserDataWrapper::getCardCostLimit() const { return uint32_t(getInitialEnergy()); }

uint32_t UserDataWrapper::getEnergyInterval() const
{
    const double perSecond = getUpgradeValue(UpgradeItemDef::UPGRADE_RECOVER_ENERGY_INTERVAL);
    return perSecond == 0 ? 0 : ZoNumber::toUint32(ZoNumber::rounded(1000 / perSecond));
}

uint32_t UserDataWrapper::getDrawInterval() const
{
    const double perSecond = getUpgradeValue(UpgradeItemDef::UPGRADE_DRAW_CARD_INTERVAL);
    return perSecond == 0 ? 0 : ZoNumber::toUint32(ZoNumber::rounded(1000 / perSecond));
}

uint32_t UserDataWrapper::getMeteorDamage(const RaidBattleInfoWrapper* raidInfo) const
{
    if (raidInfo && raidInfo->powerUpMeteorEnabled())
        return ZoNumber::toUint32(ZoNumber::rounded(
            GameSetting::getLinearDataValue(raidInfo->raidGroup()->meteorPower, record().playerRank)));
    return ZoNumber::toUint32(ZoNumber::rounded(getUpgradeValue(UpgradeItemDef::UPGRADE_METEOR_DAMAGE)));
}

uint32_t UserDataWrapper::getStopTime() const
{
    return ZoNumber::toUint32(ZoNumber::rounded(getUpgradeValue(UpgradeItemDef::UPGRADE_STOP_TIME)));
}

int32_t UserDataWrapper::getPlayerBalancedAttackBase() const
{
    return PlanetDefWrapper(currentPlanetId_).getPlayerBalancedAttackBase();
}

double UserDataWrapper::getPlayerBalancedAttackRate() const
{
    return PlanetDefWrapper(currentPlanetId_).getPlayerBalancedAttackRate();
}

std::shared_ptr<ReinforcedRoboWrapper> UserDataWrapper::getReinforcedRoboWrapper(int32_t roboId, bool isMatch,
                                                                                 bool isRaid) const
{
    return ReinforcedRoboWrapper::getReinforcedRoboWrapper(
        roboId, reinforcedRoboList_ ? &*reinforcedRoboList_ : nullptr, currentPlanetId_, isMatch, isRaid);
}

UserDataWrapper::ReinforcedWrappers UserDataWrapper::getReinforcedRoboWrappers(bool isMatch, bool isRaid) const
{
    return ReinforcedRoboWrapper::getReinforcedRoboWrappers(reinforcedRoboList_ ? &*reinforcedRoboList_ : nullptr,
                                                            currentPlanetId_, isMatch, isRaid);
}

// ---- timers ----

int32_t UserDataWrapper::elapsedSince(uint32_t& mark)
{
    const uint32_t now = zokr::Zo::timer();
    const int32_t elapsed = int32_t(now - mark);
    mark = now;
    return elapsed;
}

std::shared_ptr<StaminaData> UserDataWrapper::getStaminaData() const { return record().stamina; }

void UserDataWrapper::setStaminaData(std::shared_ptr<StaminaData> stamina)
{
    lastUpdateStaminaTime_ = zokr::Zo::timer();
    record().stamina = std::move(stamina);
}

void UserDataWrapper::consumeStamina(int32_t amount)
{
    if (const auto& stamina = record().stamina)
        stamina->currentValue = int16_t(stamina->currentValue - amount);
}

bool UserDataWrapper::updateStamina()
{
    const int32_t delta = elapsedSince(lastUpdateStaminaTime_);
    StaminaData* stamina = data ? data->stamina.get() : nullptr;
    // -1 marks a charge that does not run; any other rest at or below 0 is a point still owed
    // after a long pause, added one per call.
    if (!stamina || stamina->nextChargeTimeRest == NOT_CHARGING)
        return false;
    stamina->nextChargeTimeRest -= delta;
    if (stamina->nextChargeTimeRest > 0)
        return false;
    stamina->currentValue = int16_t(stamina->currentValue + 1);
    if (stamina->currentValue >= stamina->maxChargeableValue) {
        stamina->nextChargeTimeRest = NOT_CHARGING;
    } else {
        const RuleDef* r = rule();
        stamina->nextChargeTimeRest += r ? r->staminaChargeTime : 0;
    }
    return true;
}

const std::optional<std::vector<int32_t>>& UserDataWrapper::getBoostTicketTimes() const
{
    return record().boostRestTimes;
}

void UserDataWrapper::setBoostTicketTimes(std::optional<std::vector<int32_t>> times)
{
    record().boostRestTimes = std::move(times);
    lastUpdateBoostTime_ = zokr::Zo::timer();
}

int32_t UserDataWrapper::getBoostTicketRestTime(int32_t id) const
{
    return elementOr(record().boostRestTimes, id, 0);
}

void UserDataWrapper::updateBoostTimes()
{
    const int32_t delta = elapsedSince(lastUpdateBoostTime_);
    if (!data || !data->boostRestTimes)
        return;
    for (int32_t& rest : *data->boostRestTimes)
        if (rest > 0)
            rest = std::max(0, rest - delta);
}

int32_t UserDataWrapper::getBoostBonus(int32_t id) const
{
    return getBoostTicketRestTime(id) > 0 ? UserData::BOOST_VALUE : 0;
}

int32_t UserDataWrapper::applyBoostBonus(int32_t id, int32_t value) const
{
    if (getBoostTicketRestTime(id) <= 0)
        return value;
    return value + ZoNumber::roundedInt(double(value) * UserData::BOOST_VALUE / 100);
}

void UserDataWrapper::setRaidBattleInfoByString(const std::string& text)
{
    const auto fields = ServerText::splitAtCommas(text);
    auto field = [&fields](size_t index) { return index < fields.size() ? ServerText::leadingNumber(fields[index]) : 0; };
    raidNum_ = field(0);
    raidEscapeRestTime_ = field(1);
    raidNextBattleRestTime_ = field(2);
    isCountTime_ = field(3) == 1;
    rescueRestTime_.clear();
    for (size_t i = 4; i < fields.size(); ++i)
        rescueRestTime_.push_back(field(i));
    lastUpdateRaidInfoTime_ = zokr::Zo::timer();
}

void UserDataWrapper::setRaidBattleInfo(const std::vector<std::shared_ptr<RaidBattleInfoWrapper>>* list)
{
    raidNum_ = 0;
    raidEscapeRestTime_ = 0;
    raidNextBattleRestTime_ = 0;
    isCountTime_ = true;
    rescueRestTime_.clear();
    lastUpdateRaidInfoTime_ = zokr::Zo::timer();
    if (!list)
        return;
    raidNum_ = int32_t(list->size());
    for (const auto& raid : *list) {
        if (!raid)
            continue;
        if (raid->isMaster()) {
            raidEscapeRestTime_ = raid->restTime();
            raidNextBattleRestTime_ = raid->nextBattleRestTime();
            isCountTime_ = raid->isCountTime();
        } else {
            rescueRestTime_.push_back(raid->rescueRestTime());
        }
    }
}

void UserDataWrapper::updateRaidBattleInfo()
{
    const int32_t delta = elapsedSince(lastUpdateRaidInfoTime_);
    if (raidEscapeRestTime_ > 0 && isCountTime_) {
        raidEscapeRestTime_ = std::max(0, raidEscapeRestTime_ - delta);
        if (raidEscapeRestTime_ == 0)
            raidNum_ = std::max(0, raidNum_ - 1);
    }
    if (raidNextBattleRestTime_ > 0)
        raidNextBattleRestTime_ = std::max(0, raidNextBattleRestTime_ - delta);
    for (size_t i = 0; i < rescueRestTime_.size();) {
        rescueRestTime_[i] = std::max(0, rescueRestTime_[i] - delta);
        if (rescueRestTime_[i] == 0) {
            raidNum_ = std::max(0, raidNum_ - 1);
            rescueRestTime_.erase(rescueRestTime_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

bool UserDataWrapper::needUpdateFollowerList()
{
    bool answer = followerNum_ == -1;
    const uint32_t now = zokr::Zo::timer();
    const RuleDef* r = rule();
    if (answer || int32_t(now - lastUpdateFollowerTime_) > (r ? r->reloadFollowerTime : 0)) {
        answer = true;
        lastUpdateFollowerTime_ = now;
    }
    return answer;
}

// ---- zone progress ----

uint8_t UserDataWrapper::zoneByte(int32_t zoneId) const
{
    return elementOr<uint8_t>(zoneArray(record(), zoneId), ZoneDef::clearIndex(zoneId), 0);
}

uint8_t& UserDataWrapper::zoneByte(int32_t zoneId)
{
    const int32_t index = ZoneDef::clearIndex(zoneId);
    if (index < 0)
        throw std::out_of_range("no zone " + std::to_string(zoneId));
    return grownElement(zoneArray(record(), zoneId), index);
}

bool UserDataWrapper::isZoneCleared(int32_t zoneId) const
{
    return zoneByte(zoneId) != 0;
}

int32_t UserDataWrapper::countZoneCleared(int32_t zoneId, int32_t campaignId, bool useRank, int32_t rankId)
{
    uint8_t& flags = zoneByte(zoneId);
    const uint8_t before = flags;
    const uint8_t bit = campaignBit(campaignId);
    if (ZoneDef::isNormalZone(zoneId)) {
        flags |= bit;
    } else {
        int32_t mode = modeOf(before);
        if (mode == 0) {
            mode = useRank ? MODE_RANKED : MODE_PLAIN;
            flags = uint8_t((flags & ~MODE_MASK) | mode << 6);
        }
        if (mode == MODE_RANKED && campaignId <= 0) {
            flags |= bit;
            // Rank ids are 0 to 31; a larger one would spill into the mode bits, so it is cut to 5 bits.
            const int32_t storedRank = (before & RANK_MASK) >> 1;
            if (rankId >= 0 && (!(before & bit) || rankId < storedRank))
                flags = uint8_t((flags & ~RANK_MASK) | ((rankId & 0x1F) << 1));
        } else if (mode != MODE_RANKED && campaignId <= PLAIN_CAMPAIGN_MAX) {
            flags |= bit;
        }
    }
    return before & bit ? 2 : 1;
}

int32_t UserDataWrapper::getZoneClearedNum(int32_t zoneId, int32_t campaignId) const
{
    const uint8_t flags = zoneByte(zoneId);
    const uint8_t bit = campaignBit(campaignId);
    if (ZoneDef::isNormalZone(zoneId))
        return flags & bit ? 1 : 0;
    const int32_t mode = modeOf(flags);
    const bool recorded = mode == MODE_RANKED ? campaignId <= 0 : campaignId <= PLAIN_CAMPAIGN_MAX;
    return recorded && (flags & bit) ? 1 : 0;
}

bool UserDataWrapper::isClearedCampaign(int32_t zoneId, int32_t campaignId) const
{
    return getZoneClearedNum(zoneId, campaignId) > 0;
}

int32_t UserDataWrapper::getZoneClearedRank(int32_t zoneId, int32_t campaignId) const
{
    if (ZoneDef::isNormalZone(zoneId) || campaignId > 0)
        return -1;
    const uint8_t flags = zoneByte(zoneId);
    if (modeOf(flags) != MODE_RANKED || getZoneClearedNum(zoneId, campaignId) == 0)
        return -1;
    return (flags & RANK_MASK) >> 1;
}

bool UserDataWrapper::enableChallengeCampaign(const ZoneDef& zone, int32_t campaignId) const
{
    const auto campaign = zone.campaign(campaignId);
    if (!campaign)
        return false;
    return campaign->requestsMet([this, &zone](int32_t index) { return isClearedCampaign(zone.id, index); });
}

void UserDataWrapper::resetZoneClearFlag(int32_t zoneId)
{
    auto& flags = zoneArray(record(), zoneId);
    const int32_t index = ZoneDef::clearIndex(zoneId);
    if (flags && index >= 0 && size_t(index) < flags->size())
        (*flags)[size_t(index)] = 0;
}

void UserDataWrapper::resetPlanet(const std::string& ids)
{
    for (const std::string_view field : ServerText::splitAtCommas(ids)) {
        const int32_t id = ServerText::leadingNumber(field);
        const auto planet = PlanetDefWrapper::getPlanetData(id);
        if (!planet->def)
            throw std::runtime_error("reset_planet: no planet " + std::to_string(id));
        if (const auto& zones = planet->getZones())
            for (const int32_t zoneId : *zones)
                resetZoneClearFlag(zoneId);
    }
}

int32_t UserDataWrapper::getNumClearedMainZones() const
{
    const auto& flags = record().mainZoneClearFlags;
    const size_t n = flags ? flags->size() : 0;
    for (size_t i = 1; i < n; ++i)
        if ((*flags)[i] == 0)
            return int32_t(i);
    return int32_t(n);
}

std::shared_ptr<ItemParam> UserDataWrapper::getSpecialRewardID(const CampaignDef& campaign, int32_t clearNum)
{
    if (campaign.specialRewards)
        for (const auto& reward : *campaign.specialRewards)
            if (reward && reward->clearNum == clearNum)
                return reward->item;
    return nullptr;
}

// ---- robos and decks ----

std::shared_ptr<RoboData> UserDataWrapper::getRobo(int32_t uniqueKey) const
{
    const auto* found = record().roboMap.find(uniqueKey);
    return found ? *found : nullptr;
}

bool UserDataWrapper::hasRobo(int32_t uniqueKey) const
{
    return getRobo(uniqueKey) != nullptr;
}

std::shared_ptr<RoboDataWrapper> UserDataWrapper::getRoboWrapper(int32_t uniqueKey) const
{
    auto robo = getRobo(uniqueKey);
    return robo ? std::make_shared<RoboDataWrapper>(std::move(robo)) : nullptr;
}

void UserDataWrapper::addRobo(std::shared_ptr<RoboData> robo)
{
    if (!robo)
        return;
    const int32_t roboId = robo->roboId;
    const int32_t key = robo->uniqueKey;
    record().roboMap.set(key, std::move(robo));
    addAcquiredRobo(roboId);
}

void UserDataWrapper::removeRobo(int32_t uniqueKey)
{
    UserData& r = record();
    r.roboMap.erase(uniqueKey);
    if (!r.decks)
        return;
    for (const auto& deck : *r.decks)
        if (deck && deck->robos)
            std::replace(deck->robos->begin(), deck->robos->end(), uniqueKey, 0);
}

void UserDataWrapper::setRoboEvolution(const RoboData& robo)
{
    if (const auto owned = getRobo(robo.uniqueKey))
        owned->evolutionGrade = robo.evolutionGrade;
}

std::shared_ptr<RoboData> UserDataWrapper::roboEvolution(int32_t roboId)
{
    for (const auto& [key, robo] : record().roboMap)
        if (robo && GameSetting::getRoboDef(robo->roboId) && RoboDataWrapper(robo).incEvolutionFromId(roboId))
            return robo;
    return nullptr;
}

std::shared_ptr<RoboData> UserDataWrapper::getEvolutionRobo(int32_t roboId) const
{
    for (const auto& [key, robo] : record().roboMap)
        if (robo && GameSetting::getRoboDef(robo->roboId) && RoboDataWrapper(robo).canEvolutionFromId(roboId))
            return robo;
    return nullptr;
}

void UserDataWrapper::addAcquiredRobo(int32_t roboId)
{
    if (isAcquiredRobo(roboId))
        return;
    UserData& r = record();
    const int32_t count = std::max(0, r.acquiredRoboNum);
    grownElement(r.acquiredRobo, count) = roboId;
    r.acquiredRoboNum = count + 1;
    // Only the valid entries are sorted: a list longer than its count keeps its free places at
    // the end, where the next id is written.
    std::sort(r.acquiredRobo->begin(), r.acquiredRobo->begin() + r.acquiredRoboNum);
}

bool UserDataWrapper::isAcquiredRobo(int32_t roboId) const
{
    const auto& acquired = record().acquiredRobo;
    return acquired && std::find(acquired->begin(), acquired->end(), roboId) != acquired->end();
}

int32_t UserDataWrapper::hasRoboNum() const
{
    return int32_t(record().roboMap.size());
}

int32_t UserDataWrapper::hasOrganizableRoboNum() const
{
    int32_t count = 0;
    for (const auto& [key, robo] : record().roboMap) {
        const auto def = robo ? GameSetting::getRoboDef(robo->roboId) : nullptr;
        if (def && !def->organizeDisabled)
            ++count;
    }
    return count;
}

int32_t UserDataWrapper::getMaxRoboNum() const { return record().maxRobos; }
bool UserDataWrapper::isMaxRobos() const { return hasRoboNum() > record().maxRobos; }

void UserDataWrapper::setMaxRobos(int32_t sum)
{
    record().maxRobos = sum;
    record().roboMaxNum = 2 * sum;
}

void UserDataWrapper::addExpForDeckRobo(int32_t type, int32_t amount)
{
    const auto deck = getDeck(type);
    if (!deck || !deck->robos)
        return;
    for (const int32_t key : *deck->robos)
        if (key > 0)
            if (const auto robo = getRobo(key); robo && GameSetting::getRoboDef(robo->roboId))
                RoboDataWrapper(robo).addExp(uint32_t(amount));
}

void UserDataWrapper::addExpForAllRobo(int32_t amount)
{
    for (const auto& [key, robo] : record().roboMap) {
        const auto def = robo ? GameSetting::getRoboDef(robo->roboId) : nullptr;
        if (def && !def->organizeDisabled)
            RoboDataWrapper(robo).addExp(uint32_t(amount));
    }
}

int32_t UserDataWrapper::getRoboCost(int32_t uniqueKey) const
{
    const auto robo = getRobo(uniqueKey);
    const auto def = robo ? GameSetting::getRoboDef(robo->roboId) : nullptr;
    return def ? def->cost : 0;
}

int32_t UserDataWrapper::getDeckCost(int32_t index) const
{
    const auto deck = getDeck(UserData::DECK_INDEX_NORMAL, index);
    int32_t cost = 0;
    if (deck && deck->robos)
        for (const int32_t key : *deck->robos)
            if (key > 0)
                cost += getRoboCost(key);
    return cost;
}

std::vector<int32_t> UserDataWrapper::getFavoriteList() const
{
    std::vector<int32_t> list;
    for (const auto& [key, robo] : record().roboMap) {
        list.push_back(key);
        list.push_back(robo && robo->favorite >= 1 ? 1 : 0);
    }
    return list;
}

bool UserDataWrapper::existRoboInArray(const std::vector<std::shared_ptr<RoboData>>& list, const RoboData& robo)
{
    return std::any_of(list.begin(), list.end(),
                       [&robo](const auto& entry) { return entry && entry->uniqueKey == robo.uniqueKey; });
}

UserDataWrapper::EvolutionInfos UserDataWrapper::getEvolutionInfos(
    const std::vector<std::shared_ptr<RoboData>>& robos,
    const std::function<void(const std::shared_ptr<RoboData>&)>& visit) const
{
    std::vector<std::shared_ptr<RoboData>> sorted;
    for (const auto& robo : robos)
        if (robo)
            sorted.push_back(robo);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->acquiredTime < b->acquiredTime; });
    EvolutionInfos infos;
    for (const auto& robo : sorted) {
        auto source = getRobo(robo->uniqueKey);
        if (source && visit)
            visit(source);
        if (!source)
            source = levelOneRobo(robo->roboId, robo->uniqueKey);
        const RoboDataWrapper view(source);
        infos.grades.push_back(view.getEvolution());
        infos.maxLevels.push_back(view.getMaxLevel());
        infos.appearNums.push_back(view.getAppearNum());
        infos.hps.push_back(view.getHP());
        infos.atks.push_back(view.getAtk());
    }
    return infos;
}

int32_t UserDataWrapper::generateRoboUniqueKey()
{
    std::uniform_int_distribution<int32_t> draw(1, std::numeric_limits<int32_t>::max() - 1);
    for (;;) {
        const int32_t key = draw(random_);
        if (!hasRobo(key))
            return key;
    }
}

std::shared_ptr<BattleDeckData> UserDataWrapper::generateBattleDeckData(int32_t deckType, int32_t limitLevel, bool retry)
{
    auto battle = std::make_shared<BattleDeckData>();
    battle->robos.emplace();
    battle->roboIndices.emplace();
    auto& robos = *battle->robos;
    auto& indices = *battle->roboIndices;
    if (const auto deck = getDeck(deckType); deck && deck->robos)
        for (const int32_t key : *deck->robos)
            if (key > 0)
                if (auto robo = getRobo(key))
                    robos.push_back(std::move(robo));
    for (size_t p = 0; p < robos.size(); ++p)
        indices.insert(indices.end(), size_t(std::max<int8_t>(0, robos[p]->appearNum)), int32_t(p));
    for (size_t i = 0; i < indices.size(); ++i)
        std::swap(indices[i], indices[std::uniform_int_distribution<size_t>(0, i)(random_)]);
    // The leader's card is drawn first.
    const auto leader = std::find(indices.begin(), indices.end(), 0);
    if (leader != indices.end() && leader != indices.begin())
        std::iter_swap(leader, indices.begin());
    const size_t n = indices.size();
    battle->roboCombineLevels.emplace(n, 0);
    if (retry && n > 0) {
        const RuleDef* r = rule();
        const size_t active = std::min(n, size_t(std::max<int16_t>(0, r ? r->drawCardMax : 0)));
        const int32_t level = r ? r->retryCombineCardLevel : 0;
        std::vector<size_t> activeOrder(active);
        std::vector<size_t> inactiveOrder(n - active);
        for (size_t i = 0; i < active; ++i)
            activeOrder[i] = i;
        for (size_t i = active; i < n; ++i)
            inactiveOrder[i - active] = i;
        std::shuffle(activeOrder.begin(), activeOrder.end(), random_);
        std::shuffle(inactiveOrder.begin(), inactiveOrder.end(), random_);
        auto& levels = *battle->roboCombineLevels;
        int32_t remaining = r ? r->retryCombineCardNum : 0;
        std::vector<bool> used(n, false);
        if (!activeOrder.empty()) {
            levels[activeOrder.front()] = level;
            used[activeOrder.front()] = true;
            --remaining;
        }
        for (const size_t position : inactiveOrder) {
            levels[position] = level;
            if (--remaining <= 0)
                break;
        }
        for (const size_t position : activeOrder) {
            if (remaining <= 0)
                break;
            if (used[position])
                continue;
            levels[position] = level;
            --remaining;
        }
    }
    if (limitLevel > 0)
        for (auto& robo : robos)
            if (robo->level > limitLevel) {
                robo = RoboDataWrapper::clone(*robo);
                robo->level = limitLevel;
            }
    return battle;
}

int32_t UserDataWrapper::getDeckSize() const
{
    const auto& decks = record().decks;
    return decks ? int32_t(decks->size()) : 0;
}

int32_t UserDataWrapper::getCurrentDeckIndex(int32_t type) const
{
    const UserData& r = record();
    if (type == UserData::DECK_INDEX_MATCH && r.currentMatchDeckIndex >= 0)
        return r.currentMatchDeckIndex;
    if (type == UserData::DECK_INDEX_RAID && r.currentRaidDeckIndex >= 0)
        return r.currentRaidDeckIndex;
    return r.currentDeckIndex;
}

void UserDataWrapper::setCurrentDeckIndex(int32_t type, int32_t index)
{
    UserData& r = record();
    if (type == UserData::DECK_INDEX_MATCH)
        r.currentMatchDeckIndex = index;
    else if (type == UserData::DECK_INDEX_RAID)
        r.currentRaidDeckIndex = index;
    else
        r.currentDeckIndex = index;
}

std::shared_ptr<DeckData> UserDataWrapper::getDeck(int32_t type, int32_t index) const
{
    return elementOr<std::shared_ptr<DeckData>>(record().decks, index < 0 ? getCurrentDeckIndex(type) : index, nullptr);
}

std::shared_ptr<DeckDataWrapper> UserDataWrapper::getDeckWrapper(int32_t type, int32_t index)
{
    return std::make_shared<DeckDataWrapper>(getDeck(type, index), *this);
}

std::vector<int32_t> UserDataWrapper::getDeckList() const
{
    std::vector<int32_t> keys;
    if (const auto& decks = record().decks)
        for (const auto& deck : *decks)
            if (deck && deck->robos)
                keys.insert(keys.end(), deck->robos->begin(), deck->robos->end());
    return keys;
}

std::shared_ptr<RoboData> UserDataWrapper::getCurrentLeaderRobo() const
{
    const auto deck = getDeck(UserData::DECK_INDEX_NORMAL);
    const int32_t key = deck ? elementOr(deck->robos, 0, 0) : 0;
    return key > 0 ? getRobo(key) : nullptr;
}

int32_t UserDataWrapper::getRankingRecordParam(int32_t type) const
{
    const auto deck = getDeck(type);
    const int32_t key = deck ? elementOr(deck->robos, 0, 0) : 0;
    const auto leader = key > 0 ? getRobo(key) : nullptr;
    return RankingRecord::packParam(record().playerRank, leader ? leader->roboId : 0);
}

int32_t UserDataWrapper::getMaxRobosInDeck() const
{
    return GameSetting::getMaxRobosInDeck(getNumClearedMainZones());
}

// ---- friends and followers ----

int32_t UserDataWrapper::getFriendNum() const
{
    return friendList_ ? int32_t(friendList_->size()) : 0;
}

std::shared_ptr<UserProfileData> UserDataWrapper::getFriendUserProfileData(int32_t encodedUid) const
{
    return firstWithUid(friendList_, encodedUid);
}

void UserDataWrapper::addFriend(std::shared_ptr<UserProfileData> profile)
{
    if (!profile)
        return;
    if (!friendList_)
        friendList_.emplace();
    if (!firstWithUid(friendList_, profile->encodedUid))
        friendList_->push_back(std::move(profile));
}

void UserDataWrapper::removeFriend(const UserProfileData& profile)
{
    if (!friendList_)
        return;
    const auto found = std::find_if(friendList_->begin(), friendList_->end(),
                                    [&profile](const auto& p) { return p && p->encodedUid == profile.encodedUid; });
    if (found != friendList_->end())
        friendList_->erase(found);
}

std::shared_ptr<UserProfileData> UserDataWrapper::popFriendByEUid(int32_t encodedUid)
{
    std::shared_ptr<UserProfileData> removed;
    if (friendList_) {
        const auto found = std::find_if(friendList_->begin(), friendList_->end(),
                                        [encodedUid](const auto& p) { return p && p->encodedUid == encodedUid; });
        if (found != friendList_->end()) {
            removed = *found;
            friendList_->erase(found);
        }
    }
    if (followerList_)
        for (const auto& follower : *followerList_)
            if (follower && follower->encodedUid == encodedUid &&
                follower->followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL) {
                follower->followState = UserProfileData::FOLLOWSTATE_FOLLOWER;
                break;
            }
    return removed;
}

void UserDataWrapper::increaseFriendRescuedNum(int32_t encodedUid)
{
    if (const auto profile = firstWithUid(friendList_, encodedUid))
        ++profile->rescuedNum;
}

std::optional<UserDataWrapper::Profiles> UserDataWrapper::getPlanetFriendList(int32_t planetIndex) const
{
    if (!friendList_)
        return std::nullopt;
    Profiles found;
    for (const auto& profile : *friendList_)
        if (profile && (profile->numClearedMainZones - 1) / 10 + 1 == planetIndex)
            found.push_back(profile);
    return found.empty() ? std::nullopt : std::optional<Profiles>(std::move(found));
}

std::optional<UserDataWrapper::Profiles> UserDataWrapper::getMutualFriendList() const
{
    if (!friendList_)
        return std::nullopt;
    Profiles mutual;
    for (const auto& profile : *friendList_)
        if (profile && profile->followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL)
            mutual.push_back(profile);
    return mutual;
}

void UserDataWrapper::changeFollowGuildInfo(int32_t encodedUid, int32_t guildID, int32_t guildPosition)
{
    changeGuildInfo(friendList_, encodedUid, guildID, guildPosition);
}

void UserDataWrapper::changeFollowerGuildInfo(int32_t encodedUid, int32_t guildID, int32_t guildPosition)
{
    changeGuildInfo(followerList_, encodedUid, guildID, guildPosition);
}

int32_t UserDataWrapper::getMaxFollowSum() const { return record().maxFollowNum; }
void UserDataWrapper::setMaxFollowSum(int32_t sum) { record().maxFollowNum = sum; }
int32_t UserDataWrapper::getMaxFollowerSum() const { return record().maxFollowerNum; }
void UserDataWrapper::setMaxFollowerSum(int32_t sum) { record().maxFollowerNum = sum; }

void UserDataWrapper::setFollowerNum(int32_t num)
{
    followerNum_ = num;
    if (num != 0)
        followerList_.reset();
}

void UserDataWrapper::setFollowerList(std::optional<Profiles> list)
{
    followerList_ = std::move(list);
    if (!friendList_)
        return;
    if (followerList_)
        for (const auto& follower : *followerList_) {
            if (!follower || follower->followState != UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL)
                continue;
            for (const auto& friendProfile : *friendList_)
                if (friendProfile && friendProfile->encodedUid == follower->encodedUid &&
                    friendProfile->followState == UserProfileData::FOLLOWSTATE_FOLLOW) {
                    friendProfile->followState = UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL;
                    break;
                }
        }
    for (const auto& friendProfile : *friendList_)
        if (friendProfile && friendProfile->followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL &&
            !firstWithUid(followerList_, friendProfile->encodedUid))
            friendProfile->followState = UserProfileData::FOLLOWSTATE_FOLLOW;
}

int32_t UserDataWrapper::getFriendState(int32_t encodedUid) const
{
    if (const auto profile = firstWithUid(friendList_, encodedUid); profile && profile->followState != 0)
        return profile->followState;
    const auto follower = firstWithUid(followerList_, encodedUid);
    return follower ? follower->followState : 0;
}

// ---- server counters, events, dialog mails ----

void UserDataWrapper::setEnableEventData(const std::optional<std::vector<std::shared_ptr<EventBannerData>>>& list)
{
    if (!list) {
        enableEventData_.reset();
        return;
    }
    Events events;
    for (const auto& banner : *list)
        events.push_back(std::make_shared<EventDataWrapper>(banner));
    enableEventData_ = std::move(events);
}

void UserDataWrapper::setEventBannerIDs(const std::optional<std::string>& ids)
{
    if (!ids || *ids == "null") {
        eventBannerIDs_.reset();
        return;
    }
    std::vector<std::string> list;
    for (const std::string_view id : ServerText::splitAtCommas(*ids))
        list.emplace_back(id);
    eventBannerIDs_ = std::move(list);
}

void UserDataWrapper::pushDialogSystemMail(std::shared_ptr<ReceivedSystemMailData> mail)
{
    dialogSystemMails_.push_back(std::move(mail));
}

std::shared_ptr<ReceivedSystemMailData> UserDataWrapper::popDialogSystemMail()
{
    if (dialogSystemMails_.empty())
        return nullptr;
    auto mail = std::move(dialogSystemMails_.front());
    dialogSystemMails_.pop_front();
    return mail;
}

// ---- challenge cubes ----

void UserDataWrapper::recountUnlockedCubes()
{
    int32_t unlocked = 0;
    for (const auto& [key, cube] : record().challengeCubeMap)
        if (cube && cube->restRequiredStamina <= 0)
            ++unlocked;
    unlockedChallengeCubeNum_ = unlocked;
}

void UserDataWrapper::setChallengeCubeMap(CubeMap map)
{
    record().challengeCubeMap = std::move(map);
    recountUnlockedCubes();
}

void UserDataWrapper::setChallengeCube(std::shared_ptr<ChallengeCubeData> cube)
{
    if (!cube)
        return;
    const int32_t key = cube->uniqueKey;
    record().challengeCubeMap.set(key, std::move(cube));
    recountUnlockedCubes();
}

void UserDataWrapper::removeChallengeCube(int32_t uniqueKey)
{
    record().challengeCubeMap.erase(uniqueKey);
    recountUnlockedCubes();
}

const UserDataWrapper::CubeMap& UserDataWrapper::getChallengeCubeMap() const
{
    return record().challengeCubeMap;
}

std::shared_ptr<ChallengeCubeData> UserDataWrapper::getChallengeCube(int32_t uniqueKey) const
{
    const auto* found = record().challengeCubeMap.find(uniqueKey);
    return found ? *found : nullptr;
}

int32_t UserDataWrapper::getChallengeCubeNum() const { return int32_t(record().challengeCubeMap.size()); }
int32_t UserDataWrapper::getMaxChallengeCubeNum() const { return record().maxChallengeCubes; }

void UserDataWrapper::setChallengeCubeUnlockingDeviceList(std::optional<Devices> list)
{
    record().challengeCubeUnlockingDevice = std::move(list);
}

void UserDataWrapper::setChallengeCubeUnlockingDevice(std::shared_ptr<ChallengeCubeUnlockingDeviceData> device)
{
    if (device && device->id >= 0)
        grownElement(record().challengeCubeUnlockingDevice, device->id) = std::move(device);
}

const std::optional<UserDataWrapper::Devices>& UserDataWrapper::getChallengeCubeUnlockingDeviceList() const
{
    return record().challengeCubeUnlockingDevice;
}

std::shared_ptr<ChallengeCubeUnlockingDeviceData> UserDataWrapper::getChallengeCubeUnlockingDevice(int32_t id) const
{
    return elementOr<std::shared_ptr<ChallengeCubeUnlockingDeviceData>>(record().challengeCubeUnlockingDevice, id,
                                                                        nullptr);
}

bool UserDataWrapper::isAlreadySetChallengeCubeInUnlockingDevice(int32_t uniqueKey) const
{
    const auto& devices = record().challengeCubeUnlockingDevice;
    return devices && std::any_of(devices->begin(), devices->end(),
                                  [uniqueKey](const auto& d) { return d && d->cubeKey == uniqueKey; });
}

bool UserDataWrapper::isEnabledSetChallengeCubeToUnlockingDevice(int32_t id) const
{
    const auto device = getChallengeCubeUnlockingDevice(id);
    return device && device->cubeKey <= 0;
}

bool UserDataWrapper::isUsableUnlockingDevice(int32_t id) const
{
    const auto device = getChallengeCubeUnlockingDevice(id);
    return device && (device->restUsableNum > 0 || device->restUsableNum == -1);
}

bool UserDataWrapper::isUnlockedChallengeCubeInUnlockingDevice(int32_t id) const
{
    const auto device = getChallengeCubeUnlockingDevice(id);
    if (!device || device->cubeKey <= 0)
        return false;
    const auto cube = getChallengeCube(device->cubeKey);
    return cube && cube->restRequiredStamina <= 0;
}

// ---- rewards and caps ----

void UserDataWrapper::addItem(const ItemParam& item, const Value& value)
{
    const auto param = value.recordAs<ItemParam>();
    switch (item.kind) {
    case ItemParam::KIND_ROBO:
        addRobo(value.recordAs<RoboData>());
        break;
    case ItemParam::KIND_MONEY:
        if (param)
            addMoney(param->id);
        break;
    case ItemParam::KIND_BATTLE:
        if (param)
            addBattleItem(param->id, param->num);
        break;
    case ItemParam::KIND_STAMINA:
        if (auto stamina = value.recordAs<StaminaData>())
            setStaminaData(std::move(stamina));
        break;
    case ItemParam::KIND_FREE_METAL:
        if (param)
            addFreeMetal(param->id);
        break;
    case ItemParam::KIND_CHARGE_METAL:
        if (param)
            addChargeMetal(param->id);
        break;
    case ItemParam::KIND_GACHA_TICKET:
        if (param)
            addGachaTicket(param->id, param->num);
        break;
    case ItemParam::KIND_RANKPOINT:
        if (param)
            addRankPoint(param->id);
        break;
    case ItemParam::KIND_BOOST_TICKET:
        if (value.isList())
            setBoostTicketTimes(intsOf(value));
        break;
    case ItemParam::KIND_CHALLENGE_CUBE:
        setChallengeCube(value.recordAs<ChallengeCubeData>());
        break;
    default:
        break;
    }
}

bool UserDataWrapper::isItemLimit(const ItemParam* item) const
{
    if (!item)
        return false;
    switch (item->kind) {
    case ItemParam::KIND_ROBO:
        return !addRoboEnabled(1);
    case ItemParam::KIND_MONEY:
        return !addMoneyEnabled(item->id);
    case ItemParam::KIND_BATTLE:
        return !addBattleItemEnabled(item->id, item->num);
    case ItemParam::KIND_STAMINA:
        return !addStaminaEnabled(item->id);
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
        return !addMetalEnabled(item->id);
    case ItemParam::KIND_GACHA_TICKET:
        return !addGachaTicketEnabled(item->id, item->num);
    case ItemParam::KIND_BOOST_TICKET:
        return !addBoostTicketEnabled(item->id, item->num);
    case ItemParam::KIND_CHALLENGE_CUBE:
        return !addChallengeCubeEnabled(1);
    default:
        return false;
    }
}

bool UserDataWrapper::addMoneyEnabled(int64_t amount) const
{
    return record().money <= UserData::MONEY_MAX - amount;
}

bool UserDataWrapper::addMetalEnabled(int64_t amount) const
{
    return int64_t(record().chargeMetal) + record().freeMetal <= UserData::METAL_MAX - amount;
}

bool UserDataWrapper::addGachaTicketEnabled(int32_t id, int64_t amount) const
{
    return getGachaTicket(id) <= UserData::TICKET_MAX - amount;
}

bool UserDataWrapper::addBattleItemEnabled(int32_t id, int64_t amount) const
{
    return getBattleItemNum(id) <= UserData::BATTLEITEM_MAX - amount;
}

bool UserDataWrapper::addStaminaEnabled(int64_t amount) const
{
    const auto& stamina = record().stamina;
    return (stamina ? stamina->currentValue : 0) <= StaminaData::STAMINA_MAX - amount;
}

bool UserDataWrapper::addBoostTicketEnabled(int32_t id, int64_t amount) const
{
    return getBoostTicketRestTime(id) <= UserData::BOOST_MAX - amount * 60000;
}

bool UserDataWrapper::addChallengeCubeEnabled(int64_t amount) const
{
    return getChallengeCubeNum() <= record().maxChallengeCubes - amount;
}

bool UserDataWrapper::addRoboEnabled(int64_t amount) const
{
    return hasRoboNum() <= record().roboMaxNum - amount;
}

UserDataWrapper::AddedItems UserDataWrapper::addItems(const std::vector<std::shared_ptr<ItemParam>>& items)
{
    AddedItems added;
    for (const auto& item : items) {
        if (!item)
            continue;
        if (item->kind != ItemParam::KIND_ROBO) {
            addItem(*item, Value());
            continue;
        }
        added.newFlags.push_back(isAcquiredRobo(item->id) ? 0 : 1);
        const auto def = GameSetting::getRoboDef(item->id);
        const auto evolving = def && !def->organizeDisabled ? getEvolutionRobo(item->id) : nullptr;
        if (!evolving) {
            added.before.push_back(nullptr);
            added.after.push_back(nullptr);
            continue;
        }
        added.before.push_back(RoboDataWrapper::clone(*evolving));
        const auto evolved = roboEvolution(item->id);
        added.after.push_back(evolved ? RoboDataWrapper::clone(*evolved) : nullptr);
    }
    return added;
}

} // namespace tav
