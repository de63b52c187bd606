/*
 * Makes one row for each non-null group that is not permanent, then one for each non-null count,
 * and stacks them under a scissor. The constructor makes the rows, so their pictures load at once;
 * setup() draws and places them later.
 */
#include "tav/lobby/RaidAppearanceGroup.h"

#include "tav/data/RaidGroupDefWrapper.h"

namespace tav {

RaidAppearanceGroup::RaidAppearanceGroup(int w, int h, const Groups& groups, const Counts& counts)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
    for (const auto& group : groups)
        if (group && !group->isPermanent())
            rows_.push_back(std::make_shared<RaidAppearanceItem>(RaidAppearanceItem::WIDTH, RaidAppearanceItem::HEIGHT, group));
    for (const auto& count : counts)
        if (count)
            rows_.push_back(std::make_shared<RaidAppearanceItem>(RaidAppearanceItem::WIDTH, RaidAppearanceItem::HEIGHT, count));
}

void RaidAppearanceGroup::setup()
{
    updateScrollBarAddTiming = false;
    for (size_t n = 0; n < rows_.size(); ++n) {
        rows_[n]->setup();
        rows_[n]->x = (width - RaidAppearanceItem::WIDTH) / 2;
        // The third row (n = 2) stands at 5 + 2 * 100 = 205.
        rows_[n]->y = ROW_TOP + double(n) * ROW_PITCH;
        add(rows_[n]);
    }
    updateScrollBarAddTiming = true;
}

bool RaidAppearanceGroup::isLoaded() const
{
    // With no rows the base alone decides.
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

} // namespace tav
