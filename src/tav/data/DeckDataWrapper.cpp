/*
 * Edits and reads one deck's list of robo keys in place, so a change is visible to everyone
 * holding the same DeckData. A slot stores a key, 0 for empty, and the owner turns keys into robos
 * and supplies the usable slot count. Readers accept a missing or short list, while adding and
 * moving go through slots(), which creates and pads it. The wrapper keeps a plain pointer to its
 * owner, which must outlive it.
 */
#include "tav/data/DeckDataWrapper.h"

#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"

#include <algorithm>
#include <stdexcept>

namespace tav {

DeckDataWrapper::DeckDataWrapper(std::shared_ptr<DeckData> deck, UserDataWrapper& owner)
    : data(std::move(deck)), owner_(&owner)
{
    if (!data)
        throw std::invalid_argument("a deck wrapper needs a deck");
}

// Creates the list on first write and pads it with 0, so a record with no list or a short one can
// be indexed up to MAX_ROBOS; a longer list is left as it is.
std::vector<int32_t>& DeckDataWrapper::slots()
{
    if (!data->robos)
        data->robos.emplace();
    if (data->robos->size() < size_t(DeckData::MAX_ROBOS))
        data->robos->resize(size_t(DeckData::MAX_ROBOS), 0);
    return *data->robos;
}

int32_t DeckDataWrapper::size() const
{
    return owner_->getMaxRobosInDeck();
}

int32_t DeckDataWrapper::getRoboKey(int32_t slot) const
{
    if (!data->robos || slot < 0 || size_t(slot) >= data->robos->size())
        return 0;
    return (*data->robos)[size_t(slot)];
}

std::shared_ptr<RoboData> DeckDataWrapper::getRobo(int32_t slot) const
{
    const int32_t key = getRoboKey(slot);
    return key > 0 ? owner_->getRobo(key) : nullptr;
}

std::shared_ptr<RoboDataWrapper> DeckDataWrapper::getRoboWrapper(int32_t slot) const
{
    auto robo = getRobo(slot);
    return robo ? std::make_shared<RoboDataWrapper>(std::move(robo)) : nullptr;
}

std::shared_ptr<RoboDataWrapper> DeckDataWrapper::getRoboWrapperFromKey(int32_t key) const
{
    return std::make_shared<RoboDataWrapper>(owner_->getRobo(key));
}

std::vector<std::shared_ptr<RoboData>> DeckDataWrapper::getRobos() const
{
    std::vector<std::shared_ptr<RoboData>> robos;
    const int32_t usable = size();
    for (int32_t slot = 0; slot < usable; ++slot)
        if (auto robo = getRobo(slot))
            robos.push_back(std::move(robo));
    return robos;
}

int32_t DeckDataWrapper::slotOf(int32_t key) const
{
    if (!data->robos)
        return -1;
    const auto found = std::find(data->robos->begin(), data->robos->end(), key);
    return found == data->robos->end() ? -1 : int32_t(found - data->robos->begin());
}

bool DeckDataWrapper::existsRoboKey(int32_t key) const
{
    return slotOf(key) >= 0;
}

int32_t DeckDataWrapper::countRobos() const
{
    if (!data->robos)
        return 0;
    // Counts keys over the whole list, including slots past size() and whether or not the owner
    // still has the robo.
    return int32_t(std::count_if(data->robos->begin(), data->robos->end(), [](int32_t key) { return key > 0; }));
}

int32_t DeckDataWrapper::countNumAppearances() const
{
    int32_t sum = 0;
    for (int32_t slot = 0; data->robos && size_t(slot) < data->robos->size(); ++slot)
        if (const auto robo = getRobo(slot); robo && GameSetting::getRoboDef(robo->roboId))
            sum += RoboDataWrapper(robo).getAppearNum();
    return sum;
}

bool DeckDataWrapper::addRoboKey(int32_t key, int32_t slot)
{
    const auto robo = owner_->getRobo(key);
    const auto def = robo ? GameSetting::getRoboDef(robo->roboId) : nullptr;
    // A slot names an owned robo; one that may not be organised never enters a deck.
    if (!def || def->organizeDisabled || existsRoboKey(key))
        return false;
    auto& list = slots();
    if (slot == -1) {
        // Only the first 0 matters: with size() 3 and keys 5, 6, 7, 0 it lies at index 3, so the
        // add is refused although the list has room.
        const auto empty = std::find(list.begin(), list.end(), 0);
        if (empty == list.end() || empty - list.begin() >= size())
            return false;
        *empty = key;
        return true;
    }
    if (slot < 0 || slot >= size())
        return false;
    // slots() pads only to MAX_ROBOS, while the usable count comes from the owner, so a larger
    // count needs the list grown before the write.
    if (size_t(slot) >= list.size())
        list.resize(size_t(slot) + 1, 0);
    list[size_t(slot)] = key;
    return true;
}

bool DeckDataWrapper::removeRoboKey(int32_t key)
{
    const int32_t slot = slotOf(key);
    if (slot < 0)
        return false;
    (*data->robos)[size_t(slot)] = 0;
    return true;
}

bool DeckDataWrapper::removeRoboIdx(int32_t slot)
{
    if (slot < 0 || slot >= size() || getRoboKey(slot) == 0)
        return false;
    (*data->robos)[size_t(slot)] = 0;
    return true;
}

bool DeckDataWrapper::replaceRoboKey(int32_t key, int32_t slot)
{
    const int32_t from = slotOf(key);
    if (from < 0 || from == slot || slot < 0 || slot >= size())
        return false;
    auto& list = slots();
    if (size_t(slot) >= list.size())
        list.resize(size_t(slot) + 1, 0);
    std::swap(list[size_t(from)], list[size_t(slot)]);
    return true;
}

// Entries of kinds 4, 9, 4 give the second 4 position 1, and the 9 gives -1 because its kind
// occurs once. The scan runs to the end, since only the final count tells whether duplicates
// exist.
int32_t DeckDataWrapper::getSameCardIndex(const RoboData& robo, const std::vector<std::shared_ptr<RoboData>>& robos)
{
    int32_t sameKind = 0;
    int32_t position = -1;
    for (const auto& entry : robos) {
        if (!entry || entry->roboId != robo.roboId)
            continue;
        if (entry.get() == &robo)
            position = sameKind;
        ++sameKind;
    }
    return sameKind <= 1 ? -1 : position;
}

int32_t DeckDataWrapper::getSameCardIndexByRoboData(const RoboData& robo) const
{
    std::vector<std::shared_ptr<RoboData>> robos;
    // Empty slots go in as null and are skipped by the search; the match is by address, so robo
    // must be the very object the owner returns.
    for (int32_t slot = 0; slot < DeckData::MAX_ROBOS; ++slot)
        robos.push_back(getRobo(slot));
    return getSameCardIndex(robo, robos);
}

} // namespace tav
