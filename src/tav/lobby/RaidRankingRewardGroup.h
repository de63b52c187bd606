// The brackets of a raid ranking's prize table, best first, each at its entry's place (an entry
// without a prize leaves its gap), focused on the bracket that holds the player's place, or on
// the last one with a prize for a player without a place.
#pragma once

#include "tav/data/RankPrizeDefWrapper.h"
#include "tav/lobby/RaidPrizeList.h"
#include "tav/lobby/RaidRankingRewardItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class RaidRankingRewardGroup : public RaidPrizeList {
public:
    using Brackets = std::vector<RankPrizeDefWrapper::Bracket>;

    RaidRankingRewardGroup(int w, int h, int32_t place, const Brackets& list);

    void setup() override;

    // Minus 145 times the index of the last bracket with a prize that holds the place (any, for a
    // place of 0 or less).
    static std::optional<int> focusOffset(int32_t place, const Brackets& list);
    const std::vector<std::shared_ptr<RaidRankingRewardItem>>& rows() const { return rows_; }

private:
    std::vector<std::shared_ptr<RaidRankingRewardItem>> rows_;
};

} // namespace tav
