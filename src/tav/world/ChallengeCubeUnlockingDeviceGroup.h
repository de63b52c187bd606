// The player's unlocking devices in a row, high and low in turn, and the drop-target questions
// the cube screen asks while a cube is dragged.
#pragma once

#include "tav/world/ChallengeCubeUnlockingDeviceSprite.h"

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>
#include <vector>

namespace tav {

class ChallengeCubeUnlockingDeviceGroup : public zokr::ZoGroup {
public:
    static constexpr double MARGIN = 283;

    ChallengeCubeUnlockingDeviceGroup(zokr::ZoState& state, double width, double height);

    bool isLoaded() const override;
    void setup(std::function<void(int32_t)> callback);
    void refresh();
    void updateReaction(double x, double y);
    void endReaction();
    std::shared_ptr<ChallengeCubeUnlockingDeviceSprite> getContainsAndPlaceableUnlockingDevice(double x, double y) const;

    const std::vector<std::shared_ptr<ChallengeCubeUnlockingDeviceSprite>>& devices() const { return devices_; }

private:
    std::vector<std::shared_ptr<ChallengeCubeUnlockingDeviceSprite>> devices_;
};

} // namespace tav
