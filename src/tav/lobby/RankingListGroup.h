// A finger-scrolled list of ranking rows, best first. It works out the places itself (rows with
// the points of the row before share its place: 1, 2, 2, 4) and keeps every row object it made, so
// that a refill reuses them and only reloads their icons.
#pragma once

#include "tav/data/compati/RankingRecord.h"
#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class RankingListItem;

class RankingListGroup : public SwipeableGroup {
public:
    using Records = std::vector<std::shared_ptr<RankingRecord>>;

    static constexpr int ITEM_HEIGHT = 68;
    static constexpr int ITEM_GAP = 5;
    static constexpr int ITEM_PITCH = ITEM_HEIGHT + ITEM_GAP;
    // The rows leave room for the scroll bar.
    static constexpr int BAR_ROOM = 24;

    RankingListGroup(int width, int height, const std::optional<Records>& topRecords = std::nullopt);

    // The competition places of rows in list order; the list never sorts.
    static std::vector<int32_t> placesOf(const Records& records);

    void init(const std::optional<Records>& topRecords);
    bool isLoaded() const override;
    void setup();
    void dispose() override;

    // Every row object made so far; object i serves position i.
    const std::vector<std::shared_ptr<RankingListItem>>& rankingItemList() const { return pool_; }
    // The rows on the list, a prefix of the pool.
    size_t shownCount() const { return shown_; }

private:
    std::vector<std::shared_ptr<RankingListItem>> pool_;
    size_t shown_ = 0;
};

} // namespace tav
