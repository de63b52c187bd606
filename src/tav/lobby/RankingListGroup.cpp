/*
 * Shows ranking records as rows taken from a growing pool. init() assigns places and records to
 * the first rows and starts their icon loads; once isLoaded() is true, setup() draws those rows
 * and adds them to the group. Each further init() empties the group, so setup() has to follow it
 * again.
 */
#include "tav/lobby/RankingListGroup.h"

#include "tav/lobby/RankingListItem.h"

namespace tav {

RankingListGroup::RankingListGroup(int w, int h, const std::optional<Records>& topRecords)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
    init(topRecords);
}

// Only neighbours are compared, so equal points must stand together. For 50, 40, 40, 30 the third
// row has one tie and gets 3 - 1 = 2, and the fourth resets ties and gets 4. A null record counts
// as 0 points.
std::vector<int32_t> RankingListGroup::placesOf(const Records& records)
{
    std::vector<int32_t> places;
    std::optional<int32_t> previous;
    int32_t ties = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const int32_t point = records[i] ? records[i]->point : 0;
        if (previous && *previous == point) {
            ++ties;
        } else {
            ties = 0;
            previous = point;
        }
        places.push_back(int32_t(i + 1) - ties);
    }
    return places;
}

void RankingListGroup::init(const std::optional<Records>& topRecords)
{
    clear(false);
    setGroupPosition(0);
    shown_ = 0;
    const Records none;
    const Records& records = topRecords ? *topRecords : none;
    const auto places = placesOf(records);
    updateScrollBarAddTiming = false;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i < pool_.size())
            pool_[i]->reload(places[i], records[i]);
        else
            pool_.push_back(std::make_shared<RankingListItem>(int(width) - BAR_ROOM, ITEM_HEIGHT, places[i], records[i]));
        ++shown_;
    }
    updateScrollBarAddTiming = true;
}

// Pool rows past shown_ are left over from a longer list and do not hold up loading.
bool RankingListGroup::isLoaded() const
{
    for (size_t i = 0; i < shown_; ++i)
        if (!pool_[i]->isLoaded())
            return false;
    return true;
}

void RankingListGroup::setup()
{
    updateScrollBarAddTiming = false;
    for (size_t i = 0; i < shown_; ++i) {
        const auto& row = pool_[i];
        row->setup();
        row->x = 0;
        // Row 0 starts at 5, row 1 at 78, row 2 at 151.
        row->y = ITEM_GAP + ITEM_PITCH * double(i);
        add(row);
    }
    updateBasePositions();
    updateScrollBarAddTiming = true;
    setupScrollBar();
}

void RankingListGroup::dispose()
{
    SwipeableGroup::dispose();
    // Pooled rows that are not on the list are not children of the group, so they are disposed
    // here; the flag avoids disposing a row twice.
    for (const auto& row : pool_)
        if (!row->disposed)
            row->dispose();
}

} // namespace tav
