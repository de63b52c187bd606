// The campaigns of a zone as a scrolling list of modes: keeps the selection, remembers it per zone
// on the device and tells the stage-start dialog when it changes.
#pragma once

#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

struct ZoneDef;
class ModeListItem;

class ModeListGroup : public SwipeableGroup {
public:
    static constexpr double ITEM_X = 29;
    static constexpr double ROW_PITCH = 70;

    ModeListGroup(double width, double height, std::shared_ptr<ZoneDef> zone, std::function<void()> callback);

    bool isLoaded() const override;
    void setup();
    int32_t getSelectIndex() const { return selectIndex_; }
    // A tap on a row, as a finger's release makes it.
    void select(int32_t idx);
    const std::vector<std::shared_ptr<ModeListItem>>& items() const { return items_; }

private:
    std::shared_ptr<ZoneDef> zone_;
    std::function<void()> callback_;
    std::vector<std::shared_ptr<ModeListItem>> items_;
    int32_t selectIndex_ = 0;
};

} // namespace tav
