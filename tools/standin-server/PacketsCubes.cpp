// The challenge-cube packets: the player's cubes and unlocking devices, setting a cube on a device,
// opening a ready one, charging a device's uses with premium currency and destroying a cube.
#include "GameModel.h"

#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeUnlockRewardData.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace standin {

namespace {

using nlohmann::json;
using tav::ChallengeCubeData;
using tav::ChallengeCubeUnlockingDeviceData;
using tav::ItemParam;
using tav::Value;

int32_t intAt(const PacketCall& call, size_t index)
{
    const auto& ints = call.packet.payloadInt;
    if (!ints || ints->size() <= index)
        throw std::runtime_error("the cube packet lacks its numbers");
    return (*ints)[index];
}

std::shared_ptr<ChallengeCubeUnlockingDeviceData> device(PacketCall& call, int32_t id)
{
    const auto& devices = call.player.data->challengeCubeUnlockingDevice;
    if (!devices || id < 0 || size_t(id) >= devices->size() || !(*devices)[size_t(id)])
        throw std::runtime_error("no such unlocking device");
    return (*devices)[size_t(id)];
}

std::shared_ptr<ChallengeCubeData> cube(PacketCall& call, int32_t key)
{
    const auto* found = call.player.data->challengeCubeMap.find(key);
    if (!found || !*found)
        throw std::runtime_error("no such cube");
    return *found;
}

Value devicesOf(PacketCall& call)
{
    Value::List list;
    for (const auto& entry : call.player.data->challengeCubeUnlockingDevice.value_or(
             std::vector<std::shared_ptr<ChallengeCubeUnlockingDeviceData>>{}))
        list.push_back(Value::record(entry));
    return Value::list(std::move(list));
}

bool setOnDevice(PacketCall& call, int32_t key)
{
    for (const auto& entry : call.player.data->challengeCubeUnlockingDevice.value_or(
             std::vector<std::shared_ptr<ChallengeCubeUnlockingDeviceData>>{}))
        if (entry && entry->cubeKey == key)
            return true;
    return false;
}

// [cube map, devices].
Value cubeGet(PacketCall& call)
{
    Value::IntMap map;
    for (const auto& [key, entry] : call.player.data->challengeCubeMap)
        map.set(key, Value::record(entry));
    return Value::list({Value::intMap(std::move(map)), devicesOf(call)});
}

// [cube key, device id] on an empty device with uses left; a use is spent. The scenario's
// "cubeStaminaOnSet" stands for the stamina the player spends in battles while it is set.
Value cubeSet(PacketCall& call)
{
    auto chosen = cube(call, intAt(call, 0));
    auto on = device(call, intAt(call, 1));
    if (on->cubeKey > 0 || setOnDevice(call, chosen->uniqueKey))
        throw std::runtime_error("the device or the cube is taken");
    if (on->restUsableNum == 0 || on->restUsableNum < -1)
        throw std::runtime_error("the device has no uses left");
    on->cubeKey = chosen->uniqueKey;
    if (on->restUsableNum > 0)
        --on->restUsableNum;
    chosen->restRequiredStamina -= call.scenario.value("cubeStaminaOnSet", 0);
    return Value::list({Value::record(chosen), Value::record(on)});
}

// The contents: the scenario's "cubeReward" (ItemParam records in their JSON form) or, by default,
// 500 coins a kind id and 5 premium currency.
std::vector<std::shared_ptr<ItemParam>> contentsOf(PacketCall& call, const ChallengeCubeData& opened)
{
    std::vector<std::shared_ptr<ItemParam>> items;
    if (call.scenario.contains("cubeReward")) {
        for (const auto& entry : call.scenario["cubeReward"])
            items.push_back(tav::RecordCodec::valueFromJson(tav::Json::parse(entry.dump()), "cubeReward").recordAs<ItemParam>());
        return items;
    }
    auto money = std::make_shared<ItemParam>();
    money->kind = ItemParam::KIND_MONEY;
    money->id = 500 * opened.id;
    auto metal = std::make_shared<ItemParam>();
    metal->kind = ItemParam::KIND_FREE_METAL;
    metal->id = 5;
    return {money, metal};
}

// [device id] holding a ready cube: [reward, device]; the cube is gone and the device empty.
Value cubeUnlock(PacketCall& call)
{
    auto on = device(call, intAt(call, 0));
    auto opened = cube(call, on->cubeKey);
    if (opened->restRequiredStamina > 0)
        throw std::runtime_error("the cube is not ready");
    auto reward = std::make_shared<tav::ChallengeCubeUnlockRewardData>();
    reward->items.emplace();
    reward->param.emplace();
    for (const auto& item : contentsOf(call, *opened)) {
        reward->items->push_back(item);
        reward->param->push_back(grantItem(call, *item));
    }
    reward->oldRobo.emplace();
    reward->newRobo.emplace();
    reward->existsSendMailItem = false;
    call.player.data->challengeCubeMap.erase(opened->uniqueKey);
    on->cubeKey = 0;
    return Value::list({Value::record(reward), Value::record(on)});
}

// [device id] without uses: the price in premium currency (paid first) for a full set of uses.
Value cubeCharge(PacketCall& call)
{
    auto on = device(call, intAt(call, 0));
    const auto& rule = *call.game.def().rule;
    const int32_t price = rule.challengeCubeUnlockingDeviceChargePrice;
    auto& data = *call.player.data;
    if (on->restUsableNum != 0 || price <= 0 || data.chargeMetal + data.freeMetal < price)
        throw std::runtime_error("the device cannot be charged");
    const int32_t fromPaid = std::min(price, data.chargeMetal);
    data.chargeMetal -= fromPaid;
    data.freeMetal -= price - fromPaid;
    on->restUsableNum = rule.challengeCubeUnlockingDeviceMaxUsableNum;
    return Value::list({Value::record(on), Value::list({Value::number(price)})});
}

// [cube key] of a cube on no device.
Value cubeDestroy(PacketCall& call)
{
    auto doomed = cube(call, intAt(call, 0));
    if (setOnDevice(call, doomed->uniqueKey))
        throw std::runtime_error("a set cube cannot be destroyed");
    call.player.data->challengeCubeMap.erase(doomed->uniqueKey);
    return Value();
}

} // namespace

void addCubePackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[tav::ServletConstants::PACKET_CHALLENGE_CUBE_GET] = cubeGet;
    handlers[tav::ServletConstants::PACKET_CHALLENGE_CUBE_SET] = cubeSet;
    handlers[tav::ServletConstants::PACKET_CHALLENGE_CUBE_UNLOCK] = cubeUnlock;
    handlers[tav::ServletConstants::PACKET_CHALLENGE_CUBE_CHARGE] = cubeCharge;
    handlers[tav::ServletConstants::PACKET_CHALLENGE_CUBE_DESTROY] = cubeDestroy;
}

} // namespace standin
