// The row of the player's cube places: one slot per held cube and empty ones up to the capacity,
// cubes before empty places, oldest first.
#pragma once

#include "tav/world/ChallengeCubeSprite.h"

#include "zokr/ZoGroup.h"

#include <memory>
#include <vector>

namespace tav {

class ChallengeCubeGroup : public zokr::ZoGroup {
public:
    ChallengeCubeGroup(zokr::ZoState& state, double width, double height);

    bool isLoaded() const override;
    void setup(ChallengeCubeSprite::DraggingCallback dragging, ChallengeCubeSprite::ReleaseCallback release,
               ChallengeCubeSprite::ClickCallback click);
    void refresh();
    void executePositionSort();

    // In creation order.
    const std::vector<std::shared_ptr<ChallengeCubeSprite>>& slots() const { return slots_; }
    double pitch() const;

private:
    std::vector<std::shared_ptr<ChallengeCubeSprite>> slots_;
};

} // namespace tav
