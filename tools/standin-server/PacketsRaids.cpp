// The raids as the server keeps them for each player: the own raid (a boss that appeared after a
// won stage, or the scenario's "raid") with its escape time and the cool-down between battles,
// and the rescue requests of other players (the scenario's "rescueRaids", and those a player of
// this server sends), each with the time left to help. The list drops what ran out or was
// defeated; the entry checks the raid, its cool-down and the stamina; the skip quotes and charges
// coins; a rescue request reaches only the owner's friends.
#include "GameModel.h"

#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/ZoneDef.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <cmath>
#include <stdexcept>
#include <string>

namespace standin {

namespace {

using tav::ServletConstants;
using tav::Value;
using Clock = std::chrono::steady_clock;

constexpr int32_t OWN_RAID_KEY = 1;
constexpr int32_t FIRST_RESCUE_KEY = 101;
// Unless the group says otherwise: the owner's time to defeat the boss, a rescuer's time to help,
// and the rest between two battles of the owner, in seconds; the skip's coins per started minute.
constexpr int32_t ESCAPE_SECONDS = 7200;
constexpr int32_t RESCUE_SECONDS = 3600;
constexpr int32_t WAIT_SECONDS = 600;
constexpr int32_t CRUNCH_MONEY_PER_MINUTE = 20;

int64_t msLeft(Clock::time_point until)
{
    return std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(until - GameClock::now()).count());
}

const std::vector<int32_t>& ints(const PacketCall& call)
{
    static const std::vector<int32_t> none;
    return call.packet.payloadInt ? *call.packet.payloadInt : none;
}

int32_t intAt(const PacketCall& call, size_t index)
{
    if (ints(call).size() <= index)
        throw std::runtime_error("the packet lacks int " + std::to_string(index));
    return ints(call)[index];
}

std::shared_ptr<tav::RaidGroupDef> raidGroup(PacketCall& call, int32_t id)
{
    for (const Value& group : call.game.serverRecords("raid-groups.json"))
        if (const auto def = group.recordAs<tav::RaidGroupDef>(); def && def->id == id)
            return def;
    throw std::runtime_error("no raid group " + std::to_string(id));
}

int32_t orDefault(int32_t value, int32_t fallback) { return value > 0 ? value : fallback; }

// A raid of the group at the level: its boss at `hp` (default 3000), each sub-boss at its `subHp`
// entry or at `hp`; `waves` false drops the group's waves; `prizes`, when given, names the group's
// prize tables the raid keeps.
std::shared_ptr<tav::RaidBattleInfo> makeRaid(PacketCall& call, const nlohmann::json& spec, int32_t key)
{
    auto group = std::make_shared<tav::RaidGroupDef>(*raidGroup(call, spec.value("group", 1)));
    if (!spec.value("waves", true))
        group->waves.reset();
    if (const auto prizes = spec.find("prizes"); prizes != spec.end() && prizes->is_array()) {
        const auto keeps = [&](const char* table) { return std::find(prizes->begin(), prizes->end(), table) != prizes->end(); };
        if (!keeps("randomRewards"))
            group->randomRewards.reset();
        if (!keeps("randomDefeatRewards"))
            group->randomDefeatRewards.reset();
        if (!keeps("defeatRewards"))
            group->defeatRewards.reset();
        if (!keeps("rescueDefeatRewards"))
            group->rescueDefeatRewards.reset();
    }
    group->timelimit = spec.value("timelimit", group->timelimit);
    std::set<int32_t> subIds;
    for (const auto& sub : group->sub.value_or(std::vector<std::shared_ptr<tav::CampaignEnemyParam>>{}))
        if (sub && !subIds.insert(sub->roboId).second)
            throw std::runtime_error("raid group " + std::to_string(group->id) + " repeats sub-boss " + std::to_string(sub->roboId));
    auto raid = std::make_shared<tav::RaidBattleInfo>();
    raid->uniqueKey = key;
    raid->raidGroup = group;
    raid->level = spec.value("level", 1);
    raid->hp = raid->maxHp = spec.value("hp", 3000);
    raid->rescueMinimumHp = spec.value("rescueMinimumHp", group->rescueMinimumHp);
    raid->staminaConsumption = int8_t(group->staminaConsumption);
    std::vector<int32_t> subHp;
    std::vector<int32_t> subMax;
    for (int32_t id : subIds) {
        const int32_t hp = spec.contains("subHp") && spec["subHp"].contains(std::to_string(id)) ? spec["subHp"][std::to_string(id)].get<int32_t>()
                                                                                              : raid->hp;
        subHp.insert(subHp.end(), {id, hp});
        subMax.insert(subMax.end(), {id, std::max(hp, raid->hp)});
    }
    raid->subHpList = subHp;
    raid->subMaxHpList = subMax;
    // `scores`: [encoded uid, score] of the players who fought it already. Their damage is off the
    // boss: `hp` is what they left of it, so the boss's full HP holds theirs too, or a lobby would
    // show a boss at full HP beside the players who hurt it.
    raid->userList.emplace();
    raid->scoreList.emplace();
    int64_t dealt = 0;
    for (const nlohmann::json& score : spec.value("scores", nlohmann::json::array())) {
        raid->userList->push_back(score.at(0).get<int32_t>());
        raid->scoreList->push_back({score.at(0).get<int32_t>(), score.at(1).get<int32_t>()});
        dealt += std::max<int64_t>(0, score.at(1).get<int64_t>());
    }
    raid->maxHp = int32_t(std::min<int64_t>(int64_t(raid->hp) + dealt, INT32_MAX));
    return raid;
}

void addOwnRaid(PacketCall& call, const nlohmann::json& spec)
{
    auto raid = makeRaid(call, spec, OWN_RAID_KEY);
    raid->master = call.player.data->encodedUid;
    raid->masterName = call.player.data->playerName;
    raid->isMaster = true;
    raid->isCountTime = true;
    const auto& group = *raid->raidGroup;
    RaidEntry entry;
    entry.info = raid;
    entry.until = GameClock::now() + std::chrono::milliseconds(spec.value("restMs", int64_t(orDefault(group.escapeTime, ESCAPE_SECONDS)) * 1000));
    entry.nextBattle = GameClock::now() + std::chrono::milliseconds(spec.value("nextBattleMs", int64_t(0)));
    call.player.raids.insert(call.player.raids.begin(), entry);
}

void seedRaids(PacketCall& call)
{
    if (call.player.raidsSeeded)
        return;
    call.player.raidsSeeded = true;
    if (!call.scenario.is_object())
        return;
    if (call.scenario.contains("raid") && call.scenario["raid"].value("master", true))
        addOwnRaid(call, call.scenario["raid"]);
    int32_t key = FIRST_RESCUE_KEY;
    for (const nlohmann::json& spec : call.scenario.value("rescueRaids", nlohmann::json::array())) {
        auto raid = makeRaid(call, spec, spec.value("key", key++));
        raid->master = spec.value("masterUid", 5000 + raid->uniqueKey);
        raid->masterName = spec.value("masterName", worldWord(call, "rescuer"));
        RaidEntry entry;
        entry.info = raid;
        const int32_t seconds = orDefault(raid->raidGroup->rescueTime, RESCUE_SECONDS);
        entry.until = GameClock::now() + std::chrono::milliseconds(spec.value("rescueMs", int64_t(seconds) * 1000));
        call.player.raids.push_back(entry);
    }
}

// The raids still running, with their times as the player sees them now.
void dropEnded(PacketCall& call)
{
    auto& raids = call.player.raids;
    raids.erase(std::remove_if(raids.begin(), raids.end(),
                               [](const RaidEntry& e) { return !e.info || e.info->hp <= 0 || msLeft(e.until) == 0; }),
                raids.end());
    for (RaidEntry& e : raids) {
        auto& info = *e.info;
        const bool own = info.uniqueKey == OWN_RAID_KEY && info.master == call.player.data->encodedUid;
        info.isMaster = own;
        info.isCountTime = own;
        info.restTime = own ? int32_t(msLeft(e.until)) : 0;
        info.rescueRestTime = own ? 0 : int32_t(msLeft(e.until));
        info.nextBattleRestTime = own ? int32_t(msLeft(e.nextBattle)) : 0;
    }
}

// The raids as a client's counters hold them at `now`: those still running for the player, a
// cool-down that has ended as none. What the client was told last comes to this by time alone.
std::vector<ToldRaid> runningAt(const std::vector<ToldRaid>& raids, Clock::time_point now)
{
    std::vector<ToldRaid> running;
    for (ToldRaid raid : raids) {
        // The same whole milliseconds by which the list drops an ended raid.
        if (std::chrono::duration_cast<std::chrono::milliseconds>(raid.until - now).count() <= 0)
            continue;
        if (raid.nextBattle <= now)
            raid.nextBattle = {};
        running.push_back(raid);
    }
    return running;
}

std::vector<ToldRaid> currentRaids(const PacketCall& call, Clock::time_point now)
{
    std::vector<ToldRaid> raids;
    for (const RaidEntry& e : call.player.raids)
        raids.push_back({e.info->isMaster, e.until, e.info->isMaster ? e.nextBattle : Clock::time_point{}});
    return runningAt(raids, now);
}

// The client now holds the raids as they are: it was given their extra or their list.
void told(PacketCall& call)
{
    call.player.raidsTold = currentRaids(call, GameClock::now());
}

Value stamina(PacketCall& call)
{
    call.game.chargeStamina(call.player);
    return Value::record(call.player.data->stamina);
}

// A count of milliseconds in the "en-US" number form: 259,200,000.
std::string enUsNumber(int64_t value)
{
    std::string digits = std::to_string(value);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

// [raid infos, appearance groups, rest times, appearance counts, stamina, [ranking flag]]: every
// group of the game can appear (a limited one for the scenario's "raidGroupRestMs", default three
// days from the player's first sight, a permanent one without end), and the scenario's
// "raidAppearCounts" texts are the counted bosses.
Value raidList(PacketCall& call)
{
    seedRaids(call);
    dropEnded(call);
    told(call);
    Value::List raids;
    for (const RaidEntry& e : call.player.raids)
        raids.push_back(Value::record(std::make_shared<tav::RaidBattleInfo>(*e.info)));
    Value::List groups;
    Value::List rests;
    const int64_t limited = call.scenario.is_object() ? call.scenario.value("raidGroupRestMs", int64_t(3) * 86400 * 1000)
                                                      : int64_t(3) * 86400 * 1000;
    const int64_t seen = std::chrono::duration_cast<std::chrono::milliseconds>(GameClock::now() - call.player.firstSeen).count();
    for (const Value& group : call.game.serverRecords("raid-groups.json"))
        if (const auto def = group.recordAs<tav::RaidGroupDef>()) {
            groups.push_back(group);
            rests.push_back(Value::text(def->permanent ? "0" : enUsNumber(std::max<int64_t>(0, limited - seen))));
        }
    tav::Value::IntMap counts;
    int32_t key = 0;
    // The bosses' names in the counts are the server's words, in the player's language.
    const std::vector<std::string> texts = call.scenario.is_object() && call.scenario.contains("raidAppearCounts")
                                               ? call.scenario["raidAppearCounts"].get<std::vector<std::string>>()
                                               : worldWordList(call, "raidAppearCounts");
    for (const auto& text : texts)
        counts.set(key++, Value::text(text));
    return Value::list({Value::list(std::move(raids)), Value::list(std::move(groups)), Value::list(std::move(rests)),
                        Value::intMap(std::move(counts)), stamina(call),
                        Value::list({Value::number(raidRankingRunning(call) ? 1 : 0)})});
}

// [raid key, deck index]: [raid zone, dealt deck, the raid, no supporter, its escape enemies]; null
// for a raid that is gone, "interval" while the owner's cool-down runs, "stamina" when it is short.
Value enterRaid(PacketCall& call)
{
    RaidEntry* entry = raidOf(call, intAt(call, 0));
    if (!entry)
        return Value();
    if (entry->info->isMaster && msLeft(entry->nextBattle) > 0)
        return Value::text("interval");
    call.game.chargeStamina(call.player);
    const auto& held = call.player.data->stamina;
    if (!held || held->currentValue < entry->info->staminaConsumption)
        return Value::text("stamina");
    auto deck = call.game.dealDeck(*call.player.data, intAt(call, 1));
    if (!deck)
        throw std::runtime_error("no deck " + std::to_string(intAt(call, 1)) + " with a leader");
    call.player.raid = entry->info;
    EnteredBattle battle;
    battle.stamina = entry->info->staminaConsumption;
    battle.deckIndex = intAt(call, 1);
    call.player.battle = battle;
    Value::List escapes;
    for (const auto& escape : entry->info->raidGroup->escape.value_or(std::vector<std::shared_ptr<tav::CampaignEscapeEnemyParam>>{}))
        if (escape)
            escapes.push_back(Value::record(escape));
    return Value::list({Value::record(call.game.def().ghostZone), Value::record(deck),
                        Value::record(std::make_shared<tav::RaidBattleInfo>(*entry->info)), Value(), Value::list(std::move(escapes))});
}

int32_t crunchPrice(const RaidEntry& entry)
{
    const auto& money = entry.info->raidGroup->timeCrunchMoney;
    const int32_t perMinute = money && !money->empty() && (*money)[0].isNumber() ? int32_t((*money)[0].asNumber())
                                                                                 : CRUNCH_MONEY_PER_MINUTE;
    return int32_t(std::ceil(msLeft(entry.nextBattle) / 60000.0)) * perMinute;
}

// [raid key]: [price in coins] for the own raid in its cool-down; "notinterval" otherwise.
Value requestTimeCrunch(PacketCall& call)
{
    RaidEntry* entry = raidOf(call, intAt(call, 0));
    if (!entry || !entry->info->isMaster || msLeft(entry->nextBattle) == 0)
        return Value::text("notinterval");
    call.player.timeCrunchQuote = std::make_pair(entry->info->uniqueKey, crunchPrice(*entry));
    return Value::list({Value::number(call.player.timeCrunchQuote->second)});
}

// No payload: the skip quoted last is charged at the price of now and the cool-down ends;
// [coins taken]. "notinterval" without a quote or a cool-down, "money" with too few coins.
Value executeTimeCrunch(PacketCall& call)
{
    const auto quote = call.player.timeCrunchQuote;
    call.player.timeCrunchQuote.reset();
    RaidEntry* entry = quote ? raidOf(call, quote->first) : nullptr;
    if (!entry || msLeft(entry->nextBattle) == 0)
        return Value::text("notinterval");
    const int32_t price = crunchPrice(*entry);
    auto& data = *call.player.data;
    if (data.money < price)
        return Value::text("money");
    data.money -= price;
    entry->nextBattle = GameClock::now();
    return Value::list({Value::number(price)});
}

// [raid key, encoded uid...]: every named friend of the owner is asked, the raid joining their
// lists; [profiles of those reached], or "norescuer" when nobody was.
Value requestRescue(PacketCall& call)
{
    const auto& payload = ints(call);
    RaidEntry* entry = payload.empty() ? nullptr : raidOf(call, payload[0]);
    if (!entry || !entry->info->isMaster)
        return Value::text("notFoundEnemy");
    seedFriends(call);
    Value::List reached;
    for (size_t i = 1; i < payload.size(); ++i) {
        const int32_t uid = payload[i];
        const auto isFriend = std::find_if(call.player.follows.begin(), call.player.follows.end(),
                                           [uid](const auto& p) { return p && p->encodedUid == uid; });
        if (isFriend == call.player.follows.end())
            continue;
        call.player.rescueRequests.emplace_back(payload[0], uid);
        reached.push_back(Value::record(*isFriend));
        // A friend who plays on this server sees the request in its own list.
        for (Player* other : call.game.playersWithEncodedUid(uid)) {
            RaidEntry theirs;
            theirs.info = entry->info;
            theirs.until = GameClock::now() + std::chrono::seconds(orDefault(entry->info->raidGroup->rescueTime, RESCUE_SECONDS));
            other->raids.push_back(theirs);
        }
    }
    if (reached.empty())
        return Value::text("norescuer");
    return Value::list(std::move(reached));
}

} // namespace

void addRaidExtra(PacketCall& call)
{
    seedRaids(call);
    dropEnded(call);
    int32_t escape = 0;
    int32_t nextBattle = 0;
    // Without an own raid the flag is the client's own before it knew of one: counting.
    bool counting = true;
    std::string rescues;
    for (const RaidEntry& e : call.player.raids) {
        const auto& info = *e.info;
        if (info.isMaster) {
            escape = info.restTime;
            nextBattle = info.nextBattleRestTime;
            counting = info.isCountTime;
        } else {
            rescues += "," + std::to_string(info.rescueRestTime);
        }
    }
    call.extras.push_back(Value::text(std::string(ServletConstants::RESPONSE_EXTRA_REID_ENEMY)
                                      + std::to_string(call.player.raids.size()) + "," + std::to_string(escape) + ","
                                      + std::to_string(nextBattle) + "," + (counting ? "1" : "0") + rescues));
    told(call);
}

void tellRaidChanges(PacketCall& call)
{
    // Before the first login there is nothing the client could hold.
    if (!call.player.raidsSeeded)
        return;
    dropEnded(call);
    const auto now = GameClock::now();
    if (currentRaids(call, now) != runningAt(call.player.raidsTold, now))
        addRaidExtra(call);
}

RaidEntry* raidOf(PacketCall& call, int32_t key)
{
    seedRaids(call);
    dropEnded(call);
    for (RaidEntry& e : call.player.raids)
        if (e.info->uniqueKey == key)
            return &e;
    return nullptr;
}

void appearRaidBoss(PacketCall& call, tav::RewardData& reward)
{
    seedRaids(call);
    dropEnded(call);
    if (!call.scenario.is_object() || !call.scenario.contains("raidAppear"))
        return;
    const bool running = std::any_of(call.player.raids.begin(), call.player.raids.end(),
                                     [](const RaidEntry& e) { return e.info->isMaster; });
    if (running)
        return;
    const nlohmann::json& spec = call.scenario["raidAppear"];
    addOwnRaid(call, spec);
    const auto& raid = *call.player.raids.front().info;
    reward.raidBossId = raid.raidGroup->boss ? raid.raidGroup->boss->roboId : 0;
    reward.raidBossLevel = raid.level;
    reward.dummyRodoId = raid.raidGroup->dummyRoboId;
    reward.isGuildRaidBattle = raid.raidGroup->guildRaidBattle;
}

void raidFought(PacketCall& call, tav::RaidBattleInfo& raid, int32_t damage)
{
    const int32_t uid = call.player.data->encodedUid;
    if (!raid.userList)
        raid.userList.emplace();
    auto& users = *raid.userList;
    if (std::find(users.begin(), users.end(), uid) == users.end())
        users.push_back(uid);
    if (!raid.scoreList)
        raid.scoreList.emplace();
    auto score = std::find_if(raid.scoreList->begin(), raid.scoreList->end(),
                              [uid](const std::vector<int32_t>& pair) { return pair.size() >= 2 && pair[0] == uid; });
    if (score == raid.scoreList->end())
        raid.scoreList->push_back({uid, damage});
    else
        (*score)[1] += damage;
    raidRankingScored(call, damage);
    for (RaidEntry& e : call.player.raids)
        if (e.info.get() == &raid && raid.master == uid)
            e.nextBattle = GameClock::now() + std::chrono::seconds(orDefault(raid.raidGroup->waitTime, WAIT_SECONDS));
}

void addRaidPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST] = raidList;
    handlers[ServletConstants::PACKET_RAIDBATTLE_ENTER] = enterRaid;
    handlers[ServletConstants::PACKET_RAIDBATTLE_REQUEST_TIMECRUNCH] = requestTimeCrunch;
    handlers[ServletConstants::PACKET_RAIDBATTLE_EXECUTE_TIMECRUNCH] = executeTimeCrunch;
    handlers[ServletConstants::PACKET_RAIDBATTLE_REQUEST_RESCUE] = requestRescue;
}

} // namespace standin
