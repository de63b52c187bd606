/*
 * Makes one row for each non-null offer at construction and stacks them in setup(), which draws
 * the loaded pictures and so belongs after isLoaded() has turned true.
 */
#include "tav/shop/BoostShopGroup.h"

namespace tav {

BoostShopGroup::BoostShopGroup(double w, double h, std::vector<std::shared_ptr<BoostShopItemDef>> offers,
                               BoostShopListItem::Callback callback, int rowWidth)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, int(h));
    setScissorEnabled(true);
    for (auto& offer : offers)
        if (offer)
            rows_.push_back(std::make_shared<BoostShopListItem>(rowWidth, BoostShopListItem::HEIGHT, offer, callback));
}

bool BoostShopGroup::isLoaded() const
{
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

void BoostShopGroup::setup()
{
    // The flag is down while rows go in and up again before updateBasePositions(), which then sees
    // the whole list.
    updateScrollBarAddTiming = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setup();
        rows_[i]->x = ROW_X;
        // Row 2 lands at y 170.
        rows_[i]->y = ROW_PITCH * double(i);
        add(rows_[i]);
    }
    updateScrollBarAddTiming = true;
    updateBasePositions();
}

} // namespace tav
