/*
 * Turns the raid's steps into a scrolling column of prize rows. The constructor runs the steps
 * through gather, which looks up the reward tables and drops repeats, and makes one row per item
 * left. setup then draws and stacks the rows, and needs their icons loaded to show them.
 */
#include "tav/lobby/RaidRandomRewardGroup.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/BattleRewardDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ItemParam.h"

#include "zokr/ZoLogger.h"

#include <algorithm>
#include <cmath>

namespace tav {

RaidRandomRewardGroup::RaidRandomRewardGroup(int w, int h, const Steps& list)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
    for (const auto& def : gather(list))
        rows_.push_back(std::make_shared<RaidRandomRewardItem>(RaidRandomRewardItem::WIDTH, RaidRandomRewardItem::HEIGHT, def));
}

std::vector<std::shared_ptr<ProbableItemDef>> RaidRandomRewardGroup::gather(const Steps& list)
{
    std::vector<std::shared_ptr<ProbableItemDef>> out;
    // The count is part of the match: an item with num 1 and the same item with num 5 stay two
    // rows.
    const auto same = [](const ItemParam& a, const ItemParam& b) { return a.kind == b.kind && a.id == b.id && a.num == b.num; };
    for (const auto& step : list) {
        // The table id is the step's value rounded down: 12.7 asks for table 12.
        const int32_t id = int32_t(std::floor(step.value));
        // The table ids come with the raid from the server; one the settings lack is passed by.
        const auto* table = GameSetting::def ? GameSetting::def->battleRewardTable.find(id) : nullptr;
        if (!table || !*table) {
            zokr::ZoLogger::writeDebugLog("raid prizes: no battle reward " + std::to_string(id));
            continue;
        }
        // A table without items counts as an empty list. Only entries with an item are kept, so
        // kept->item can be dereferenced without a check.
        for (const auto& probable : (*table)->items.value_or(std::vector<std::shared_ptr<ProbableItemDef>>{}))
            if (probable && probable->item
                && std::none_of(out.begin(), out.end(), [&](const auto& kept) { return same(*kept->item, *probable->item); }))
                out.push_back(probable);
    }
    return out;
}

void RaidRandomRewardGroup::setup()
{
    updateScrollBarAddTiming = false;
    for (size_t n = 0; n < rows_.size(); ++n) {
        rows_[n]->setup();
        rows_[n]->x = ROW_X;
        // Rows are 86 px high at a pitch of 91, so row 2 starts at 182, 5 px below the end of row
        // 1.
        rows_[n]->y = double(ROW_PITCH) * double(n);
        add(rows_[n]);
    }
    updateScrollBarAddTiming = true;
}

bool RaidRandomRewardGroup::isLoaded() const
{
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

} // namespace tav
