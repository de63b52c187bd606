// A scrolling list of one mission type: given the server's progress of that type it decides which
// missions are listed, their states and order, and builds the rows. In a tab of the mission
// dialog it builds and sets up one row a frame, once the tab is first shown, under one loading
// dialog; the announcement of new daily missions sets its rows up all at once.
#pragma once

#include "tav/menu/MissionListItem.h"
#include "tav/ui/SwipeableGroup.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace tav {

class LoadingDialog;
class Value;

class MissionListGroup : public SwipeableGroup {
public:
    static constexpr uint8_t NOT_LISTED = 255;
    static constexpr int ROW_X = 14;
    static constexpr int ROW_GAP = 5;

    struct ItemInfo {
        int32_t id = 0;
        int32_t type = 0;
        bool mode = false;
        int32_t progress = 0;
        int32_t value = 0;
        int32_t state = 0;
        int32_t priority = 0;
    };

    // `input` in a tab: [progress bytes, values, new ids or null]; for the announcement the
    // progress bytes alone.
    MissionListGroup(int width, int height, int rowWidth, int rowHeight, const Value& input, int32_t type, bool detail,
                     MissionListItem::Callback callback);

    // Element `index` of a reply's list; null where there is none.
    static const Value& at(const Value& list, size_t index);
    // The listed missions in the order the rows show them.
    static std::vector<ItemInfo> listOf(const Value& input, int32_t type, bool detail);

    void update() override;
    bool isLoaded() const override;
    // Sets every row up at once (the announcement).
    void setup();
    int getAvailableRewardCount() const { return availableRewards_; }
    // A tab on show: the list, its bar, swiping and the rows' claim buttons.
    void setVisible(bool visible) override;
    void dispose() override;

    const std::vector<ItemInfo>& infos() const { return infos_; }
    const std::vector<std::shared_ptr<MissionListItem>>& rows() const { return rows_; }
    const std::set<int32_t>& newIds() const { return newIds_; }
    size_t setUpCount() const { return setUp_; }
    bool isShown() const { return shown_; }

    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    std::shared_ptr<MissionListItem> makeRow(size_t index);

    static inline std::shared_ptr<LoadingDialog> loading_;

    int rowWidth_;
    int rowHeight_;
    int32_t type_;
    bool detail_;
    MissionListItem::Callback callback_;
    std::vector<ItemInfo> infos_;
    std::set<int32_t> newIds_;
    int availableRewards_ = 0;
    std::vector<std::shared_ptr<MissionListItem>> rows_;
    size_t setUp_ = 0;
    bool shown_ = true;
};

} // namespace tav
