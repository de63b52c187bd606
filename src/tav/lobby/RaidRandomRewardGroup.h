// The raid's random prizes: the items of the battle reward tables it names, each kind, id and
// count once, in the order they first come.
#pragma once

#include "tav/data/compati/StepDataTableDef.h"
#include "tav/lobby/RaidRandomRewardItem.h"
#include "tav/ui/SwipeableGroup.h"

#include <memory>
#include <vector>

namespace tav {

class RaidRandomRewardGroup : public SwipeableGroup {
public:
    static constexpr int ROW_PITCH = 91;
    static constexpr int ROW_X = 14;
    using Steps = std::vector<StepDataTableDef>;

    RaidRandomRewardGroup(int w, int h, const Steps& list);

    void setup();
    bool isLoaded() const override;
    // A step naming no table of the settings adds nothing.
    static std::vector<std::shared_ptr<ProbableItemDef>> gather(const Steps& list);
    const std::vector<std::shared_ptr<RaidRandomRewardItem>>& rows() const { return rows_; }

private:
    std::vector<std::shared_ptr<RaidRandomRewardItem>> rows_;
};

} // namespace tav
