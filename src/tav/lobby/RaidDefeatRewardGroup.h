// The rows of the raid's defeat prizes, one per listed level up to the boss's maximum, and the
// scroll that brings the current level's row to the top.
#pragma once

#include "tav/lobby/RaidDefeatRewardItem.h"
#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class RaidDefeatRewardGroup : public SwipeableGroup {
public:
    static constexpr int ROW_PITCH = 145;
    static constexpr int ROW_X = 14;
    static constexpr int32_t FOCUS_DELAY_MS = 100;
    using Rewards = std::vector<std::shared_ptr<RaidDefeatRewardDef>>;

    RaidDefeatRewardGroup(int w, int h, const Rewards& list, int32_t level, int32_t maxLevel, bool acquired,
                          bool disableAcquiredCheck);

    void setup();
    bool isLoaded() const override;
    // Scrolls to the current level's row, then runs the callback.
    void focus(std::function<void()> callback);

    // Minus 145 times the index of the last entry with a row whose level is at most the current one.
    static std::optional<int> focusOffset(const Rewards& list, int32_t level, int32_t maxLevel);
    const std::vector<std::shared_ptr<RaidDefeatRewardItem>>& rows() const { return rows_; }
    const std::optional<int>& offset() const { return offset_; }

private:
    std::vector<std::shared_ptr<RaidDefeatRewardItem>> rows_;
    std::vector<size_t> indices_;
    std::optional<int> offset_;
};

} // namespace tav
