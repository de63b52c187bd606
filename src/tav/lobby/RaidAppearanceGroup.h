// The scrolling rows of the raid appearance list: a row for each group that appears for a limited
// time (permanent ones have none, run-out ones keep theirs), then one for each counted boss.
#pragma once

#include "tav/lobby/RaidAppearanceItem.h"
#include "tav/ui/SwipeableGroup.h"

#include <memory>
#include <vector>

namespace tav {

class RaidAppearanceGroup : public SwipeableGroup {
public:
    static constexpr int ROW_PITCH = 100;
    static constexpr int ROW_TOP = 5;
    using Groups = std::vector<std::shared_ptr<RaidGroupDefWrapper>>;
    using Counts = std::vector<std::shared_ptr<RaidAppearNumData>>;

    RaidAppearanceGroup(int w, int h, const Groups& groups, const Counts& counts);

    void setup();
    bool isLoaded() const override;
    const std::vector<std::shared_ptr<RaidAppearanceItem>>& rows() const { return rows_; }

private:
    std::vector<std::shared_ptr<RaidAppearanceItem>> rows_;
};

} // namespace tav
