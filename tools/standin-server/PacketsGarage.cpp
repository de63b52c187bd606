// The garage's packets and the robos and decks a player starts with: the deck set saved when the
// player leaves the garage, selling, the favourite lock, combining materials into a robo and grade
// evolution. The server applies the game's own rules to what the client claims (level caps,
// experience tables, combine costs, sell prices), so that a client that computes otherwise is
// caught; every check runs before anything changes.
#include "GameModel.h"

#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/ExperienceDef.h"
#include "tav/data/compati/GarageResultData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace standin {

namespace {

using tav::RoboData;
using tav::RoboDef;
using tav::ServletConstants;
using tav::UserData;
using tav::Value;

constexpr int32_t MAX_MATERIALS = 6;
constexpr double ACQUIRED_FROM = 1.7e12;

// ---- the starting robos ----

struct Start {
    int32_t roboId;
    int32_t level;
    int32_t grade;
};

// What a returning player has gathered. Deck A (keys 1 to 4) and deck B (5 to 8) first, then the
// rest of the sample game's robos that a player may own, materials among them, and a few of a kind
// more: more than two pages of cards. A Brawler at the top of its rarity (key 34) is ready for its
// grade evolution.
const std::vector<Start>& collectionRobos()
{
    static const std::vector<Start> robos = {
        {10, 1, 0},   {11, 1, 0},   {20, 1, 0},   {30, 1, 0},   {40, 3, 0},   {50, 2, 0},   {140, 4, 0},
        {60, 1, 0},   {70, 2, 0},   {80, 1, 0},   {90, 1, 0},   {3000, 1, 0}, {3001, 2, 0}, {3002, 3, 0},
        {3003, 1, 0}, {3004, 2, 0}, {3005, 5, 0}, {3006, 1, 0}, {3007, 2, 0}, {3008, 1, 0}, {3009, 6, 0},
        {3010, 1, 0}, {3011, 2, 0}, {3012, 1, 0}, {3013, 3, 0}, {3500, 1, 0}, {3510, 1, 0}, {3520, 1, 0},
        {3530, 1, 0}, {100, 1, 0},  {100, 5, 0},  {101, 1, 0},  {102, 1, 0},  {10, 40, 4},  {10, 12, 2},
        {20, 8, 1},   {40, 6, 0},   {140, 9, 0},  {11, 3, 0},   {3000, 4, 0}, {3001, 1, 0}, {3002, 7, 0},
        {3003, 2, 0}, {3004, 10, 0}, {50, 5, 0},  {20, 2, 0},   {140, 1, 0},  {10, 3, 0},
    };
    return robos;
}

// What the game gives a new player: the four robos the legacy play data starts with, in every deck.
// Four kinds, so that no collecting mission is met before the player has won a robo.
const std::vector<Start>& starterRobos()
{
    static const std::vector<Start> robos = {{10, 1, 0}, {40, 1, 0}, {140, 1, 0}, {70, 1, 0}};
    return robos;
}

} // namespace

void giveStartingRobos(UserData& data, StartingRobos robos, bool robosGiven, bool decksGiven)
{
    const bool starter = robos == StartingRobos::STARTER;
    if (!robosGiven) {
        data.roboMap.clear();
        int32_t key = 0;
        for (const Start& start : starter ? starterRobos() : collectionRobos()) {
            auto robo = std::make_shared<RoboData>();
            robo->roboId = start.roboId;
            robo->uniqueKey = ++key;
            robo->level = start.level;
            robo->evolutionGrade = int8_t(start.grade);
            robo->appearNum = 2;
            // One a minute, in the order listed: the newest last.
            robo->acquiredTime = ACQUIRED_FROM + 60000.0 * key;
            data.roboMap.set(robo->uniqueKey, robo);
        }
    }
    if (!decksGiven) {
        data.decks.emplace();
        for (int32_t d = 0; d < UserData::DECK_MAX; ++d) {
            auto deck = std::make_shared<tav::DeckData>();
            deck->robos = std::vector<int32_t>(tav::DeckData::MAX_ROBOS, 0);
            if (starter)
                for (size_t slot = 0; slot < starterRobos().size(); ++slot)
                    (*deck->robos)[slot] = int32_t(slot) + 1;
            else if (d < 2)
                for (int32_t slot = 0; slot < 4; ++slot)
                    (*deck->robos)[size_t(slot)] = d * 4 + slot + 1;
            data.decks->push_back(deck);
        }
    }
}

