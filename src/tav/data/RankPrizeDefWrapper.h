// The view of a ranking's prize table: its place brackets with their prizes.
#pragma once

#include "tav/data/compati/RankPrizeDef.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tav {

class RankPrizeDefWrapper {
public:
    // Places from..to (to -1: open-ended) and the prize of the bracket, null when none matches.
    struct Bracket {
        int32_t from = 0;
        int32_t to = -1;
        std::shared_ptr<RankPrizeItemDef> prize;
    };

    explicit RankPrizeDefWrapper(std::shared_ptr<RankPrizeDef> def) : rankPrizeDef_(std::move(def)) {}
    static std::shared_ptr<RankPrizeDefWrapper> getRankPrizeDefWrapper(std::shared_ptr<RankPrizeDef> def);

    std::vector<Bracket> getRankPrizeList() const;

private:
    std::shared_ptr<RankPrizeDef> rankPrizeDef_;
};

} // namespace tav
