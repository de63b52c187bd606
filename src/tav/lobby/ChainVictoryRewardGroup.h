// The list of a league's reward table: one row per reward, in the league's order.
#pragma once

#include "tav/data/compati/LeagueWinsRewardDef.h"
#include "tav/ui/SwipeableGroup.h"

#include <memory>
#include <optional>
#include <vector>

namespace tav {

class ChainVictoryRewardItem;

class ChainVictoryRewardGroup : public SwipeableGroup {
public:
    using Rewards = std::vector<std::shared_ptr<LeagueWinsRewardDef>>;
    static constexpr int ITEM_X = 14;
    static constexpr int ITEM_PITCH = 145;

    ChainVictoryRewardGroup(int type, int width, int height, const std::optional<Rewards>& list);

    bool isLoaded() const override;
    void setup();

    const std::vector<std::shared_ptr<ChainVictoryRewardItem>>& items() const { return items_; }

private:
    std::vector<std::shared_ptr<ChainVictoryRewardItem>> items_;
};

} // namespace tav
