/*
 * Builds one slot for each held cube plus empty ones up to the capacity, and lays them out in a
 * row. The slots hold only a cube's key and look the cube up in the player model, so refresh()
 * must run after the model has changed. It gives new cubes to empty slots, redraws them all and
 * sorts their positions.
 */
#include "tav/world/ChallengeCubeGroup.h"

#include "tav/data/UserDataWrapper.h"

#include <algorithm>

namespace tav {

ChallengeCubeGroup::ChallengeCubeGroup(zokr::ZoState& state, double w, double h)
    : zokr::ZoGroup(0, 0)
{
    width = w;
    height = h;
    auto& model = UserDataWrapper::wrapper;
    int32_t idx = 0;
    for (const auto& [key, cube] : model.getChallengeCubeMap())
        slots_.push_back(std::make_shared<ChallengeCubeSprite>(state, idx++, key));
    // Key 0 marks an empty place. Holding 2 cubes with room for 4 adds two such slots; holding
    // more than the capacity adds none.
    while (idx < model.getMaxChallengeCubeNum())
        slots_.push_back(std::make_shared<ChallengeCubeSprite>(state, idx++, 0));
}

bool ChallengeCubeGroup::isLoaded() const
{
    return std::all_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->isLoaded(); });
}

void ChallengeCubeGroup::setup(ChallengeCubeSprite::DraggingCallback dragging,
                               ChallengeCubeSprite::ReleaseCallback release, ChallengeCubeSprite::ClickCallback click)
{
    for (const auto& slot : slots_) {
        add(slot);
        slot->setup(dragging, release, click);
    }
    executePositionSort();
}

double ChallengeCubeGroup::pitch() const
{
    // More cubes than places (or no places at all) still stand side by side without a division
    // by zero.
    const int32_t places = std::max<int32_t>({UserDataWrapper::wrapper.getMaxChallengeCubeNum(), int32_t(slots_.size()), 1});
    return width / places;
}

void ChallengeCubeGroup::executePositionSort()
{
    // Only a copy is sorted, so slots_ keeps its creation order while the positions change. Equal
    // times fall back to the cube's id.
    std::vector<std::shared_ptr<ChallengeCubeSprite>> order = slots_;
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a->existsCube() != b->existsCube())
            return a->existsCube();
        if (!a->existsCube())
            return false;
        if (a->getAcquiredTime() != b->getAcquiredTime())
            return a->getAcquiredTime() < b->getAcquiredTime();
        return a->getId() < b->getId();
    });
    const double step = pitch();
    for (size_t k = 0; k < order.size(); ++k) {
        order[k]->x = double(k) * step;
        order[k]->y = 0;
        // The base position must follow the move, because a slot's own refresh() puts it back
        // there.
        order[k]->updateBasePosition();
    }
}

void ChallengeCubeGroup::refresh()
{
    const auto& map = UserDataWrapper::wrapper.getChallengeCubeMap();
    for (const auto& [key, cube] : map) {
        const bool shown = std::any_of(slots_.begin(), slots_.end(), [key = key](const auto& slot) {
            return slot->uniqueKey == key && slot->existsCube();
        });
        if (shown)
            continue;
        // The first empty slot takes the key and counts as filled from then on, so the next new
        // cube finds another one. If no slot is empty, the cube isn't shown.
        for (const auto& slot : slots_)
            if (!slot->existsCube()) {
                slot->uniqueKey = key;
                break;
            }
    }
    for (const auto& slot : slots_)
        slot->refresh();
    executePositionSort();
}

} // namespace tav
