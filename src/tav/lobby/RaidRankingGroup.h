// The raid events of the ranking screen, one row each, 100 px apart, the selected one slid out.
// Selecting another row hands its event to the dialog.
#pragma once

#include "tav/lobby/RaidRankingItem.h"
#include "tav/ui/SwipeableGroup.h"

#include <functional>
#include <memory>
#include <vector>

namespace tav {

class RaidRankingGroup : public SwipeableGroup {
public:
    static constexpr int ROW_PITCH = 100;
    static constexpr int ROW_TOP = 5;
    using Callback = std::function<void(const std::shared_ptr<RaidRankingDataWrapper>&)>;

    // Events without rankings get no row.
    RaidRankingGroup(int w, int h, const RaidRankingDataWrapper::Wrappers& list, Callback callback);

    // Selects the first row at once; its event, or none without rows.
    std::shared_ptr<RaidRankingDataWrapper> init();
    void setup();
    // Another row selected tells the dialog; the selected one again does nothing.
    void select(int idx);
    bool isLoaded() const override;

    int selected() const { return selected_; }
    const std::vector<std::shared_ptr<RaidRankingItem>>& rows() const { return rows_; }

private:
    Callback callback_;
    std::vector<std::shared_ptr<RaidRankingItem>> rows_;
    int selected_ = -1;
};

} // namespace tav
