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
    // A boost the model came to know after the group was built (the first one bought) gets its
    // panel then; the group widens to the left, so that its right edge stays where it was placed.
    void addPanelsForNewBoosts();
    void placePanel(const std::shared_ptr<BoostPanel>& panel);

    std::vector<std::shared_ptr<BoostPanel>> panels_;
    // Panels made after setup whose picture is still loading.
    std::vector<std::shared_ptr<BoostPanel>> loading_;
    bool setUp_ = false;
};

} // namespace tav
