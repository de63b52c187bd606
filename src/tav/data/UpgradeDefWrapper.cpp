/*
 * Reads prices, caps and effects from the upgrade's tables, keyed by level or by player rank. The
 * definition is looked up once at construction, and an unknown id leaves it null, which the
 * accessors answer with neutral values. Both effect lookups end in valueOn, where a planet's own
 * table can take the place of the general one.
 */
#include "tav/data/UpgradeDefWrapper.h"

#include "tav/data/GameSetting.h"
#include "tav/data/PlanetDefWrapper.h"

#include "zokr/util/ZoNumber.h"

#include <limits>

namespace tav {

using zokr::ZoNumber;

UpgradeDefWrapper::UpgradeDefWrapper(int32_t id) : def_(GameSetting::getUpgrade(id)) {}

std::shared_ptr<UpgradeDefWrapper> UpgradeDefWrapper::getUpgradeData(int32_t id)
{
    return std::make_shared<UpgradeDefWrapper>(id);
}

double UpgradeDefWrapper::valueOn(const UpgradeItemDef& upgrade, int32_t level, const PlanetDefWrapper& planet)
{
    const std::optional<std::vector<LinearDataTableDef>>* table = &upgrade.value;
    if (upgrade.extra && planet.def) {
        for (const auto& extra : *upgrade.extra) {
            // The first entry with the planet's id decides; if it has no table, the upgrade's own
            // one stays in use.
            if (!extra || extra->id != planet.def->extraUpgradeId)
                continue;
            if (extra->value)
                table = &extra->value;
            break;
        }
    }
    return GameSetting::getLinearDataValue(*table, level);
}

double UpgradeDefWrapper::getStaticValue(int32_t id, int32_t level, int32_t planetId)
{
    const auto upgrade = GameSetting::getUpgrade(id);
    if (!upgrade)
        return 0;
    return valueOn(*upgrade, level, *PlanetDefWrapper::getPlanetData(planetId, false));
}

// Unlike getStaticValue, builds a planet view for this one call.
double UpgradeDefWrapper::getValue(int32_t level, int32_t planetId) const
{
    return def_ ? valueOn(*def_, level, PlanetDefWrapper(planetId)) : 0;
}

int32_t UpgradeDefWrapper::getId() const { return def_ ? def_->id : 0; }
std::string UpgradeDefWrapper::getName() const { return def_ ? def_->name : ""; }
std::string UpgradeDefWrapper::getDesc() const { return def_ ? def_->desc : ""; }
bool UpgradeDefWrapper::typeGameMoney() const { return def_ && def_->type == UpgradeItemDef::TYPE_GAMEMONEY; }
bool UpgradeDefWrapper::enable() const { return def_ && def_->enable; }

int32_t UpgradeDefWrapper::getExpense(int32_t level) const
{
    return def_ ? ZoNumber::roundedInt(GameSetting::getLinearDataValue(def_->expense, level)) : 0;
}

int32_t UpgradeDefWrapper::getMaxLevel(int32_t rank) const
{
    return def_ ? ZoNumber::roundedInt(GameSetting::getLinearDataValue(def_->maxLevel, rank)) : 0;
}

int32_t UpgradeDefWrapper::getNextRank(int32_t rank) const
{
    return def_ ? GameSetting::getLinearDataNextKey(def_->maxLevel, rank) : -1;
}

// The key of the first point, in table order, that allows a level above 0: with points 1 to 0 and
// 5 to 10 the result is 5.
int32_t UpgradeDefWrapper::getReleaseRank() const
{
    if (def_ && def_->maxLevel)
        for (const auto& point : *def_->maxLevel)
            if (point.value > 0)
                return point.key;
    // An upgrade that is never released gets the largest rank, so a comparison with a player's
    // rank keeps it locked.
    return std::numeric_limits<int32_t>::max();
}

} // namespace tav
