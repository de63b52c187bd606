// The raid rankings as the server keeps them: every event of "raid-events.json" ranks its players
// in each of its rankings, the player among a field of other pilots whose points the server draws
// once from the event and ranking ids, best first, ties sharing a place with the row before. The
// player stands where its own points put it; a player without points has no place.
#include "GameModel.h"

#include "tav/data/compati/RaidBattleData.h"
#include "tav/data/compati/RaidRankingData.h"
#include "tav/data/compati/RankingRecord.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"

#include <algorithm>
#include <array>
#include <string>

namespace standin {

namespace {

using tav::ServletConstants;
using tav::Value;

// Enough pilots that every prize bracket of a ranking (the last ones from place 51 and 101) has
// players in it.
constexpr int32_t RANKED_PILOTS = 130;
constexpr int32_t FIRST_PILOT_UID = 8001;

// An event's name is worded by the server in the player's language ("raid-event-names.json": the
// home edition's Japanese, every other locale English); an event without one keeps its own.
std::string eventName(PacketCall& call, const tav::RaidBattleData& event)
{
    const bool japanese = readsJapanese(call);
    for (const Value& names : call.game.serverRecords("raid-event-names.json"))
        if (names.isIntMap())
            if (const Value* words = names.asIntMap().find(event.id); words && words->isTextMap())
                if (const Value* name = words->asTextMap().find(japanese ? "ja" : "en"); name && name->isText())
                    return name->asText();
    return event.name;
}

std::vector<std::shared_ptr<tav::RaidBattleData>> raidEvents(PacketCall& call)
{
    std::vector<std::shared_ptr<tav::RaidBattleData>> events;
    for (const Value& event : call.game.serverRecords("raid-events.json"))
        if (auto record = event.recordAs<tav::RaidBattleData>()) {
            // The shared record stays as read; the player gets a copy in its own language.
            auto named = std::make_shared<tav::RaidBattleData>(*record);
            named->name = eventName(call, *named);
            events.push_back(std::move(named));
        }
    return events;
}

std::vector<int32_t> rankingIds(const tav::RaidBattleData& event)
{
    std::vector<int32_t> ids;
    for (const auto& entry : event.rankingParam.value_or(std::vector<std::vector<int32_t>>{}))
        if (!entry.empty())
            ids.push_back(entry[0]);
    return ids;
}

// The other pilots of one ranking, best first: the points fall by a step from a top that both ids
// shift, and every fourth pilot ties with the one before. Their names are of the player's language,
// each round through them numbered from 2.
std::vector<std::shared_ptr<tav::RankingRecord>> pilots(PacketCall& call, int32_t eventId, int32_t rankingId)
{
    auto names = worldWordList(call, "rankedPilots");
    if (names.empty())
        names.emplace_back();
    static const std::array<int32_t, 10> leaders{10, 20, 30, 40, 50, 60, 70, 80, 90, 140};
    const int32_t top = 60000 / rankingId + 7000 * eventId;
    const int32_t step = std::max(1, top / (RANKED_PILOTS + 20));
    std::vector<std::shared_ptr<tav::RankingRecord>> rows;
    int32_t point = top;
    for (int32_t i = 0; i < RANKED_PILOTS; ++i) {
        if (i > 0 && i % 4 != 3)
            point -= step;
        auto row = std::make_shared<tav::RankingRecord>();
        row->uid = FIRST_PILOT_UID + i;
        row->point = point;
        const std::string& name = names[size_t(i) % names.size()];
        row->playerName = i < int32_t(names.size())
                              ? name
                              : worldWord(call, "rankedPilotRound",
                                          {{"name", name}, {"round", std::to_string(i / int32_t(names.size()) + 1)}});
        row->param = tav::RankingRecord::packParam(std::max(1, 90 - i / 2), leaders[size_t(i) % leaders.size()]);
        rows.push_back(std::move(row));
    }
    return rows;
}

// "raidRankings": [{"event", "ranking", "point"}...], the player's points to start from.
void seedPoints(PacketCall& call)
{
    if (call.player.raidRankingsSeeded)
        return;
    call.player.raidRankingsSeeded = true;
    if (!call.scenario.is_object())
        return;
    for (const nlohmann::json& entry : call.scenario.value("raidRankings", nlohmann::json::array()))
        call.player.raidRankingPoints[{entry.at("event").get<int32_t>(), entry.at("ranking").get<int32_t>()}] =
            entry.value("point", 0);
}

std::shared_ptr<tav::RaidRankingData> standing(PacketCall& call, int32_t eventId, int32_t rankingId)
{
    const auto rows = pilots(call, eventId, rankingId);
    const auto own = call.player.raidRankingPoints.find({eventId, rankingId});
    const int32_t point = own == call.player.raidRankingPoints.end() ? 0 : own->second;
    auto ranking = std::make_shared<tav::RaidRankingData>();
    ranking->period = 1;
    ranking->battleId = eventId;
    ranking->rankingId = int8_t(rankingId);
    ranking->point = point;
    ranking->place = point > 0 ? 1 + int32_t(std::count_if(rows.begin(), rows.end(), [point](const auto& row) { return row->point > point; }))
                               : 0;
    const auto& rule = call.game.def().rule;
    const size_t shown = size_t(std::max(0, rule ? rule->raidRankingDisplayTopRecordNum : 0));
    ranking->topRecords.emplace(rows.begin(), rows.begin() + std::min(shown, rows.size()));
    return ranking;
}

// [[RaidBattleData...], [RaidRankingData...]]: every event, and the player's standing in each of
// their rankings with the top rows of the others.
Value rankingGet(PacketCall& call)
{
    seedPoints(call);
    Value::List events;
    Value::List rankings;
    for (const auto& event : raidEvents(call)) {
        events.push_back(Value::record(event));
        for (int32_t id : rankingIds(*event))
            rankings.push_back(Value::record(standing(call, event->id, id)));
    }
    return Value::list({Value::list(std::move(events)), Value::list(std::move(rankings))});
}

} // namespace

bool raidRankingRunning(PacketCall& call)
{
    const auto events = raidEvents(call);
    return std::any_of(events.begin(), events.end(), [](const auto& event) { return !rankingIds(*event).empty(); });
}

void raidRankingScored(PacketCall& call, int32_t damage)
{
    seedPoints(call);
    const auto events = raidEvents(call);
    if (events.empty() || damage <= 0)
        return;
    const auto ids = rankingIds(*events.front());
    if (!ids.empty())
        call.player.raidRankingPoints[{events.front()->id, ids.front()}] += damage;
}

void addRaidRankingPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_RAIDBATTLE_RANKING_GET] = rankingGet;
}

} // namespace standin
