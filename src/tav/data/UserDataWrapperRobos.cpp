/*
 * Keeps the owned robos, the list of acquired kinds and the decks, and builds the shuffled cards
 * for a battle. Robos live in roboMap under their unique key; decks hold only those keys, with 0
 * for an empty place, so deck readers skip keys that are not positive and look the rest up with
 * getRobo. addRobo and removeRobo keep the acquired list and the decks in step with the map. Robos
 * are handed out as shared pointers, so a change made through one reaches the record unless the
 * robo is cloned first.
 */
#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- robos and decks ----

std::shared_ptr<RoboData> UserDataWrapper::getRobo(int32_t uniqueKey) const
{
    const auto* found = record().roboMap.find(uniqueKey);
    return found ? *found : nullptr;
}

bool UserDataWrapper::hasRobo(int32_t uniqueKey) const
{
    return getRobo(uniqueKey) != nullptr;
}

std::shared_ptr<RoboDataWrapper> UserDataWrapper::getRoboWrapper(int32_t uniqueKey) const
{
    auto robo = getRobo(uniqueKey);
    return robo ? std::make_shared<RoboDataWrapper>(std::move(robo)) : nullptr;
}

void UserDataWrapper::addRobo(std::shared_ptr<RoboData> robo)
{
    if (!robo)
        return;
    // Read before the move below, which leaves robo empty.
    const int32_t roboId = robo->roboId;
    const int32_t key = robo->uniqueKey;
    record().roboMap.set(key, std::move(robo));
    addAcquiredRobo(roboId);
}

void UserDataWrapper::removeRobo(int32_t uniqueKey)
{
    UserData& r = record();
    r.roboMap.erase(uniqueKey);
    if (!r.decks)
        return;
    // The place is zeroed, not removed, so the other robos keep their positions. A key left behind
    // could later match a new robo, because generateRoboUniqueKey checks only the map.
    for (const auto& deck : *r.decks)
        if (deck && deck->robos)
            std::replace(deck->robos->begin(), deck->robos->end(), uniqueKey, 0);
}

void UserDataWrapper::setRoboEvolution(const RoboData& robo)
{
    if (const auto owned = getRobo(robo.uniqueKey))
        owned->evolutionGrade = robo.evolutionGrade;
}

std::shared_ptr<RoboData> UserDataWrapper::roboEvolution(int32_t roboId)
{
    // The last test also performs the evolution, so the walk must stop at the first robo that
    // accepts it; going on could evolve several for one material.
    for (const auto& [key, robo] : record().roboMap)
        if (robo && GameSetting::getRoboDef(robo->roboId) && RoboDataWrapper(robo).incEvolutionFromId(roboId))
            return robo;
    return nullptr;
}

std::shared_ptr<RoboData> UserDataWrapper::getEvolutionRobo(int32_t roboId) const
{
    // Same walk as roboEvolution, but with a test that leaves the robos as they are.
    for (const auto& [key, robo] : record().roboMap)
        if (robo && GameSetting::getRoboDef(robo->roboId) && RoboDataWrapper(robo).canEvolutionFromId(roboId))
            return robo;
    return nullptr;
}

void UserDataWrapper::addAcquiredRobo(int32_t roboId)
{
    if (isAcquiredRobo(roboId))
        return;
    UserData& r = record();
    const int32_t count = std::max(0, r.acquiredRoboNum);
    // Writes into the first free place, growing the list when there is none. With {3, 7, 0, 0} and
    // a count of 2, adding 5 gives {3, 7, 5, 0}, and sorting the first three gives {3, 5, 7, 0}.
    grownElement(r.acquiredRobo, count) = roboId;
    r.acquiredRoboNum = count + 1;
    // Only the valid entries are sorted: a list longer than its count keeps its free places at
    // the end, where the next id is written.
    std::sort(r.acquiredRobo->begin(), r.acquiredRobo->begin() + r.acquiredRoboNum);
}

