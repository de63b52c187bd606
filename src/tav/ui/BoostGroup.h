// The count-downs of the running boosts, packed right-aligned with the highest id rightmost; boosts
// that are not running are hidden.
#pragma once

#include "tav/ui/BoostPanel.h"

#include "zokr/ZoGroup.h"

#include <memory>
#include <vector>

namespace tav {

class BoostGroup : public zokr::ZoGroup {
public:
    static constexpr double PANEL_WIDTH = 170;
    static constexpr double PANEL_HEIGHT = 46;
    static constexpr double GAP = 10;

    // One panel per boost the player model has a rest time for.
    BoostGroup();

    bool isLoaded() const override;
    void setup();
    void update() override;

    int enableBitFlag = 0;
    const std::vector<std::shared_ptr<BoostPanel>>& panels() const { return panels_; }

private:
    std::vector<std::shared_ptr<BoostPanel>> panels_;
};

} // namespace tav
