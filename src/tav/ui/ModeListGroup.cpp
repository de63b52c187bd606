/*
 * Builds one row per campaign of a zone and keeps exactly one index selected. The rows are made in
 * the constructor so that their pictures can load; setup is meant to follow once isLoaded is true,
 * and it places the rows, wires the taps and restores the stored choice. A tap goes through
 * select, which stores the index, redraws every row and then calls the owner back.
 */
#include "tav/ui/ModeListGroup.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ModeListItem.h"

namespace tav {

ModeListGroup::ModeListGroup(double w, double h, std::shared_ptr<ZoneDef> zone, std::function<void()> callback)
    : SwipeableGroup(false)
    , zone_(std::move(zone))
    , callback_(std::move(callback))
{
    width = w;
    height = h;
    setSwipeRange(0, int(h));
    setScissorEnabled(true);
    if (!zone_ || !zone_->campaigns)
        return;
    for (size_t i = 0; i < zone_->campaigns->size(); ++i) {
        const int32_t idx = int32_t(i);
        const int32_t cleared = UserDataWrapper::wrapper.getZoneClearedNum(zone_->id, idx) > 0 ? 1 : 0;
        items_.push_back(std::make_shared<ModeListItem>(idx, cleared, (*zone_->campaigns)[i], zone_));
    }
}

bool ModeListGroup::isLoaded() const
{
    // The rows become children only in setup, so they are asked directly here.
    for (const auto& item : items_)
        if (!item->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

void ModeListGroup::setup()
{
    const auto local = DataStorage::getLocalData();
    selectIndex_ = local && zone_ ? local->getSelectedCampaignIndex(zone_->id) : 0;
    updateScrollBarAddTiming = false;
    for (const auto& item : items_) {
        item->setup();
        item->x = ITEM_X;
        // Rows 0, 1 and 2 lie at y 5, 75 and 145.
        item->y = ROW_PITCH * item->idx + 5;
        const int32_t idx = item->idx;
        add(item);
        // A locked row takes no presses at all.
        if (!item->tappable())
            continue;
        item->mouseReleasedCallback = guard([this, idx](zokr::ZoExtendedSprite& sprite, double, double) {
            // A release that ends a swipe or a cancelled press selects nothing.
            if (!sprite.canceledAfterPressed && !isSwipingWithOutPrecision(STATE_PRESSED))
                select(idx);
        });
    }
    // A remembered campaign the zone no longer has, or one that is locked now, opens on the first.
    if (selectIndex_ < 0 || size_t(selectIndex_) >= items_.size() || !items_[size_t(selectIndex_)]->tappable())
        selectIndex_ = 0;
    for (const auto& item : items_)
        item->reflesh(item->idx == selectIndex_);
    updateScrollBarAddTiming = true;
    setupScrollBar();
}

void ModeListGroup::select(int32_t idx)
{
    if (idx < 0 || size_t(idx) >= items_.size() || !items_[size_t(idx)]->tappable())
        return;
    CommonUIDesc::playPushSound();
    // Tapping the selected row again gives the sound but no save, redraw or callback.
    if (idx == selectIndex_)
        return;
    selectIndex_ = idx;
    if (const auto local = DataStorage::getLocalData(); local && zone_)
        local->setSelectedCampaignIndex(zone_->id, idx);
    for (const auto& item : items_)
        item->reflesh(item->idx == selectIndex_);
    // Called last, so getSelectIndex already gives the new index.
    if (callback_)
        callback_();
}

} // namespace tav