bool UserDataWrapper::isAcquiredRobo(int32_t roboId) const
{
    const auto& acquired = record().acquiredRobo;
    return acquired && std::find(acquired->begin(), acquired->end(), roboId) != acquired->end();
}

int32_t UserDataWrapper::hasRoboNum() const
{
    return int32_t(record().roboMap.size());
}

int32_t UserDataWrapper::hasOrganizableRoboNum() const
{
    int32_t count = 0;
    for (const auto& [key, robo] : record().roboMap) {
        const auto def = robo ? GameSetting::getRoboDef(robo->roboId) : nullptr;
        if (def && !def->organizeDisabled)
            ++count;
    }
    return count;
}

int32_t UserDataWrapper::getMaxRoboNum() const { return record().maxRobos; }
// Strictly more than the garage holds: with maxRobos 128, 128 robos give false and 129 give true.
bool UserDataWrapper::isMaxRobos() const { return hasRoboNum() > record().maxRobos; }

void UserDataWrapper::setMaxRobos(int32_t sum)
{
    record().maxRobos = sum;
    // Moves with the garage size, since addRoboEnabled tests against this limit.
    record().roboMaxNum = 2 * sum;
}

void UserDataWrapper::addExpForDeckRobo(int32_t type, int32_t amount)
{
    const auto deck = getDeck(type);
    if (!deck || !deck->robos)
        return;
    // Each robo receives the full amount; it is not shared out among the deck.
    for (const int32_t key : *deck->robos)
        if (key > 0)
            if (const auto robo = getRobo(key); robo && GameSetting::getRoboDef(robo->roboId))
                RoboDataWrapper(robo).addExp(uint32_t(amount));
}

void UserDataWrapper::addExpForAllRobo(int32_t amount)
{
    for (const auto& [key, robo] : record().roboMap) {
        const auto def = robo ? GameSetting::getRoboDef(robo->roboId) : nullptr;
        // Robos that cannot be put in a deck gain nothing here.
        if (def && !def->organizeDisabled)
            RoboDataWrapper(robo).addExp(uint32_t(amount));
    }
}

int32_t UserDataWrapper::getRoboCost(int32_t uniqueKey) const
{
    const auto robo = getRobo(uniqueKey);
    const auto def = robo ? GameSetting::getRoboDef(robo->roboId) : nullptr;
    return def ? def->cost : 0;
}

int32_t UserDataWrapper::getDeckCost(int32_t index) const
{
    const auto deck = getDeck(UserData::DECK_INDEX_NORMAL, index);
    int32_t cost = 0;
    if (deck && deck->robos)
        for (const int32_t key : *deck->robos)
            if (key > 0)
                cost += getRoboCost(key);
    return cost;
}

std::vector<int32_t> UserDataWrapper::getFavoriteList() const
{
    std::vector<int32_t> list;
    for (const auto& [key, robo] : record().roboMap) {
        // Keys and flags alternate in one flat list, as in {101, 1, 205, 0}.
        list.push_back(key);
        list.push_back(robo && robo->favorite >= 1 ? 1 : 0);
    }
    return list;
}

bool UserDataWrapper::existRoboInArray(const std::vector<std::shared_ptr<RoboData>>& list, const RoboData& robo)
{
    // Compared by key, so a copy of a robo also counts as present.
    return std::any_of(list.begin(), list.end(),
                       [&robo](const auto& entry) { return entry && entry->uniqueKey == robo.uniqueKey; });
}

