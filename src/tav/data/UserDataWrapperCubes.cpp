/*
 * Manages the challenge cubes and unlocking devices held in the player record. The two are linked
 * by key: a device stores the key of the cube placed in it, and the cube itself stays in the map.
 * Each change to the map made here recounts the unlocked cubes, while the device setters leave
 * that count alone.
 */
#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- challenge cubes ----

void UserDataWrapper::recountUnlockedCubes()
{
    // Counts from scratch instead of adjusting the old number, so replacing a cube under an
    // existing key can't count it twice. A cube is unlocked once its remaining stamina is 0 or
    // less. Code that lowers that value directly on a shared cube doesn't refresh this count.
    int32_t unlocked = 0;
    for (const auto& [key, cube] : record().challengeCubeMap)
        if (cube && cube->restRequiredStamina <= 0)
            ++unlocked;
    unlockedChallengeCubeNum_ = unlocked;
}

void UserDataWrapper::setChallengeCubeMap(CubeMap map)
{
    record().challengeCubeMap = std::move(map);
    recountUnlockedCubes();
}

void UserDataWrapper::setChallengeCube(std::shared_ptr<ChallengeCubeData> cube)
{
    if (!cube)
        return;
    // The key is copied out first because the next statement moves the pointer away.
    const int32_t key = cube->uniqueKey;
    record().challengeCubeMap.set(key, std::move(cube));
    recountUnlockedCubes();
}

void UserDataWrapper::removeChallengeCube(int32_t uniqueKey)
{
    record().challengeCubeMap.erase(uniqueKey);
    recountUnlockedCubes();
}

const UserDataWrapper::CubeMap& UserDataWrapper::getChallengeCubeMap() const
{
    return record().challengeCubeMap;
}

std::shared_ptr<ChallengeCubeData> UserDataWrapper::getChallengeCube(int32_t uniqueKey) const
{
    const auto* found = record().challengeCubeMap.find(uniqueKey);
    return found ? *found : nullptr;
}

int32_t UserDataWrapper::getChallengeCubeNum() const { return int32_t(record().challengeCubeMap.size()); }
int32_t UserDataWrapper::getMaxChallengeCubeNum() const { return record().maxChallengeCubes; }

void UserDataWrapper::setChallengeCubeUnlockingDeviceList(std::optional<Devices> list)
{
    record().challengeCubeUnlockingDevice = std::move(list);
}

void UserDataWrapper::setChallengeCubeUnlockingDevice(std::shared_ptr<ChallengeCubeUnlockingDeviceData> device)
{
    // The device's id is its index in the list, so negative ids are ignored. Reading the id beside
    // std::move is sound, since the pointer is only emptied by the assignment itself.
    if (device && device->id >= 0)
        grownElement(record().challengeCubeUnlockingDevice, device->id) = std::move(device);
}

const std::optional<UserDataWrapper::Devices>& UserDataWrapper::getChallengeCubeUnlockingDeviceList() const
{
    return record().challengeCubeUnlockingDevice;
}

std::shared_ptr<ChallengeCubeUnlockingDeviceData> UserDataWrapper::getChallengeCubeUnlockingDevice(int32_t id) const
{
    return elementOr<std::shared_ptr<ChallengeCubeUnlockingDeviceData>>(record().challengeCubeUnlockingDevice, id,
                                                                        nullptr);
}

bool UserDataWrapper::isAlreadySetChallengeCubeInUnlockingDevice(int32_t uniqueKey) const
{
    const auto& devices = record().challengeCubeUnlockingDevice;
    return devices && std::any_of(devices->begin(), devices->end(),
                                  [uniqueKey](const auto& d) { return d && d->cubeKey == uniqueKey; });
}

bool UserDataWrapper::isEnabledSetChallengeCubeToUnlockingDevice(int32_t id) const
{
    const auto device = getChallengeCubeUnlockingDevice(id);
    // A cube key of 0 or less marks an empty device; a device that doesn't exist can't take a
    // cube.
    return device && device->cubeKey <= 0;
}

bool UserDataWrapper::isUsableUnlockingDevice(int32_t id) const
{
    const auto device = getChallengeCubeUnlockingDevice(id);
    // A remaining count of -1 also passes, so such a device is usable without a positive count.
    return device && (device->restUsableNum > 0 || device->restUsableNum == -1);
}

bool UserDataWrapper::isUnlockedChallengeCubeInUnlockingDevice(int32_t id) const
{
    const auto device = getChallengeCubeUnlockingDevice(id);
    if (!device || device->cubeKey <= 0)
        return false;
    // The device's key may name a cube no longer in the map, and that reads as not unlocked.
    const auto cube = getChallengeCube(device->cubeKey);
    return cube && cube->restRequiredStamina <= 0;
}

} // namespace tav
