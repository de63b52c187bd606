/*
 * Lays out one sprite per unlocking device of the player and passes the screen's calls on to them.
 * The constructor creates and places the sprites, and setup later adds them to the group and hands
 * each the tap callback. During a drag updateReaction and endReaction reach every device, while
 * the drop query picks a single one.
 */
#include "tav/world/ChallengeCubeUnlockingDeviceGroup.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"

#include <algorithm>

namespace tav {

ChallengeCubeUnlockingDeviceGroup::ChallengeCubeUnlockingDeviceGroup(zokr::ZoState& state, double w, double h)
    : zokr::ZoGroup(0, 0)
{
    width = w;
    height = h;
    const auto& list = UserDataWrapper::wrapper.getChallengeCubeUnlockingDeviceList();
    const size_t n = list ? list->size() : 0;
    const double pitch = ChallengeCubeUnlockingDeviceSprite::WIDTH + MARGIN;
    for (size_t i = 0; i < n; ++i) {
        const auto& entry = (*list)[i];
        auto device = std::make_shared<ChallengeCubeUnlockingDeviceSprite>(state, entry ? entry->id : int32_t(i), i == 0);
        // The first half, rounded up, runs from the left along the top; the rest is packed against
        // the right edge along the bottom. With four devices in 1040 by 267 the pitch is 529, so
        // the top ones sit at x 0 and 529, the bottom ones at 265 and 794 with y 80.
        if (i < (n + 1) / 2) {
            device->x = double(i) * pitch;
            device->y = 0;
        } else {
            device->x = width - ChallengeCubeUnlockingDeviceSprite::WIDTH - double(n - 1 - i) * pitch;
            device->y = height - ChallengeCubeUnlockingDeviceSprite::HEIGHT;
        }
        devices_.push_back(device);
    }
}

bool ChallengeCubeUnlockingDeviceGroup::isLoaded() const
{
    // With no devices this is true at once, so an empty list doesn't hold up loading.
    return std::all_of(devices_.begin(), devices_.end(), [](const auto& device) { return device->isLoaded(); });
}

void ChallengeCubeUnlockingDeviceGroup::setup(std::function<void(int32_t)> callback)
{
    for (const auto& device : devices_) {
        add(device);
        device->setup(callback);
    }
}

void ChallengeCubeUnlockingDeviceGroup::refresh()
{
    for (const auto& device : devices_)
        device->refresh();
}

void ChallengeCubeUnlockingDeviceGroup::updateReaction(double x, double y)
{
    for (const auto& device : devices_)
        device->updateReaction(x, y);
}

void ChallengeCubeUnlockingDeviceGroup::endReaction()
{
    for (const auto& device : devices_)
        device->endReaction();
}

std::shared_ptr<ChallengeCubeUnlockingDeviceSprite>
ChallengeCubeUnlockingDeviceGroup::getContainsAndPlaceableUnlockingDevice(double x, double y) const
{
    for (const auto& device : devices_)
        if (device->isContainsAndPlaceable(x, y))
            return device;
    return nullptr;
}

} // namespace tav
