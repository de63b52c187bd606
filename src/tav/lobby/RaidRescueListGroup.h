// The three rescue slots of the raid list, stacked one under the other; slot k shows the k-th raid
// of the page it is given, or nothing.
#pragma once

#include "tav/lobby/RaidListItem.h"

#include "zokr/ZoGroup.h"

#include <array>
#include <memory>
#include <vector>

namespace tav {

class RaidRescueListGroup : public zokr::ZoGroup {
public:
    static constexpr int ITEM_NUM = 3;
    static constexpr int ITEM_PITCH = 98;
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 291;
    using Page = std::vector<std::shared_ptr<RaidBattleInfoWrapper>>;

    RaidRescueListGroup(const Page* list, RaidListItem::Callback callback);

    void setup();
    bool isLoaded() const override;
    void refresh(const Page* list);
    const std::shared_ptr<RaidListItem>& getTopItem() const { return items_[0]; }
    void unselect();
    const std::array<std::shared_ptr<RaidListItem>, ITEM_NUM>& items() const { return items_; }

private:
    std::array<std::shared_ptr<RaidListItem>, ITEM_NUM> items_;
};

} // namespace tav
