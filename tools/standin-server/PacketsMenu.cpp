// The menu's packets and the missions: the push permits the client tells, present codes (each
// grants its presents into the present box once per player), and the missions the server tracks
// for the player, counted from what the player does (battles won, robos combined, gachas played,
// match battles won, logins), listed by type and claimed one step at a time: a step whose goal is
// not reached, or that was claimed before, is refused. A mission no list has shown the player is
// new to it, which the mission button's mark tells. A new day renews the daily missions, new again,
// and tells the client their renewed progress.
#include "GameModel.h"

#include "tav/data/compati/MissionDef.h"
#include "tav/data/compati/ServletConstants.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace standin {

namespace {

using nlohmann::json;
using tav::MissionDef;
using tav::ServletConstants;
using tav::Value;

constexpr int64_t DAY_MS = 24LL * 3600 * 1000;
constexpr uint8_t NOT_LISTED = 255;

// What each mission counts, by type and id, unless the scenario's "missionCounters" names others
// ({"1": {"1": "battlesWon"}, ...}). "robosOwned" is the number of robo kinds the player holds.
const json DEFAULT_COUNTERS = {
    {"1", {{"1", "battlesWon"}, {"2", "robosCombined"}, {"3", "robosOwned"}, {"4", "matchesWon"}}},
    {"2", {{"1", "battlesWon.daily"}, {"2", "gachasPlayed.daily"}, {"3", "logins.daily"}}},
    {"3", {{"1", "battlesWon"}}},
};

const json DEFAULT_CODES = {
    {"WELCOME", json::array({{{"item", {{"kind", 5}, {"id", 20}, {"num", 1}}}, {"message", {{"ja", "ようこそ！"}, {"en", "Welcome aboard!"}}}}})},
    {"STRELLVANE", json::array({{{"item", {{"kind", 1}, {"id", 3000}, {"num", 1}}}, {"message", {{"ja", "プレゼントコードの贈り物です。"}, {"en", "A present code gift."}}}}})},
};

std::vector<int32_t> intsOf(const PacketCall& call)
{
    return call.packet.payloadInt ? std::vector<int32_t>(call.packet.payloadInt->begin(), call.packet.payloadInt->end())
                                  : std::vector<int32_t>{};
}

const tav::wire::IntTable<MissionDef>::Type* tableOf(PacketCall& call, int32_t type)
{
    if (!call.game.hasGame())
        return nullptr;
    const auto& def = call.game.def();
    switch (type) {
    case MissionDef::TYPE_NORMAL:
        return &def.missionTable;
    case MissionDef::TYPE_DAILY:
        return &def.dailyMissionTable;
    case MissionDef::TYPE_EVENT:
        return &def.eventMissionTable;
    }
    return nullptr;
}

int64_t playerDay(const Player& player)
{
    using namespace std::chrono;
    const int64_t epoch = duration_cast<milliseconds>(GameClock::wallNow().time_since_epoch()).count();
    return (epoch + (player.data ? player.data->timeZoneOffset : 0)) / DAY_MS;
}

Value progressOf(PacketCall& call, int32_t type);

// A new day of the player's renews the daily missions: their counts and claimed steps start over,
// they are new to the player again, and the reply carries the renewed daily progress for the
// client's announcement with the count and mark of the mission button. The first day the server
// sees the player renews nothing.
void renewDay(PacketCall& call)
{
    Player& player = call.player;
    const int64_t today = playerDay(player);
    if (player.missionDay == today)
        return;
    const bool renewal = player.missionDay >= 0;
    if (renewal) {
        for (auto it = player.missionCounts.begin(); it != player.missionCounts.end();)
            it = it->first.size() > 6 && it->first.compare(it->first.size() - 6, 6, ".daily") == 0 ? player.missionCounts.erase(it)
                                                                                                  : std::next(it);
        for (auto it = player.missionSteps.begin(); it != player.missionSteps.end();)
            it = it->first.first == MissionDef::TYPE_DAILY ? player.missionSteps.erase(it) : std::next(it);
        for (auto it = player.missionsListed.begin(); it != player.missionsListed.end();)
            it = it->first == MissionDef::TYPE_DAILY ? player.missionsListed.erase(it) : std::next(it);
    }
    player.missionDay = today;
    if (!renewal)
        return;
    Value progress = progressOf(call, MissionDef::TYPE_DAILY);
    if (!progress.isNull())
        call.extras.push_back(
            Value::list({Value::text(ServletConstants::RESPONSE_EXTRA_UPDATED_DAILY_MISSION), std::move(progress)}));
    tellMissionButton(call);
}

std::string counterOf(const PacketCall& call, int32_t type, int32_t id)
{
    const json& counters = call.scenario.is_object() && call.scenario.contains("missionCounters") ? call.scenario["missionCounters"]
                                                                                                   : DEFAULT_COUNTERS;
    const std::string t = std::to_string(type);
    const std::string i = std::to_string(id);
    if (counters.contains(t) && counters[t].contains(i) && counters[t][i].is_string())
        return counters[t][i].get<std::string>();
    return "";
}

int32_t countOf(const PacketCall& call, const std::string& counter)
{
    if (counter == "robosOwned") {
        std::set<int32_t> kinds;
        if (call.player.data)
            for (const auto& [key, robo] : call.player.data->roboMap)
                if (robo)
                    kinds.insert(robo->roboId);
        return int32_t(kinds.size());
    }
    const auto it = call.player.missionCounts.find(counter);
    return it == call.player.missionCounts.end() ? 0 : it->second;
}

// A mission as the server sees it now: its step (claimed steps so far) and its value.
struct Standing {
    int32_t step = 0;
    int32_t value = 0;
    bool complete = false;
    bool claimable = false;
};

Standing standingOf(PacketCall& call, int32_t type, int32_t id, const MissionDef& def)
{
    Standing s;
    const auto it = call.player.missionSteps.find({type, id});
    s.step = it == call.player.missionSteps.end() ? 0 : it->second;
    s.complete = def.isComplete(s.step);
    s.value = countOf(call, counterOf(call, type, id));
    s.claimable = !s.complete && s.value >= def.goal(s.step);
    return s;
}

bool running(const MissionDef& def)
{
    if (def.disableFlag)
        return false;
    if (def.finishDateHour <= 0)
        return true;
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(GameClock::wallNow());
    std::tm utc{};
    gmtime_r(&now, &utc);
    const int64_t hour = (int64_t(utc.tm_year) + 1900) * 1000000 + (utc.tm_mon + 1) * 10000 + utc.tm_mday * 100 + utc.tm_hour;
    return hour <= def.finishDateHour;
}

// Offers each running mission of every type to visit(type, id, def) until one answers true; whether
// one did.
template <typename Visit>
bool anyRunningMission(PacketCall& call, Visit visit)
{
    for (const int32_t type : {MissionDef::TYPE_NORMAL, MissionDef::TYPE_DAILY, MissionDef::TYPE_EVENT})
        if (const auto* table = tableOf(call, type))
            for (const auto& [id, def] : *table)
                if (def && running(*def) && visit(type, id, *def))
                    return true;
    return false;
}

// The running missions of a type: the highest id, -1 when none runs.
int32_t lastRunning(const tav::wire::IntTable<MissionDef>::Type& table)
{
    int32_t last = -1;
    for (const auto& [id, def] : table)
        if (def && running(*def))
            last = std::max(last, id);
    return last;
}

// Byte i the step of mission id i, 255 for an id not listed; null when the type has no running
// mission.
Value progressOf(PacketCall& call, int32_t type)
{
    const auto* table = tableOf(call, type);
    const int32_t last = table ? lastRunning(*table) : -1;
    if (last < 0)
        return Value();
    Value::Bytes progress(size_t(last) + 1, NOT_LISTED);
    for (const auto& [id, def] : *table)
        if (def && running(*def) && id >= 0)
            progress[size_t(id)] = uint8_t(std::min<int32_t>(standingOf(call, type, id, *def).step, 254));
    return Value::bytes(std::move(progress));
}

// [progress bytes, values, new ids or null] of one type; null when the type has no running mission.
Value entryOf(PacketCall& call, int32_t type)
{
    Value progress = progressOf(call, type);
    if (progress.isNull())
        return Value();
    const auto& table = *tableOf(call, type);
    Value::List values(progress.asBytes().size(), Value::number(0));
    Value::Bytes fresh;
    for (const auto& [id, def] : table) {
        if (!def || !running(*def) || id < 0)
            continue;
        const Standing s = standingOf(call, type, id, *def);
        values[size_t(id)] = Value::number(s.complete ? -1 : s.value);
        if (call.player.missionsListed.insert({type, id}).second)
            fresh.push_back(uint8_t(id));
    }
    return Value::list({std::move(progress), Value::list(std::move(values)),
                        fresh.empty() ? Value() : Value::bytes(std::move(fresh))});
}

bool isMissionCount(const Value& extra)
{
    if (!extra.isText())
        return false;
    const std::string& text = extra.asText();
    return text.rfind(ServletConstants::RESPONSE_EXTRA_NUM_CLEAR_MISSION, 0) == 0
        || text.rfind(ServletConstants::RESPONSE_EXTRA_NUM_CLEAR_AND_NEW_MISSION, 0) == 0;
}

// Whether a running mission waits that no mission list has shown the player yet.
bool newMissionWaits(PacketCall& call)
{
    return anyRunningMission(call, [&call](int32_t type, int32_t id, const MissionDef&) {
        return id >= 0 && !call.player.missionsListed.count({type, id});
    });
}

Value missionList(PacketCall& call)
{
    renewDay(call);
    Value normal = entryOf(call, MissionDef::TYPE_NORMAL);
    if (normal.isNull())
        normal = Value::list({Value::bytes({}), Value::list({}), Value()});
    Value lists = Value::list({std::move(normal), entryOf(call, MissionDef::TYPE_DAILY), entryOf(call, MissionDef::TYPE_EVENT)});
    // A day renewed by this very request has told the renewed missions as new; the list shows them.
    if (std::any_of(call.extras.begin(), call.extras.end(), isMissionCount))
        tellMissionButton(call);
    return lists;
}

// [mission id, type]: the reward of the mission's current step, once its goal is reached.
Value claimMission(PacketCall& call)
{
    renewDay(call);
    const auto ints = intsOf(call);
    if (ints.size() != 2)
        throw std::runtime_error("mission reward: " + std::to_string(ints.size()) + " ints");
    const int32_t id = ints[0];
    const int32_t type = ints[1];
    const auto* table = tableOf(call, type);
    const auto* def = table ? table->find(id) : nullptr;
    if (!def || !*def || !running(**def))
        throw std::runtime_error("mission reward: no mission " + std::to_string(id) + " of type " + std::to_string(type));
    const Standing before = standingOf(call, type, id, **def);
    if (before.complete)
        throw std::runtime_error("mission reward: every step of mission " + std::to_string(id) + " was claimed");
    if (!before.claimable)
        throw std::runtime_error("mission reward: mission " + std::to_string(id) + " step " + std::to_string(before.step)
                                 + " is at " + std::to_string(before.value) + " of " + std::to_string((*def)->goal(before.step)));
    const auto reward = (*def)->reward(before.step);
    call.player.missionSteps[{type, id}] = before.step + 1;
    Value::List items;
    Value::List applied;
    if (reward) {
        items.push_back(Value::record(std::make_shared<tav::ItemParam>(*reward)));
        applied.push_back(grantItem(call, *reward));
    }
    const Standing after = standingOf(call, type, id, **def);
    return Value::list({Value::list({Value::number(after.step), Value::number(after.complete ? -1 : after.value), Value::number(0)}),
                        Value::list(std::move(items)), Value::list(std::move(applied)), Value::list({}), Value::list({}),
                        Value::text("")});
}

// [permit word] and the token: stored, and accepted with [0].
Value pushToken(PacketCall& call)
{
    const auto ints = intsOf(call);
    if (ints.size() != 1 || ints[0] < 0 || ints[0] > ServletConstants::PUSH_PERMIT_ALL)
        throw std::runtime_error("push token: a permit word of 0 to 7 expected");
    if (!call.packet.payloadObj0.isText())
        throw std::runtime_error("push token: no token text");
    call.player.pushFlags = ints[0];
    call.player.pushToken = call.packet.payloadObj0.asText();
    return Value::list({Value::number(0)});
}

// The code: [0, presents waiting] when it is one of the scenario's "presentCodes" (or the default
// ones) that this player has not used; [1] otherwise.
Value usePresentCode(PacketCall& call)
{
    if (!call.packet.payloadObj0.isText())
        throw std::runtime_error("present code: no code text");
    const std::string code = call.packet.payloadObj0.asText();
    const json& codes = call.scenario.is_object() && call.scenario.contains("presentCodes") ? call.scenario["presentCodes"] : DEFAULT_CODES;
    if (!codes.is_object() || !codes.contains(code) || !codes[code].is_array() || call.player.usedPresentCodes.count(code))
        return Value::list({Value::number(1)});
    call.player.usedPresentCodes.insert(code);
    for (const auto& entry : codes[code])
        addPresent(call, entry);
    return Value::list({Value::number(0), Value::number(double(call.player.presents.size()))});
}

} // namespace

