/*
 * Keeps one row selected once init has run on a list with rows, and tells the owner when select
 * changes it. init comes before setup: it picks the first event so that the owner can build its
 * panel, and setup then draws and stacks the rows.
 */
#include "tav/lobby/RaidRankingGroup.h"

namespace tav {

RaidRankingGroup::RaidRankingGroup(int w, int h, const RaidRankingDataWrapper::Wrappers& list, Callback callback)
    : SwipeableGroup(false)
    , callback_(std::move(callback))
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
    for (const auto& wrapper : list) {
        if (!wrapper || wrapper->rankingCount() <= 0)
            continue;
        // The index is the place among the rows made, not in list: when the second of three events
        // is skipped, the third becomes row 1. select relies on this to index rows_.
        rows_.push_back(std::make_shared<RaidRankingItem>(int(rows_.size()), RaidRankingItem::WIDTH, RaidRankingItem::HEIGHT, wrapper,
                                                          guard([this](int idx) { select(idx); })));
    }
}

std::shared_ptr<RaidRankingDataWrapper> RaidRankingGroup::init()
{
    if (rows_.empty())
        return nullptr;
    rows_[0]->selected = true;
    // Before setup the row has no sprite and this does nothing; the row's own setup calls skip
    // again.
    rows_[0]->skip();
    selected_ = 0;
    return rows_[0]->raidRankingDataWrapper;
}

void RaidRankingGroup::setup()
{
    updateScrollBarAddTiming = false;
    for (const auto& row : rows_) {
        row->setup();
        // Unselected rows stand their slide's width further left, partly under the clipping edge.
        row->x = -RaidRankingItem::MOVE_WIDTH;
        row->y = ROW_TOP + double(ROW_PITCH) * row->idx;
        add(row);
    }
    updateBasePositions();
    updateScrollBarAddTiming = true;
}

void RaidRankingGroup::select(int idx)
{
    if (idx == selected_ || idx < 0 || size_t(idx) >= rows_.size())
        return;
    selected_ = idx;
    for (const auto& row : rows_)
        row->selected = row->idx == idx;
    if (callback_)
        callback_(rows_[size_t(idx)]->raidRankingDataWrapper);
}

bool RaidRankingGroup::isLoaded() const
{
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

} // namespace tav
