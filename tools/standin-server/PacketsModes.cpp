// The battle modes' packets: entering a league match against a recorded deck and a raid, their
// finishes and give-ups with the client's claims checked against what was entered, and the match
// and raid lobbies' fetches that follow.
#include "GameModel.h"

#include "tav/data/RankingRows.h"
#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/LeagueDef.h"
#include "tav/data/compati/LeagueWinsRewardDef.h"
#include "tav/data/compati/RankingRecord.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/RewardData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/ZoneDef.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

namespace standin {

namespace {

using tav::ServletConstants;
using tav::Value;

// League results of a match.
constexpr int32_t WIN_POINTS = 10;
constexpr int32_t LOSS_POINTS = -5;
constexpr int32_t MATCH_EXP = 40;
constexpr int32_t WIN_MONEY = 100;
constexpr int32_t LOSS_MONEY = 20;
constexpr int32_t REWARD_BOOST = 100;
constexpr int32_t FIELD_CELLS = 9;

// The player's deck of that index dealt for the battle; refused for a missing deck or one without leader.
std::shared_ptr<tav::BattleDeckData> dealtDeck(const PacketCall& call, int32_t deckIndex)
{
    auto deck = call.game.dealDeck(*call.player.data, deckIndex);
    if (!deck)
        throw std::runtime_error("no deck " + std::to_string(deckIndex) + " with a leader");
    return deck;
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

Value numbers(const std::vector<int32_t>& values)
{
    Value::List list;
    for (int32_t v : values)
        list.push_back(Value::number(v));
    return Value::list(std::move(list));
}

Value stamina(PacketCall& call)
{
    call.game.chargeStamina(call.player);
    return Value::record(call.player.data->stamina);
}

bool knownRobo(PacketCall& call, int32_t roboId) { return call.game.def().roboTable.find(roboId) != nullptr; }

// ---- the match ----

// The league's other players ("league-players.json"), best first, as ranking rows; each is named
// by its place in that file among the league's names of the player's language.
std::vector<std::shared_ptr<tav::RankingRecord>> leaguePlayers(PacketCall& call)
{
    std::vector<std::shared_ptr<tav::RankingRecord>> rows;
    const auto names = worldWordList(call, "leaguePlayers");
    for (const Value& row : call.game.serverRecords("league-players.json"))
        if (const auto kept = row.recordAs<tav::RankingRecord>()) {
            // The shared record stays as read; the player gets a copy in its own language.
            auto named = std::make_shared<tav::RankingRecord>(*kept);
            if (rows.size() < names.size())
                named->playerName = names[rows.size()];
            rows.push_back(std::move(named));
        }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->point > b->point; });
    return rows;
}

std::shared_ptr<tav::RankingRecord> leaguePlayer(PacketCall& call, int32_t uid)
{
    for (const auto& row : leaguePlayers(call))
        if (row->uid == uid)
            return row;
    return nullptr;
}

// A player who has finished or given up a match in the league; the client marks the others as not
// yet played from a rough place of 0.
bool leaguePlayed(const tav::UserData& data) { return data.maxLeagueSeriesVictories >= 0; }

// The player's own row as the league keeps it.
std::shared_ptr<tav::RankingRecord> ownRow(PacketCall& call)
{
    const auto& data = *call.player.data;
    auto own = std::make_shared<tav::RankingRecord>();
    own->uid = call.player.uid;
    own->point = data.leaguePoint;
    own->playerName = data.playerName;
    int32_t leader = 0;
    if (data.decks && !data.decks->empty() && (*data.decks)[0] && (*data.decks)[0]->robos
        && !(*data.decks)[0]->robos->empty())
        if (const auto* robo = data.roboMap.find((*(*data.decks)[0]->robos)[0]); robo && *robo)
            leader = (*robo)->roboId;
    own->param = tav::RankingRecord::packParam(data.playerRank, leader);
    return own;
}

// The competition place of the player's points among the league's players: one more than the
// number of players with more points.
int32_t leaguePlace(PacketCall& call)
{
    const int32_t points = call.player.data->leaguePoint;
    const auto rows = leaguePlayers(call);
    return 1 + int32_t(std::count_if(rows.begin(), rows.end(), [&](const auto& row) { return row->point > points; }));
}

// The scenario's "rival" becomes the player's rival at its first look at the league.
void seedRival(PacketCall& call)
{
    if (call.player.rivalSeeded)
        return;
    call.player.rivalSeeded = true;
    if (call.scenario.is_object() && !call.player.rival)
        call.player.rival = call.scenario.value("rival", 0);
}

// The opponent of an ordinary entry: the league player whose points lie nearest the player's,
// the better one on a tie.
std::shared_ptr<tav::RankingRecord> nearestOpponent(PacketCall& call)
{
    const int32_t points = call.player.data->leaguePoint;
    std::shared_ptr<tav::RankingRecord> best;
    for (const auto& row : leaguePlayers(call))
        if (!best || std::abs(row->point - points) < std::abs(best->point - points))
            best = row;
    return best;
}

// [deck index, revenge]: [match zone, dealt deck, the opponent's recorded deck], the match's
// stamina taken; or [text], a refusal that takes nothing. A revenge entry fights the rival, an
// ordinary one the league player nearest in points; the recorded deck is the one of the game's list
// that the scenario's "ghost" names by its place (default the first), under the opponent's name
// and points. The scenario's "matchRefusal" text refuses every entry.
Value enterMatch(PacketCall& call)
{
    if (call.scenario.is_object() && call.scenario.contains("matchRefusal"))
        return Value::list({Value::text(call.scenario["matchRefusal"].get<std::string>())});
    seedRival(call);
    const bool revenge = intAt(call, 1) == 1;
    if (revenge && !call.player.rival)
        return Value::list({Value::text(worldWord(call, "noRival"))});
    const auto deck = dealtDeck(call, intAt(call, 0));
    const auto& decks = call.game.serverRecords("ghost-decks.json");
    const size_t pick = call.scenario.is_object() ? call.scenario.value("ghost", 0) : 0;
    if (pick >= decks.size())
        throw std::runtime_error("no recorded deck " + std::to_string(pick));
    const auto opponent = revenge ? leaguePlayer(call, call.player.rival) : nearestOpponent(call);
    if (!opponent)
        throw std::runtime_error("match entry: no opponent in the league");
    const auto& zone = call.game.def().ghostZone;
    EnteredBattle battle;
    battle.zoneId = zone ? zone->id : 0;
    battle.deckIndex = intAt(call, 0);
    const auto campaign = zone ? zone->campaign(0) : nullptr;
    battle.stamina = campaign ? campaign->staminaConsumption : 0;
    if (battle.stamina > 0)
        call.game.payStamina(call.player, battle);
    battle.staminaPaid = true;
    call.player.battle = battle;
    auto recorded = std::make_shared<tav::GhostBattleData>(*decks[pick].recordAs<tav::GhostBattleData>());
    recorded->playerName = opponent->playerName;
    recorded->point = opponent->point;
    call.player.match = recorded;
    call.player.matchOpponent = opponent->uid;
    return Value::list({Value::record(zone), Value::record(deck), Value::record(call.player.match)});
}

// The client's own recorded deck: parallel lists of known robos at cells 0 to 8.
void checkRecordedDeck(PacketCall& call, const tav::GhostBattleData& deck)
{
    const size_t robos = deck.robos ? deck.robos->size() : 0;
    const size_t positions = deck.positions ? deck.positions->size() : 0;
    if (robos != positions)
        throw std::runtime_error("match finish: " + std::to_string(robos) + " robos and " + std::to_string(positions)
                                 + " positions");
    for (size_t i = 0; i < robos; ++i) {
        const auto& robo = (*deck.robos)[i];
        if (!robo || !knownRobo(call, robo->roboId))
            throw std::runtime_error("match finish: unknown robo at " + std::to_string(i));
        const int32_t cell = (*deck.positions)[i];
        if (cell < 0 || cell >= FIELD_CELLS)
            throw std::runtime_error("match finish: position " + std::to_string(cell));
    }
}

// The league's rewards whose threshold the best went past: above `before`, up to `after`.
void grantReached(PacketCall& call, const std::optional<std::vector<std::shared_ptr<tav::LeagueWinsRewardDef>>>& rewards,
                  int32_t before, int32_t after, Value::List& items, Value::List& values)
{
    if (!rewards)
        return;
    for (const auto& reward : *rewards)
        if (reward && reward->item && reward->wins > before && reward->wins <= after) {
            items.push_back(Value::record(reward->item));
            values.push_back(grantItem(call, *reward->item));
        }
}

// [result, used items] with the player's recorded deck, or [-1, used items] without one: the league
// results; a give-up's reply is not read. The streak and point rewards of the league are granted
// once each, when the best streak or the best points first reach them.
Value finishMatch(PacketCall& call)
{
    if (!call.player.match)
        throw std::runtime_error("match finish: the player entered no match");
    const auto& payload = ints(call);
    if (payload.size() != 2)
        throw std::runtime_error("match finish: " + std::to_string(payload.size()) + " ints");
    const int32_t result = payload[0];
    auto& data = *call.player.data;
    const int32_t opponent = call.player.matchOpponent;
    call.player.match = nullptr;
    call.player.battle.reset();
    call.player.matchOpponent = 0;
    if (result == -1) {
        if (!call.packet.payloadObj0.isNull())
            throw std::runtime_error("match give-up: a recorded deck was sent");
        data.leagueSeriesVictories = 0;
        data.maxLeagueSeriesVictories = std::max<int16_t>(0, data.maxLeagueSeriesVictories);
        return Value::list({});
    }
    if (result != 0 && result != 1)
        throw std::runtime_error("match finish: result " + std::to_string(result));
    const auto recorded = call.packet.payloadObj0.recordAs<tav::GhostBattleData>();
    if (!recorded)
        throw std::runtime_error("match finish: no recorded deck");
    checkRecordedDeck(call, *recorded);
    const bool won = result == 1;
    const int32_t chain = won ? std::max<int32_t>(0, data.leagueSeriesVictories) + 1
                              : std::min<int32_t>(0, data.leagueSeriesVictories) - 1;
    const int32_t bestChainBefore = std::max<int32_t>(0, data.maxLeagueSeriesVictories);
    const int32_t bestPointsBefore = data.maxLeaguePoint;
    data.leagueSeriesVictories = int16_t(chain);
    data.maxLeagueSeriesVictories = int16_t(std::max<int32_t>(bestChainBefore, chain));
    const int32_t points = won ? WIN_POINTS : LOSS_POINTS;
    data.leaguePoint = std::max(0, data.leaguePoint + points);
    data.maxLeaguePoint = std::max(data.maxLeaguePoint, data.leaguePoint);
    const int32_t money = won ? WIN_MONEY : LOSS_MONEY;
    data.money += money;
    // Beaten, the player takes the opponent as rival; beating the rival settles it.
    if (!won)
        call.player.rival = opponent;
    else if (opponent == call.player.rival)
        call.player.rival = 0;
    Value::List items;
    Value::List values;
    const auto& leagues = call.game.def().leagues;
    const int32_t leagueId = std::max<int32_t>(1, data.leagueId);
    if (leagues && size_t(leagueId) < leagues->size() && (*leagues)[size_t(leagueId)]) {
        const auto& league = *(*leagues)[size_t(leagueId)];
        grantReached(call, league.winsReward, bestChainBefore, data.maxLeagueSeriesVictories, items, values);
        grantReached(call, league.pointReward, bestPointsBefore, data.maxLeaguePoint, items, values);
    }
    if (won)
        countMission(call, "matchesWon");
    const Value d = numbers({points, chain, data.maxLeagueSeriesVictories, MATCH_EXP, money, REWARD_BOOST});
    return Value::list({d, Value::list(std::move(items)), Value::list(std::move(values)), Value::list({}), Value::list({}),
                        Value::list({})});
}

// [GhostBattleInfo, StaminaData]: the player's league, points and streak; its place among the
// league's players (0 before its first match there); the league's rows best first with the
// player's own row among them; the rival when there is one.
Value matchInfo(PacketCall& call)
{
    seedRival(call);
    auto info = std::make_shared<tav::GhostBattleInfo>();
    const auto& data = *call.player.data;
    info->myLeagueId = std::max<int32_t>(1, data.leagueId);
    info->myPoint = data.leaguePoint;
    const bool played = leaguePlayed(data);
    info->myRoughPlace = played ? leaguePlace(call) : 0;
    info->seriesVictories = data.leagueSeriesVictories;
    auto rows = leaguePlayers(call);
    if (played)
        tav::RankingRows::placeOwn(rows, ownRow(call), rows.size() + 1);
    info->topRecords = rows;
    if (call.player.rival)
        info->rivalRecord = leaguePlayer(call, call.player.rival);
    return Value::list({Value::record(info), stamina(call)});
}

// ---- the raid ----

int32_t subHpOf(const tav::RaidBattleInfo& raid, int32_t roboId)
{
    const auto& list = raid.subHpList.value_or(std::vector<int32_t>{});
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        if (list[i] == roboId)
            return list[i + 1];
    return 0;
}

// [result, used items, boss damage, n, n robo ids, m, m escape ids, s, s x (sub-boss id, damage)]:
// the tallies must fit the raid: damage within the HP it had, every sub-boss of the group in its
// order, escape ids of its escape enemies, known robos. A give-up is [-1, used items] alone.
Value finishRaid(PacketCall& call)
{
    if (!call.player.raid)
        throw std::runtime_error("raid finish: the player entered no raid");
    tav::RaidBattleInfo& raid = *call.player.raid;
    const auto& p = ints(call);
    if (p.empty())
        throw std::runtime_error("raid finish: no ints");
    if (p[0] == -1) {
        if (p.size() != 2)
            throw std::runtime_error("raid give-up: " + std::to_string(p.size()) + " ints");
        return Value::list({});
    }
    if (p[0] != 0 && p[0] != 1)
        throw std::runtime_error("raid finish: result " + std::to_string(p[0]));
    size_t at = 2;
    auto next = [&](const char* what) {
        if (at >= p.size())
            throw std::runtime_error(std::string("raid finish: the ints end before ") + what);
        return p[at++];
    };
    const int32_t bossDamage = next("the boss damage");
    if (bossDamage < 0 || bossDamage > raid.hp)
        throw std::runtime_error("raid finish: boss damage " + std::to_string(bossDamage) + " of " + std::to_string(raid.hp));
    const int32_t n = next("the defeated count");
    for (int32_t i = 0; i < n; ++i)
        if (!knownRobo(call, next("a defeated robo")))
            throw std::runtime_error("raid finish: an unknown defeated robo");
    const int32_t m = next("the escape count");
    const size_t escapes = raid.raidGroup->escape ? raid.raidGroup->escape->size() : 0;
    for (int32_t i = 0; i < m; ++i) {
        const int32_t id = next("an escape id");
        if (id < 0 || size_t(id) >= escapes)
            throw std::runtime_error("raid finish: escape id " + std::to_string(id));
    }
    const auto& subs = raid.raidGroup->sub.value_or(std::vector<std::shared_ptr<tav::CampaignEnemyParam>>{});
    const int32_t s = next("the sub-boss count");
    if (s != int32_t(subs.size()))
        throw std::runtime_error("raid finish: " + std::to_string(s) + " sub-bosses of " + std::to_string(subs.size()));
    std::vector<std::pair<int32_t, int32_t>> subDamage;
    for (const auto& sub : subs) {
        const int32_t id = next("a sub-boss id");
        const int32_t damage = next("a sub-boss damage");
        if (!sub || id != sub->roboId)
            throw std::runtime_error("raid finish: sub-boss " + std::to_string(id) + " out of the group's order");
        if (damage < 0 || damage > subHpOf(raid, id))
            throw std::runtime_error("raid finish: sub-boss " + std::to_string(id) + " damage " + std::to_string(damage));
        subDamage.emplace_back(id, damage);
    }
    if (at != p.size())
        throw std::runtime_error("raid finish: " + std::to_string(p.size() - at) + " ints too many");

    raid.hp -= bossDamage;
    int32_t subTotal = 0;
    for (const auto& [id, damage] : subDamage)
        subTotal += damage;
    raidFought(call, raid, bossDamage + subTotal);
    auto& list = *raid.subHpList;
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        for (const auto& [id, damage] : subDamage)
            if (list[i] == id)
                list[i + 1] -= damage;
    auto reward = std::make_shared<tav::RewardData>();
    const bool won = p[0] == 1;
    reward->exp = won ? 30 : 10;
    reward->money = won ? 200 : 50;
    reward->rankPoint = won ? 5 : 1;
    reward->items.emplace();
    reward->param.emplace();
    reward->isDefeatRaidBoss = won && raid.hp <= 0;
    call.player.data->money += reward->money;
    call.game.settleRankPoints(call.player, *reward);
    return Value::list({Value::record(reward), Value::list({}), Value::list({})});
}

} // namespace

void addModePackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_GHOSTBATTLE_ENTER] = enterMatch;
    handlers[ServletConstants::PACKET_GHOSTBATTLE_FINISH] = finishMatch;
    handlers[ServletConstants::PACKET_GHOSTBATTLE_INFO] = matchInfo;
    handlers[ServletConstants::PACKET_RAIDBATTLE_FINISH] = finishRaid;
}

} // namespace standin
