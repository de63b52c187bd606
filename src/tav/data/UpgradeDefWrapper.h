// The view of one player upgrade of the settings: its price by level, its level cap by player rank
// and its effect value, which a planet may replace with a table of its own.
#pragma once

#include "tav/data/compati/UpgradeItemDef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class PlanetDefWrapper;

class UpgradeDefWrapper {
public:
    explicit UpgradeDefWrapper(int32_t id);

    static std::shared_ptr<UpgradeDefWrapper> getUpgradeData(int32_t id);
    // The effect of upgrade id at level on a planet, through the kept planet views; 0 for an id
    // without definition.
    static double getStaticValue(int32_t id, int32_t level, int32_t planetId);

    int32_t getId() const;
    std::string getName() const;
    std::string getDesc() const;
    // Paid with coins; otherwise with premium currency.
    bool typeGameMoney() const;
    bool enable() const;
    // The price of the next level when at level.
    int32_t getExpense(int32_t level) const;
    // The highest level that can be bought at a player rank.
    int32_t getMaxLevel(int32_t rank) const;
    // The next player rank at which the level cap changes; -1 when it never does.
    int32_t getNextRank(int32_t rank) const;
    double getValue(int32_t level, int32_t planetId) const;
    int32_t getReleaseRank() const;

private:
    static double valueOn(const UpgradeItemDef& upgrade, int32_t level, const PlanetDefWrapper& planet);

    std::shared_ptr<UpgradeItemDef> def_;
};

} // namespace tav
