/*
 * Stacks the player rows that a derived class has put into rows_ under a scissor and counts as
 * loaded only when all of them and the base are.
 */
#include "tav/lobby/PlayerRowGroup.h"

namespace tav {

PlayerRowGroup::PlayerRowGroup(int w, int h)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
}

void PlayerRowGroup::setup()
{
    updateScrollBarAddTiming = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setup();
        rows_[i]->x = ROW_X;
        // The fourth row (i = 3) stands at 381.
        rows_[i]->y = double(i) * ROW_PITCH;
        add(rows_[i]);
    }
    updateScrollBarAddTiming = true;
}

bool PlayerRowGroup::isLoaded() const
{
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

} // namespace tav
