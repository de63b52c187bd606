// The horizontal list of a stage's possible rewards on the stage-start dialog, one icon per reward.
#pragma once

#include "tav/ui/SwipeableGroup.h"

#include "tav/data/compati/ProbableItemDef.h"

#include <memory>
#include <optional>
#include <vector>

namespace tav {

class UiLoads;

class RewardListGroup : public SwipeableGroup {
public:
    static constexpr double PITCH = 98;

    RewardListGroup(double width, double height);

    bool isLoaded() const override;
    void setup(const std::optional<std::vector<std::shared_ptr<ProbableItemDef>>>& rewards);
    void refresh(bool staminaBoost, int additionalRoboDropRate);

private:
    std::shared_ptr<UiLoads> loads_;
};

} // namespace tav
