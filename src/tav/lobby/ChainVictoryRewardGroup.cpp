/*
 * Makes one row per reward in the constructor, so that the rows' pictures start loading at once;
 * setup() then draws and stacks them, and belongs after isLoaded() has turned true.
 */
#include "tav/lobby/ChainVictoryRewardGroup.h"

#include "tav/lobby/ChainVictoryRewardItem.h"

namespace tav {

ChainVictoryRewardGroup::ChainVictoryRewardGroup(int type, int w, int h, const std::optional<Rewards>& list)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
    // Without a list the group stays empty, and isLoaded() is then true at once.
    if (!list)
        return;
    for (const auto& reward : *list)
        items_.push_back(std::make_shared<ChainVictoryRewardItem>(type, ChainVictoryRewardItem::WIDTH,
                                                                  ChainVictoryRewardItem::HEIGHT, reward));
}

bool ChainVictoryRewardGroup::isLoaded() const
{
    for (const auto& item : items_)
        if (!item->isLoaded())
            return false;
    return true;
}

void ChainVictoryRewardGroup::setup()
{
    updateScrollBarAddTiming = false;
    for (size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        item->setup();
        item->x = ITEM_X;
        // The third row sits at 290; rows of 140 px leave 5 px between them.
        item->y = ITEM_PITCH * double(i);
        add(item);
    }
    updateBasePositions();
    updateScrollBarAddTiming = true;
}

} // namespace tav
