/*
 * Turns the player's rank and stored upgrade levels into the numbers a battle uses. Rank and
 * leftover points sit in the player record, and rankWithPoints is the one place here that carries
 * points into ranks, so a preview with extra points and a real gain by addRankPoint agree. Upgrade
 * levels are list entries capped by rank when written; the value getters combine them with the
 * current planet and round the result. Whatever goes through record() throws std::logic_error
 * until a record is set.
 */
#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- rank, upgrades and battle values ----

std::shared_ptr<PlayerRankDef> UserDataWrapper::getPlayerRankDef() const
{
    return GameSetting::def ? GameSetting::def->playerRank : nullptr;
}

int32_t UserDataWrapper::getMaxRank() const
{
    // Without loaded settings the maximum is 0, so a rank of 0 already counts as the maximum:
    // getNextRankExp gives 0 and getExpRate gives 100.
    const auto ranks = getPlayerRankDef();
    return ranks ? ranks->maxRank : 0;
}

bool UserDataWrapper::isMaxRank() const
{
    return record().playerRank >= getMaxRank();
}

// Each entry of rankExp is the need for leaving the rank of that index. With needs {10, 20, 30},
// maximum 3, rank 0 and 35 points: 35 - 10 = 25 at rank 1, 25 - 20 = 5 at rank 2, and 5 < 30
// stops, giving {2, 5}.
std::pair<int32_t, int32_t> UserDataWrapper::rankWithPoints(const PlayerRankDef* ranks, int32_t rank, int64_t points)
{
    const int32_t maxRank = ranks ? ranks->maxRank : 0;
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
    // Points have no further rank to count towards here, so the surplus is dropped.
    if (rank >= maxRank)
        points = 0;
    return {rank, int32_t(points)};
}

std::pair<int32_t, int32_t> UserDataWrapper::rankAfter(uint32_t addexp) const
{
    // The sum is made in 64 bits because a uint32_t gain on top of the stored points can exceed
    // int32_t.
    return rankWithPoints(getPlayerRankDef().get(), record().playerRank, int64_t(record().rankPoint) + addexp);
}

int32_t UserDataWrapper::getPlayerRank(uint32_t addexp) const
{
    return addexp > 0 ? rankAfter(addexp).first : record().playerRank;
}

int32_t UserDataWrapper::getRankPoint() const { return record().rankPoint; }

void UserDataWrapper::addRankPoint(int32_t amount)
{
    UserData& r = record();
    // The gain must be stored first, since rankAfter(0) reads it back from the record. A negative
    // amount lowers the points but never the rank, as the carrying loop only counts up.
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
    // Rounding down keeps 299 of 300 points at 99, so 100 is not shown before the need is met.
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
    // The cap uses the rank at this moment, so set the rank before the levels, as initForFull
    // does.
    if (id >= 0)
        grownElement(record().upgradeCounts, id) = std::min(level, getUpgradeMaxLevel(id));
}

int32_t UserDataWrapper::increaseUpgradeLevel(int32_t id)
{
    if (id < 0)
        return 0;
    int32_t& level = grownElement(record().upgradeCounts, id);
    // At the cap the level stays put, and a stored level above it comes down: 12 with a cap of 10
    // becomes 10.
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
    // The upgrade value is a rate, turned into an interval: 2.5 gives 1000 / 2.5 = 400. A rate of
    // 0 gives 0 instead of a division by zero.
    return perSecond == 0 ? 0 : ZoNumber::toUint32(ZoNumber::rounded(1000 / perSecond));
}

uint32_t UserDataWrapper::getDrawInterval() const
{
    const double perSecond = getUpgradeValue(UpgradeItemDef::UPGRADE_DRAW_CARD_INTERVAL);
    return perSecond == 0 ? 0 : ZoNumber::toUint32(ZoNumber::rounded(1000 / perSecond));
}

uint32_t UserDataWrapper::getMeteorDamage(const RaidBattleInfoWrapper* raidInfo) const
{
    // In such a raid the damage follows the player's rank alone; the meteor upgrade level plays no
    // part.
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

} // namespace tav