UserDataWrapper::EvolutionInfos UserDataWrapper::getEvolutionInfos(
    const std::vector<std::shared_ptr<RoboData>>& robos,
    const std::function<void(const std::shared_ptr<RoboData>&)>& visit) const
{
    std::vector<std::shared_ptr<RoboData>> sorted;
    for (const auto& robo : robos)
        if (robo)
            sorted.push_back(robo);
    // The result lists follow the acquired time, not the order of the argument; equal times keep
    // their given order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->acquiredTime < b->acquiredTime; });
    EvolutionInfos infos;
    for (const auto& robo : sorted) {
        auto source = getRobo(robo->uniqueKey);
        // Runs before the values are read, so what visit changes on the owned robo shows in the
        // result.
        if (source && visit)
            visit(source);
        // A robo no longer owned is described as a new one of its kind, whatever level the passed
        // record has.
        if (!source)
            source = levelOneRobo(robo->roboId, robo->uniqueKey);
        const RoboDataWrapper view(source);
        infos.grades.push_back(view.getEvolution());
        infos.maxLevels.push_back(view.getMaxLevel());
        infos.appearNums.push_back(view.getAppearNum());
        infos.hps.push_back(view.getHP());
        infos.atks.push_back(view.getAtk());
    }
    return infos;
}

int32_t UserDataWrapper::generateRoboUniqueKey()
{
    // Starts at 1 because 0 marks an empty deck place. The key is not reserved: add the robo
    // before drawing the next key, or the same one could come up twice.
    std::uniform_int_distribution<int32_t> draw(1, std::numeric_limits<int32_t>::max() - 1);
    for (;;) {
        const int32_t key = draw(random_);
        if (!hasRobo(key))
            return key;
    }
}

std::shared_ptr<BattleDeckData> UserDataWrapper::generateBattleDeckData(int32_t deckType, int32_t limitLevel, bool retry)
{
    auto battle = std::make_shared<BattleDeckData>();
    battle->robos.emplace();
    battle->roboIndices.emplace();
    auto& robos = *battle->robos;
    auto& indices = *battle->roboIndices;
    // Missing robos are left out, so the card indices below refer to this shortened list and not
    // to deck places.
    if (const auto deck = getDeck(deckType); deck && deck->robos)
        for (const int32_t key : *deck->robos)
            if (key > 0)
                if (auto robo = getRobo(key))
                    robos.push_back(std::move(robo));
    // One card for each appearance: counts of 2, 1 and 3 give 0, 0, 1, 2, 2, 2. A negative count
    // gives no card.
    for (size_t p = 0; p < robos.size(); ++p)
        indices.insert(indices.end(), size_t(std::max<int8_t>(0, robos[p]->appearNum)), int32_t(p));
    // Swapping each card with a random one at or before it makes every order equally likely.
    for (size_t i = 0; i < indices.size(); ++i)
        std::swap(indices[i], indices[std::uniform_int_distribution<size_t>(0, i)(random_)]);
    // The leader's card is drawn first.
    const auto leader = std::find(indices.begin(), indices.end(), 0);
    // Index 0 is the first robo found in the deck. If it has no cards, the order stays as
    // shuffled.
    if (leader != indices.end() && leader != indices.begin())
        std::iter_swap(leader, indices.begin());
    const size_t n = indices.size();
    // Parallel to roboIndices: one combine level for each card position.
    battle->roboCombineLevels.emplace(n, 0);
    // A retry raises one random card among the first drawCardMax, then cards behind them, then
    // more of the first. With 10 cards, drawCardMax 4 and retryCombineCardNum 8, that is 1, then
    // 6, then 1 more.
    if (retry && n > 0) {
        const RuleDef* r = rule();
        // Limited to the number of cards, or n - active would wrap around to a huge size.
        const size_t active = std::min(n, size_t(std::max<int16_t>(0, r ? r->drawCardMax : 0)));
        const int32_t level = r ? r->retryCombineCardLevel : 0;
        std::vector<size_t> activeOrder(active);
        std::vector<size_t> inactiveOrder(n - active);
        for (size_t i = 0; i < active; ++i)
            activeOrder[i] = i;
        for (size_t i = active; i < n; ++i)
            inactiveOrder[i - active] = i;
        // Only the lists of positions are shuffled, so the cards keep their order and the leader
        // stays in front.
        std::shuffle(activeOrder.begin(), activeOrder.end(), random_);
        std::shuffle(inactiveOrder.begin(), inactiveOrder.end(), random_);
        auto& levels = *battle->roboCombineLevels;
        int32_t remaining = r ? r->retryCombineCardNum : 0;
        std::vector<bool> used(n, false);
        if (!activeOrder.empty()) {
            levels[activeOrder.front()] = level;
            used[activeOrder.front()] = true;
            --remaining;
        }
        for (const size_t position : inactiveOrder) {
            levels[position] = level;
            if (--remaining <= 0)
                break;
        }
        for (const size_t position : activeOrder) {
            if (remaining <= 0)
                break;
            // Already raised above; counting it again would use up one of the remaining raises.
            if (used[position])
                continue;
            levels[position] = level;
            --remaining;
        }
    }
    if (limitLevel > 0)
        for (auto& robo : robos)
            if (robo->level > limitLevel) {
                // The robo is shared with the record, so lowering its level without a clone would
                // lower the owned robo itself.
                robo = RoboDataWrapper::clone(*robo);
                robo->level = limitLevel;
            }
    return battle;
}

