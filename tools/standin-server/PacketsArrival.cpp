// The packets of an arrival at the world map: the daily login present and the notice flags.
#include "GameModel.h"

#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/LoginPresentItemDef.h"
#include "tav/data/compati/LoginPresentRewardData.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

#include <algorithm>

namespace standin {

namespace {

using nlohmann::json;
using tav::ItemParam;
using tav::Value;

// The kind is left at its default. For money, metal and rank points the amount itself travels in
// id: 500 money is id 500 with num 0.
std::shared_ptr<ItemParam> amountOf(int32_t id, int32_t num = 0)
{
    auto param = std::make_shared<ItemParam>();
    param->id = id;
    param->num = num;
    return param;
}

// The player's day: whole days since the epoch on the player's clock.
int64_t playerDay(const tav::UserData& data)
{
    constexpr int64_t DAY_MS = 24LL * 3600 * 1000;
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            GameClock::wallNow().time_since_epoch())
                            .count();
    // The offset is added in milliseconds. At 20:00 UTC an offset of 32,400,000 (nine hours) makes
    // it 05:00 of the next day, so the day number is one higher than without it.
    const int64_t local = now + data.timeZoneOffset;
    // Division rounds toward zero, so a negative time with a remainder needs one day less: -1 ms
    // belongs to day -1, not to day 0.
    return local / DAY_MS - (local % DAY_MS < 0 ? 1 : 0);
}

// [reward or null, calendar, stamina, boost times, -, robos before evolution, after]. Today's
// present on the first arrival of the player's day, none on later logins that day; the scenario's
// "loginPresent" false gives none, a "day" picks the calendar's day.
Value dailyPresent(PacketCall& call)
{
    const auto calendar = call.game.loginPresents();
    // The rule may be a boolean or an object, hence the type tests before each use. Only a plain
    // false stops the present; true behaves like an absent rule.
    const json rule = call.scenario.value("loginPresent", json::object());
    const bool gives = !(rule.is_boolean() && !rule.get<bool>());
    Value reward;
    // Zero days stands for a missing calendar as well as an empty one, and the test below then
    // keeps the remainders from dividing by zero.
    const size_t days = calendar && calendar->loginpresent ? calendar->loginpresent->size() : 0;
    const int64_t today = playerDay(*call.player.data);
    // The test is for a different day, not a later one. The day is part of the saved state, so a
    // restart does not bring a second present.
    if (gives && call.player.presentDay != today && days > 0) {
        // The position follows the number of presents given, not the days gone by, so a missed day
        // skips nothing. After 31 presents of a 30-day calendar, 31 % 30 gives index 1.
        const int32_t day = rule.is_object() && rule.contains("day") ? rule["day"].get<int32_t>()
                                                                       : int32_t(call.player.presentDays % days);
        const auto& presents = (*calendar->loginpresent)[size_t(day) % days];
        auto data = std::make_shared<tav::LoginPresentRewardData>();
        data->index = day;
        data->items.emplace();
        data->param.emplace();
        // A day without a list runs over an empty one, and still yields a reward record and counts
        // as given.
        for (const auto& item : presents && presents->presents ? *presents->presents : std::vector<std::shared_ptr<ItemParam>>{}) {
            if (!item)
                continue;
            // The two lists run in parallel: param holds at each position what grantItem returned
            // for the item there. Skipping an empty item before both pushes keeps them aligned.
            data->items->push_back(item);
            data->param->push_back(grantItem(call, *item));
        }
        data->sentMail = rule.is_object() && rule.value("sentMail", false);
        // The first field closes today, the second moves the calendar on, also when the scenario
        // picked the day.
        call.player.presentDay = today;
        ++call.player.presentDays;
        reward = Value::record(data);
    }
    // The stamina as of now: the client restarts its count-down from the rest it is told.
    call.game.chargeStamina(call.player);
    const auto stamina = call.player.data->stamina;
    // The reply is read by position, so places with nothing to tell are filled with empty values.
    // The calendar goes out even when no present was given.
    return Value::list({reward, calendar ? Value::record(calendar) : Value(), stamina ? Value::record(stamina) : Value(),
                        Value(), Value(), Value::list({}), Value()});
}

// [index, byte]: the player's notice byte; nothing is answered.
Value noticeSet(PacketCall& call)
{
    const auto& ints = call.packet.payloadInt;
    // Everything is checked before the player's data is touched, so a refused packet changes
    // nothing.
    if (!ints || ints->size() != 2 || (*ints)[0] < 0 || (*ints)[0] >= tav::NoticeFlagData::NOTICEFLAGS_LENGTH)
        throw std::runtime_error("a notice flag needs [index, byte]");
    auto& data = *call.player.data;
    if (!data.noticeFlagData)
        data.noticeFlagData = std::make_shared<tav::NoticeFlagData>();
    auto& flags = data.noticeFlagData->noticeFlags;
    if (!flags)
        flags.emplace();
    // The list is brought to its fixed length, padded with 0 or cut, so the index checked above
    // lies inside it. The cast then keeps the low eight bits of the value.
    flags->resize(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    (*flags)[size_t((*ints)[0])] = uint8_t((*ints)[1]);
    return Value();
}

} // namespace

// Keeps the ids of the robos ever acquired, sorted and without duplicates, in the first
// acquiredRoboNum places; the vector may be longer. Adding 7 to {4, 9, 0, 0} with a count of 2
// gives {4, 7, 9, 0} and 3.
void acquireRobo(tav::UserData& data, int32_t roboId)
{
    auto& acquired = data.acquiredRobo;
    if (!acquired)
        acquired.emplace();
    // The search ends at the count or at the vector's end, whichever is first, so spare places are
    // not taken for ids and a count that is too large cannot run past the end.
    const auto end = acquired->begin() + std::min<size_t>(acquired->size(), size_t(std::max(0, data.acquiredRoboNum)));
    if (std::find(acquired->begin(), end, roboId) != end)
        return;
    const size_t at = size_t(std::max(0, data.acquiredRoboNum));
    if (acquired->size() <= at)
        acquired->resize(at + 1, 0);
    (*acquired)[at] = roboId;
    data.acquiredRoboNum = int32_t(at + 1);
    // Only the counted part is sorted; with the spare zeros included, they would move to the front
    // and push ids out of it.
    std::sort(acquired->begin(), acquired->begin() + data.acquiredRoboNum);
}

// Books one item into the holdings and returns what the reply carries for it. It does not look at
// room in the garage: grantPrizes asks atCap beforehand. What item.id means depends on the kind: a
// robo, cube or slot, or the amount itself.
tav::Value grantItem(PacketCall& call, const tav::ItemParam& item)
{
    auto& data = *call.player.data;
    switch (item.kind) {
    case tav::ItemParam::KIND_ROBO: {
        auto robo = std::make_shared<tav::RoboData>();
        robo->roboId = item.id;
        // Robos and cubes draw from one counter, so a key is not shared between the two maps.
        robo->uniqueKey = call.player.nextUniqueKey++;
        robo->level = 1;
        robo->appearNum = 1;
        robo->acquiredTime = 0;
        data.roboMap.set(robo->uniqueKey, robo);
        // The map holds every copy under its own key, while the acquired list notes the robo's id
        // once, however many copies follow.
        acquireRobo(data, item.id);
        return tav::Value::record(robo);
    }
    case tav::ItemParam::KIND_MONEY:
        data.money += item.id;
        return tav::Value::record(amountOf(item.id));
    case tav::ItemParam::KIND_FREE_METAL:
        data.freeMetal += item.id;
        return tav::Value::record(amountOf(item.id));
    case tav::ItemParam::KIND_STAMINA:
        return tav::Value::record(call.game.restoreStamina(call.player, item.id));
    case tav::ItemParam::KIND_BOOST_TICKET: {
        // The client takes the whole list of boost times.
        auto& times = data.boostRestTimes;
        if (!times)
            times.emplace();
        // The id is the slot in the list, which grows with zeros to reach it. A negative id adds
        // nothing, but the list is still returned.
        if (item.id >= 0 && times->size() <= size_t(item.id))
            times->resize(size_t(item.id) + 1, 0);
        // The time is added to what is left in the slot: a num of 30 adds 1,800,000.
        if (item.id >= 0)
            (*times)[size_t(item.id)] += item.num * 60000;
        tav::Value::List list;
        for (const int32_t time : *times)
            list.push_back(tav::Value::number(time));
        return tav::Value::list(std::move(list));
    }
    case tav::ItemParam::KIND_CHARGE_METAL:
        data.chargeMetal += item.id;
        return tav::Value::record(amountOf(item.id));
    case tav::ItemParam::KIND_RANKPOINT:
        call.game.addRankPoint(call.player, item.id);
        return tav::Value::record(amountOf(item.id));
    case tav::ItemParam::KIND_BATTLE: {
        auto& items = data.battleItems;
        if (!items)
            items.emplace();
        if (item.id >= 0 && items->size() <= size_t(item.id))
            items->resize(size_t(item.id) + 1, 0);
        // The count is kept in a byte, so it stops at 255: 250 and 10 more give 255, where a bare
        // cast would wrap to 4.
        if (item.id >= 0)
            (*items)[size_t(item.id)] = uint8_t(std::min(255, (*items)[size_t(item.id)] + item.num));
        return tav::Value::record(amountOf(item.id, item.num));
    }
    case tav::ItemParam::KIND_GACHA_TICKET: {
        auto& tickets = data.gachaTicket;
        if (!tickets)
            tickets.emplace();
        if (item.id >= 0 && tickets->size() <= size_t(item.id))
            tickets->resize(size_t(item.id) + 1, 0);
        if (item.id >= 0)
            (*tickets)[size_t(item.id)] += item.num;
        return tav::Value::record(amountOf(item.id, item.num));
    }
    case tav::ItemParam::KIND_CHALLENGE_CUBE: {
        auto cube = std::make_shared<tav::ChallengeCubeData>();
        cube->id = item.id;
        cube->uniqueKey = call.player.nextUniqueKey++;
        const auto* def = call.game.def().challengeCubeTable.find(item.id);
        // A cube the table does not know, or knows only as an empty entry, requires 0 stamina.
        cube->restRequiredStamina = def && *def ? (*def)->requiredStamina : 0;
        cube->acquiredTime = 0;
        data.challengeCubeMap.set(cube->uniqueKey, cube);
        return tav::Value::record(cube);
    }
    // Other kinds leave the holdings as they are, and the reply just repeats the id and number.
    default:
        return tav::Value::record(amountOf(item.id, item.num));
    }
}

void addArrivalPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[tav::ServletConstants::PACKET_DAILY_PRESENT] = dailyPresent;
    handlers[tav::ServletConstants::PACKET_NOTICE_SET] = noticeSet;
}

} // namespace standin
