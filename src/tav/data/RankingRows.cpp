/*
 * Edits a top list in place, clearing old own rows before the new one is positioned by points.
 */
#include "tav/data/RankingRows.h"

#include <algorithm>

namespace tav {

void RankingRows::removeOwn(Rows& rows, int32_t uid)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [uid](const auto& row) { return !row || row->uid == uid; }),
               rows.end());
}

int32_t RankingRows::placeOwn(Rows& rows, std::shared_ptr<RankingRecord> own, size_t shortList)
{
    // This also removes null rows, which the comparisons below would dereference.
    removeOwn(rows, own->uid);
    if (rows.empty() || (rows.size() < shortList && own->point < rows.back()->point)) {
        rows.push_back(std::move(own));
        return int32_t(rows.size());
    }
    const int32_t point = own->point;
    const auto before = std::find_if(rows.begin(), rows.end(), [point](const auto& row) { return row->point <= point; });
    if (before == rows.end())
        return 0;
    // Taken before the insert, which invalidates the iterator. With 100, 80, 80, 50 and an own 80
    // the row goes in at position 2.
    const int32_t position = int32_t(before - rows.begin()) + 1;
    rows.insert(before, std::move(own));
    return position;
}

} // namespace tav
