// One raid event of the ranking screen joined with the player's rankings of it, each ranking's
// top list holding the player's own row where the player's points place it.
#pragma once

#include "tav/data/RankPrizeDefWrapper.h"
#include "tav/data/compati/RaidBattleData.h"
#include "tav/data/compati/RaidRankingData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class RaidRankingDataWrapper {
public:
    using Wrappers = std::vector<std::shared_ptr<RaidRankingDataWrapper>>;

    explicit RaidRankingDataWrapper(std::shared_ptr<RaidBattleData> record) : raidBattleData_(std::move(record)) {}

    // The events that have at least one of their rankings in the list, each with those rankings
    // attached (after placing the player's own row in them).
    static Wrappers getRaidRankingDataWrapperList(
        const std::vector<std::shared_ptr<RaidBattleData>>& events,
        const std::optional<std::vector<std::shared_ptr<RaidRankingData>>>& rankings);
    // Puts the player's own row into a ranking's top list, replacing a stale one.
    static void placeOwnRow(RaidRankingData& ranking);

    void setRaidRankingData(std::shared_ptr<RaidRankingData> ranking) { raidRankingDataList_.push_back(std::move(ranking)); }
    bool existsRaidRankingData() const { return !raidRankingDataList_.empty(); }
    std::shared_ptr<RaidRankingData> getRaidRankingData(int32_t rankingId) const;
    const std::string& name() const { return raidBattleData_->name; }
    int32_t bannerId() const { return raidBattleData_->bannerId; }
    const std::optional<std::vector<int32_t>>& enemyHSB() const { return raidBattleData_->enemyHSB; }
    const std::optional<std::vector<std::vector<int32_t>>>& rankingParam() const { return raidBattleData_->rankingParam; }
    int32_t rankingCount() const;
    std::shared_ptr<RankPrizeDefWrapper> getRankPrizeDefWrapper(int32_t rankingId) const;

private:
    std::shared_ptr<RaidBattleData> raidBattleData_;
    std::vector<std::shared_ptr<RaidRankingData>> raidRankingDataList_;
};

} // namespace tav