namespace {

// ---- the rules of one robo, as the server applies them ----

class Rules {
public:
    explicit Rules(PacketCall& call) : def_(call.game.def()) {}

    const RoboDef& of(const RoboData& robo) const
    {
        const auto* def = def_.roboTable.find(robo.roboId);
        if (!def || !*def)
            throw std::runtime_error("no robo definition " + std::to_string(robo.roboId));
        return **def;
    }

    static int32_t cap(const RoboDef& def, int32_t grade) { return RoboDef::levelCap(def.rarity, grade); }
    int32_t cap(const RoboData& robo) const { return cap(of(robo), robo.evolutionGrade); }

    // What the step from `level` to the next costs in experience; none past the table.
    int32_t need(const RoboDef& def, int32_t level) const
    {
        const auto* table = experience(def);
        return table && level >= 0 && size_t(level) < table->size() ? (*table)[size_t(level)] : -1;
    }

    // Levels up while the experience pays for it under the grade's cap; experience past the cap
    // is lost.
    void gain(RoboData& robo, int64_t amount) const
    {
        const RoboDef& def = of(robo);
        int64_t exp = int64_t(robo.exp) + amount;
        int32_t level = robo.level;
        const int32_t top = cap(def, robo.evolutionGrade);
        while (level < top) {
            const int32_t step = need(def, level);
            if (step < 0 || exp < step)
                break;
            exp -= step;
            ++level;
        }
        robo.level = level;
        robo.exp = level >= top ? 0 : int32_t(exp);
        robo.appearNum = int8_t(def.appearNumAt(robo.evolutionGrade));
    }

    // The experience a robo gives when it is fed into another: its own worth at its grade and a
    // share of what it has gathered.
    int32_t combineExperience(const RoboData& robo) const
    {
        const RoboDef& def = of(robo);
        int64_t gathered = robo.exp;
        for (int32_t level = 1; level < robo.level; ++level)
            gathered += std::max(0, need(def, level));
        const double share = factor(&tav::RuleDef::combineExpFactorTotalExp);
        return int32_t(double(def.combineExp) * (1 + robo.evolutionGrade) + double(gathered) * share);
    }

    // Coins for feeding one material into a target that stands at `level`; nothing for a target
    // at its last cap.
    int32_t combineCost(const RoboData& target, int32_t level) const
    {
        const RoboDef& def = of(target);
        if (target.level >= cap(target) && target.evolutionGrade >= RoboDef::MAX_EVOLUTION_LIMIT)
            return 0;
        const auto* table = def_.experienceTable.find(def.experienceType);
        const auto& points = table && *table ? (*table)->expense : std::nullopt;
        const int32_t coins = int32_t(interpolate(points, level));
        return coins / 5 * 5;
    }

    int32_t price(const RoboData& robo) const
    {
        const RoboDef& def = of(robo);
        const double byGrade = factor(&tav::RuleDef::sellPriceFactorEvolutionGrade);
        const double byLevel = factor(&tav::RuleDef::sellPriceFactorLevel);
        const double percent = std::floor(100 * (1 + robo.evolutionGrade * byGrade + robo.level * byLevel) + 0.5);
        return int32_t(def.sellPrice * (0.01 * percent));
    }

private:
    // A factor the settings leave unset (NaN) counts as 0.
    double factor(float tav::RuleDef::*member) const
    {
        if (!def_.rule || std::isnan(def_.rule.get()->*member))
            return 0;
        return double(def_.rule.get()->*member);
    }

    const std::vector<int32_t>* experience(const RoboDef& def) const
    {
        const auto* table = def_.experienceTable.find(def.experienceType);
        return table && *table && (*table)->experience ? &*(*table)->experience : nullptr;
    }

    // The table read piecewise-linearly: 0 before its first point, the last segment's line beyond
    // its end.
    static double interpolate(const std::optional<std::vector<tav::LinearDataTableDef>>& points, int32_t x)
    {
        if (!points || points->empty() || x < points->front().key)
            return 0;
        if (points->size() == 1)
            return points->front().value;
        size_t i = 0;
        while (i + 2 < points->size() && (*points)[i + 1].key <= x)
            ++i;
        const auto& a = (*points)[i];
        const auto& b = (*points)[i + 1];
        if (b.key == a.key)
            return b.value;
        return double(a.value) + (double(b.value) - double(a.value)) * (x - a.key) / double(b.key - a.key);
    }