int32_t UserDataWrapper::getDeckSize() const
{
    const auto& decks = record().decks;
    return decks ? int32_t(decks->size()) : 0;
}

int32_t UserDataWrapper::getCurrentDeckIndex(int32_t type) const
{
    const UserData& r = record();
    // A negative match or raid index means none was chosen, and the normal deck's index is used.
    if (type == UserData::DECK_INDEX_MATCH && r.currentMatchDeckIndex >= 0)
        return r.currentMatchDeckIndex;
    if (type == UserData::DECK_INDEX_RAID && r.currentRaidDeckIndex >= 0)
        return r.currentRaidDeckIndex;
    return r.currentDeckIndex;
}

void UserDataWrapper::setCurrentDeckIndex(int32_t type, int32_t index)
{
    UserData& r = record();
    if (type == UserData::DECK_INDEX_MATCH)
        r.currentMatchDeckIndex = index;
    else if (type == UserData::DECK_INDEX_RAID)
        r.currentRaidDeckIndex = index;
    else
        r.currentDeckIndex = index;
}

std::shared_ptr<DeckData> UserDataWrapper::getDeck(int32_t type, int32_t index) const
{
    // A negative index asks for the current deck of the type; otherwise the type is ignored. An
    // index outside the list gives null.
    return elementOr<std::shared_ptr<DeckData>>(record().decks, index < 0 ? getCurrentDeckIndex(type) : index, nullptr);
}

std::shared_ptr<DeckDataWrapper> UserDataWrapper::getDeckWrapper(int32_t type, int32_t index)
{
    // The returned pointer is never null, even when there is no such deck for it to wrap.
    return std::make_shared<DeckDataWrapper>(getDeck(type, index), *this);
}

std::vector<int32_t> UserDataWrapper::getDeckList() const
{
    std::vector<int32_t> keys;
    if (const auto& decks = record().decks)
        for (const auto& deck : *decks)
            if (deck && deck->robos)
                keys.insert(keys.end(), deck->robos->begin(), deck->robos->end());
    return keys;
}

std::shared_ptr<RoboData> UserDataWrapper::getCurrentLeaderRobo() const
{
    const auto deck = getDeck(UserData::DECK_INDEX_NORMAL);
    const int32_t key = deck ? elementOr(deck->robos, 0, 0) : 0;
    // Only the first place counts: if it is empty there is no leader, even with robos in later
    // places.
    return key > 0 ? getRobo(key) : nullptr;
}

int32_t UserDataWrapper::getRankingRecordParam(int32_t type) const
{
    const auto deck = getDeck(type);
    const int32_t key = deck ? elementOr(deck->robos, 0, 0) : 0;
    const auto leader = key > 0 ? getRobo(key) : nullptr;
    // Without a leader, robo id 0 is packed beside the rank.
    return RankingRecord::packParam(record().playerRank, leader ? leader->roboId : 0);
}

int32_t UserDataWrapper::getMaxRobosInDeck() const
{
    return GameSetting::getMaxRobosInDeck(getNumClearedMainZones());
}

} // namespace tav