void tellMissionButton(PacketCall& call)
{
    const int32_t claimable = claimableMissions(call);
    const char* key = newMissionWaits(call) ? ServletConstants::RESPONSE_EXTRA_NUM_CLEAR_AND_NEW_MISSION
                                            : ServletConstants::RESPONSE_EXTRA_NUM_CLEAR_MISSION;
    call.extras.erase(std::remove_if(call.extras.begin(), call.extras.end(), isMissionCount), call.extras.end());
    call.extras.push_back(Value::text(key + std::to_string(claimable)));
}

int32_t claimableMissions(PacketCall& call)
{
    renewDay(call);
    int32_t count = 0;
    anyRunningMission(call, [&](int32_t type, int32_t id, const MissionDef& def) {
        count += standingOf(call, type, id, def).claimable ? 1 : 0;
        return false;
    });
    return count;
}

void countMission(PacketCall& call, const std::string& counter, int32_t n, bool announce)
{
    const int32_t before = claimableMissions(call);
    call.player.missionCounts[counter] += n;
    call.player.missionCounts[counter + ".daily"] += n;
    const int32_t after = claimableMissions(call);
    if (announce && after > before)
        tellMissionButton(call);
}

void addMenuPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_PUSH_TOKEN] = pushToken;
    handlers[ServletConstants::PACKET_USE_PRESENTCODE] = usePresentCode;
    handlers[ServletConstants::PACKET_MISSION_LIST] = missionList;
    handlers[ServletConstants::PACKET_MISSION_REWARD_GET] = claimMission;
}

} // namespace standin