    const tav::GameDef& def_;
};

const std::vector<int32_t>& intsOf(const PacketCall& call)
{
    static const std::vector<int32_t> none;
    return call.packet.payloadInt ? *call.packet.payloadInt : none;
}

std::shared_ptr<RoboData> owned(PacketCall& call, int32_t key, const char* what)
{
    const auto* robo = key > 0 ? call.player.data->roboMap.find(key) : nullptr;
    if (!robo || !*robo)
        throw std::runtime_error(std::string(what) + ": robo " + std::to_string(key) + " is not owned");
    return *robo;
}

// The deck slots the player has earned: a step table over the main zones cleared in a row.
int32_t usableSlots(PacketCall& call)
{
    const auto& flags = call.player.data->mainZoneClearFlags;
    int32_t cleared = flags ? int32_t(flags->size()) : 0;
    for (size_t i = 1; flags && i < flags->size(); ++i)
        if ((*flags)[i] == 0) {
            cleared = int32_t(i);
            break;
        }
    const auto& rank = call.game.def().playerRank;
    int32_t slots = 0;
    if (rank && rank->maxRobosInDeck)
        for (const auto& step : *rank->maxRobosInDeck)
            if (step.key <= cleared)
                slots = int32_t(std::lround(step.value));
    return std::clamp(slots, 1, tav::DeckData::MAX_ROBOS);
}

// Takes a robo out of the holdings and out of every deck that held it.
void dropRobo(UserData& data, int32_t key)
{
    data.roboMap.erase(key);
    if (data.decks)
        for (const auto& deck : *data.decks)
            if (deck && deck->robos)
                std::replace(deck->robos->begin(), deck->robos->end(), key, 0);
}

// The key a saved deck holds in a slot, 0 for none.
int32_t storedKey(const UserData& data, int32_t deck, int32_t slot)
{
    if (!data.decks || size_t(deck) >= data.decks->size() || !(*data.decks)[size_t(deck)])
        return 0;
    const auto& robos = (*data.decks)[size_t(deck)]->robos;
    return robos && size_t(slot) < robos->size() ? (*robos)[size_t(slot)] : 0;
}

// GarageResultData: the current stage deck and every slot of the four decks. Each slot holds an
// owned robo that may stand in decks, none twice in a deck, the current deck has its leader and no
// robo stands past the slots the player has earned (but where it stood before, which the client
// cannot reach). The reply names slots the server emptied:
// none, since a deck it cannot take is refused whole.
Value finishGarage(PacketCall& call)
{
    const auto result = call.packet.payloadObj0.recordAs<tav::GarageResultData>();
    if (!result || !result->decks)
        throw std::runtime_error("finish garage: no GarageResultData");
    auto& data = *call.player.data;
    const auto& keys = *result->decks;
    const int32_t decks = UserData::DECK_MAX;
    const int32_t width = tav::DeckData::MAX_ROBOS;
    if (int32_t(keys.size()) != decks * width)
        throw std::runtime_error("finish garage: " + std::to_string(keys.size()) + " slots");
    if (result->currentDeckIndex < 0 || result->currentDeckIndex >= decks)
        throw std::runtime_error("finish garage: no deck " + std::to_string(result->currentDeckIndex));
    const Rules rules(call);
    const int32_t usable = usableSlots(call);
    for (int32_t d = 0; d < decks; ++d) {
        std::set<int32_t> seen;
        for (int32_t slot = 0; slot < width; ++slot) {
            const int32_t key = keys[size_t(d * width + slot)];
            if (key == 0)
                continue;
            const std::string where = "finish garage: deck " + std::to_string(d) + " slot " + std::to_string(slot);
            if (key < 0)
                throw std::runtime_error(where + " holds " + std::to_string(key));
            const auto robo = owned(call, key, where.c_str());
            if (rules.of(*robo).organizeDisabled)
                throw std::runtime_error(where + ": robo " + std::to_string(key) + " may not stand in decks");
            if (!seen.insert(key).second)
                throw std::runtime_error(where + ": robo " + std::to_string(key) + " twice");
            if (slot >= usable && storedKey(data, d, slot) != key)
                throw std::runtime_error(where + " is beyond the " + std::to_string(usable) + " slots");
        }
    }
    if (keys[size_t(result->currentDeckIndex * width)] == 0)
        throw std::runtime_error("finish garage: the current deck has no leader");

    data.decks.emplace();
    for (int32_t d = 0; d < decks; ++d) {
        auto deck = std::make_shared<tav::DeckData>();
        deck->robos = std::vector<int32_t>(keys.begin() + d * width, keys.begin() + (d + 1) * width);
        data.decks->push_back(deck);
    }
    data.currentDeckIndex = result->currentDeckIndex;
    return Value::list({});
}

// [key]: the robo leaves the holdings and every deck, for the price the rules give. A favourite
// is kept. A robo in a deck may go: the decks the server holds are those of the last garage visit,
// and the client empties its slots itself.
Value sellRobo(PacketCall& call)
{
    const auto& ints = intsOf(call);
    if (ints.size() != 1)
        throw std::runtime_error("sell: [key] expected");
    const auto robo = owned(call, ints[0], "sell");
    if (robo->favorite >= RoboData::FAVORITE_ON)
        throw std::runtime_error("sell: robo " + std::to_string(robo->uniqueKey) + " is a favourite");
    const int32_t price = Rules(call).price(*robo);
    auto& data = *call.player.data;
    dropRobo(data, robo->uniqueKey);
    data.money += price;
    return Value::list({Value::number(price)});
}

// [key]: the lock flips; a lock the server set stays. [1] now a favourite, [0] not.
Value switchFavorite(PacketCall& call)
{
    const auto& ints = intsOf(call);
    if (ints.size() != 1)
        throw std::runtime_error("favourite: [key] expected");
    const auto robo = owned(call, ints[0], "favourite");
    if (robo->favorite == RoboData::FAVORITE_FORCE)
        throw std::runtime_error("favourite: robo " + std::to_string(robo->uniqueKey) + " is locked for good");
    robo->favorite = int8_t(robo->favorite >= RoboData::FAVORITE_ON ? RoboData::FAVORITE_OFF : RoboData::FAVORITE_ON);
    return Value::list({Value::number(robo->favorite)});
}

// The stream that decides the player's evolutions, seeded from the scenario's "evolutionSeed".
std::mt19937& evolutionStream(PacketCall& call)
{
    if (!call.player.evolutionStream)
        call.player.evolutionStream.emplace(call.scenario.value("evolutionSeed", 1u));
    return *call.player.evolutionStream;
}

// [target, materials in ascending level]: up to six distinct owned robos other than the target,
// none a favourite, fed into a target that may stand in decks, for the coins each costs at the
// level the earlier ones took the target to. A material of the target's own kind raises its grade
// for sure; an evolution material, which stands alone, of the target's rarity by its rate. On an
// evolution the target rises a grade before each material's experience, as the client applies it.
// [evolved].
Value absorption(PacketCall& call)
{
    const auto& ints = intsOf(call);
    if (ints.size() < 2 || ints.size() > size_t(MAX_MATERIALS + 1))
        throw std::runtime_error("combine: a target and 1 to 6 materials expected");
    const Rules rules(call);
    const auto target = owned(call, ints[0], "combine target");
    const RoboDef& targetDef = rules.of(*target);
    if (targetDef.organizeDisabled)
        throw std::runtime_error("combine: robo " + std::to_string(target->uniqueKey) + " cannot be a target");
    std::vector<std::shared_ptr<RoboData>> materials;
    std::set<int32_t> keys{target->uniqueKey};
    bool sameKind = false;
    int32_t rate = 0;
    int32_t evolutionMaterials = 0;
    for (size_t i = 1; i < ints.size(); ++i) {
        const auto material = owned(call, ints[i], "combine material");
        if (!keys.insert(material->uniqueKey).second)
            throw std::runtime_error("combine: robo " + std::to_string(material->uniqueKey) + " named twice");
        if (material->favorite >= RoboData::FAVORITE_ON)
            throw std::runtime_error("combine: robo " + std::to_string(material->uniqueKey) + " is a favourite");
        const RoboDef& def = rules.of(*material);
        if (def.evolutionRate > 0) {
            if (def.rarity != targetDef.rarity)
                throw std::runtime_error("combine: an evolution material of another rarity");
            ++evolutionMaterials;
            rate += def.evolutionRate;
        } else if (material->roboId == target->roboId) {
            sameKind = true;
        }
        if (i > 1 && material->level < materials.back()->level)
            throw std::runtime_error("combine: the materials are not in ascending level");
        materials.push_back(material);
    }
    if (evolutionMaterials > 0 && materials.size() > 1)
        throw std::runtime_error("combine: an evolution material stands alone");

    // The cost: each material at the level the earlier ones took the target to, under its cap.
    RoboData preview = *target;
    int64_t cost = 0;
    for (const auto& material : materials) {
        cost += rules.combineCost(*target, preview.level);
        rules.gain(preview, rules.combineExperience(*material));
    }
    auto& data = *call.player.data;
    if (cost > data.money)
        throw std::runtime_error("combine: " + std::to_string(cost) + " coins asked, " + std::to_string(data.money) + " held");

    const bool below = target->evolutionGrade < RoboDef::MAX_EVOLUTION_LIMIT;
    bool evolved = below && sameKind;
    if (below && !evolved && evolutionMaterials > 0)
        evolved = int32_t(evolutionStream(call)() % 100) < rate;
    for (const auto& material : materials) {
        if (evolved)
            target->evolutionGrade = int8_t(std::min<int32_t>(target->evolutionGrade + 1, RoboDef::MAX_EVOLUTION_LIMIT));
        rules.gain(*target, rules.combineExperience(*material));
        dropRobo(data, material->uniqueKey);
    }
    data.money -= int32_t(cost);
    countMission(call, "robosCombined");
    return Value::list({Value::number(evolved ? 1 : 0)});
}

// [key] of a robo at the top level of its rarity whose kind grade-evolves: it is consumed for the
// definition's price. An owned robo of the new kind below the top grade gains a grade ([[1], that
// robo before, after]); otherwise the player gets a new one ([[0], the consumed robo, the new one]).
// The flag travels as a list of one int: a list that holds records has no place for a bare number.
Value gradeEvolution(PacketCall& call)
{
    const auto& ints = intsOf(call);
    if (ints.size() != 1)
        throw std::runtime_error("grade evolution: [key] expected");
    const Rules rules(call);
    const auto robo = owned(call, ints[0], "grade evolution");
    const RoboDef& def = rules.of(*robo);
    if (def.gradeEvolutionRoboId <= 0)
        throw std::runtime_error("grade evolution: robo " + std::to_string(robo->roboId) + " has none");
    if (robo->level < Rules::cap(def, RoboDef::MAX_EVOLUTION_LIMIT))
        throw std::runtime_error("grade evolution: robo " + std::to_string(robo->uniqueKey) + " is not ready");
    auto& data = *call.player.data;
    if (def.gradeEvolutionExpence > data.money)
        throw std::runtime_error("grade evolution: too little money");
    RoboData probe;
    probe.roboId = def.gradeEvolutionRoboId;
    const RoboDef& intoDef = rules.of(probe);

    std::shared_ptr<RoboData> raised;
    for (const auto& [key, other] : data.roboMap)
        if (other && other->roboId == def.gradeEvolutionRoboId && other->evolutionGrade < RoboDef::MAX_EVOLUTION_LIMIT
            && key != robo->uniqueKey) {
            raised = other;
            break;
        }
    data.money -= def.gradeEvolutionExpence;
    dropRobo(data, robo->uniqueKey);
    if (raised) {
        auto before = std::make_shared<RoboData>(*raised);
        ++raised->evolutionGrade;
        rules.gain(*raised, 0);
        return Value::list({Value::list({Value::number(1)}), Value::record(before), Value::record(std::make_shared<RoboData>(*raised))});
    }
    auto made = std::make_shared<RoboData>();
    made->roboId = def.gradeEvolutionRoboId;
    made->uniqueKey = call.player.nextUniqueKey++;
    made->level = 1;
    made->appearNum = int8_t(intoDef.appearNumAt(0));
    made->acquiredTime = double(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    GameClock::wallNow().time_since_epoch()).count());
    data.roboMap.set(made->uniqueKey, made);
    return Value::list({Value::list({Value::number(0)}), Value::record(std::make_shared<RoboData>(*robo)),
                        Value::record(std::make_shared<RoboData>(*made))});
}

} // namespace

void addGaragePackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_FINISH_GARAGE] = finishGarage;
    handlers[ServletConstants::PACKET_SELL_ROBO] = sellRobo;
    handlers[ServletConstants::PACKET_SWITCH_FAVORITE] = switchFavorite;
    handlers[ServletConstants::PACKET_ABSORPTION] = absorption;
    handlers[ServletConstants::PACKET_EVOLUTION] = gradeEvolution;
}

} // namespace standin
