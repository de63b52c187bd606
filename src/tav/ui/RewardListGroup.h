// The horizontal list of a stage's possible rewards on the stage-start dialog, one icon per reward.
#pragma once

#include "tav/ui/SwipeableGroup.h"

#include "tav/data/compati/ProbableItemDef.h"

#include <memory>
#include <optional>
#include <vector>

namespace tav {

class RewardListGroup : public SwipeableGroup {
public:
    static constexpr double PITCH = 98;

    RewardListGroup(double width, double height);

    bool isLoaded() const override;
    void setup(const std::optional<std::vector<std::shared_ptr<ProbableItemDef>>>& rewards);
    void refresh(bool staminaBoost, int additionalRoboDropRate);

private:
    // Shared with the load's callback, which may come after the list is gone.
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

} // namespace tav
