// The rows of the raid's defeat prizes, one per listed level up to the boss's maximum, and the
// scroll that brings the current level's row to the top.
#pragma once

#include "tav/lobby/RaidDefeatRewardItem.h"
#include "tav/lobby/RaidPrizeList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class RaidDefeatRewardGroup : public RaidPrizeList {
public:
    using Rewards = std::vector<std::shared_ptr<RaidDefeatRewardDef>>;

    RaidDefeatRewardGroup(int w, int h, const Rewards& list, int32_t level, int32_t maxLevel, bool acquired,
                          bool disableAcquiredCheck);

    void setup() override;

    // Minus 145 times the index of the last entry with a row whose level is at most the current one.
    static std::optional<int> focusOffset(const Rewards& list, int32_t level, int32_t maxLevel);
    const std::vector<std::shared_ptr<RaidDefeatRewardItem>>& rows() const { return rows_; }

private:
    std::vector<std::shared_ptr<RaidDefeatRewardItem>> rows_;
};

} // namespace tav
