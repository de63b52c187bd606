/*
 * Lays out one RewardIcon per reward in a swipeable row. setup() rebuilds the row from nothing,
 * while refresh() keeps the icons and has each redraw itself for the boost. The list counts as
 * loaded when the badge and its icons are.
 */
#include "tav/ui/RewardListGroup.h"

#include "tav/ui/RewardIcon.h"
#include "tav/ui/UiLoads.h"

#include "zokr/render/ZoBlendMode.h"

namespace tav {

RewardListGroup::RewardListGroup(double w, double h)
    : SwipeableGroup(true)
    , loads_(std::make_shared<UiLoads>())
{
    width = w;
    height = h;
    setSwipeRange(0, int(w));
    setScissorEnabled(true);
    // Loaded only to be in the cache when a boosted icon draws its badge.
    UiPorts::assetSource().loadLocaleUI("txt_droprate", loads_->into("txt_droprate"));
}

bool RewardListGroup::isLoaded() const
{
    if (!loads_->done())
        return false;
    for (const auto& entry : entities())
        if (entry && !entry->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

void RewardListGroup::setup(const std::optional<std::vector<std::shared_ptr<ProbableItemDef>>>& rewards)
{
    // Cleared before the check, so that absent rewards leave an empty list, not the previous one.
    clear(true);
    if (!rewards)
        return;
    int i = 0;
    for (const auto& reward : *rewards) {
        if (!reward || !reward->item)
            continue;
        auto icon = std::make_shared<RewardIcon>(*reward->item);
        icon->blend = &zokr::ZoBlendMode::TRANSPARENT_TEXTURE;
        // The index advances only for icons made: with the second of three rewards missing, the
        // others stand at 0 and 98, without a gap.
        icon->make(PITCH * i++, 0);
        add(icon);
    }
    sort("x");
}

void RewardListGroup::refresh(bool staminaBoost, int additionalRoboDropRate)
{
    for (const auto& entry : entities())
        if (auto icon = std::dynamic_pointer_cast<RewardIcon>(entry))
            icon->refresh(staminaBoost, additionalRoboDropRate);
}

} // namespace tav
