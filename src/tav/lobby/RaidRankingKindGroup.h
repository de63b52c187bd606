// The tabs of the ranking kinds of one raid event, spread evenly over the panel's width. The tabs
// are pooled: a new event relabels the ones made before and makes one only when it has more kinds
// than any event shown so far.
#pragma once

#include "tav/lobby/RaidRankingKindButton.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class RaidRankingKindGroup : public zokr::ZoGroup {
public:
    using RankingParam = std::optional<std::vector<std::vector<int32_t>>>;
    using Callback = std::function<void(int32_t rankingId)>;

    RaidRankingKindGroup(int w, int h, Callback callback);

    // One tab per entry (its first element the ranking id), the first selected; the first id, or -1
    // without entries. Only a setup that is not `initial` tells the callback.
    int32_t setup(const RankingParam& rankingParam, bool initial = false);
    // Selects the tabs of that id; unless silent, the callback switches to it.
    void choose(int32_t id, bool silent = false);
    void dispose() override;

    const std::vector<std::shared_ptr<RaidRankingKindButton>>& buttonList() const { return buttonList_; }
    size_t shownCount() const { return shown_; }

private:
    Callback callback_;
    std::vector<std::shared_ptr<RaidRankingKindButton>> buttonList_;
    size_t shown_ = 0;
};

} // namespace tav
