/*
 * Builds the codec of RaidGroupDef and works out which defeat prizes are listed, which count as
 * acquired and where the list opens.
 */
#include "tav/data/compati/RaidGroupDef.h"

#include "tav/data/compati/RecordCodec.h"

#include <algorithm>

namespace tav {

TAV_RECORD_CODEC(RaidGroupDef)

int32_t RaidGroupDef::bossCombineLook() const
{
    // A raid without a boss counts as 0 combines.
    return std::max(bossBlurLevel, boss ? boss->numCombines : 0);
}

std::vector<std::shared_ptr<RaidDefeatRewardDef>> RaidGroupDef::shownDefeatRewards(bool rescuer) const
{
    const auto& list = rescuer ? rescueDefeatRewards : defeatRewards;
    std::vector<std::shared_ptr<RaidDefeatRewardDef>> shown;
    if (!list)
        return shown;
    for (const auto& entry : *list)
        if (entry && entry->level <= maxLevel)
            shown.push_back(entry);
    return shown;
}

bool RaidGroupDef::isDefeatRewardAcquired(const RaidDefeatRewardDef& entry, int32_t raidLevel,
                                          bool reportedAcquired) const
{
    if (disableAcquireCheck)
        return false;
    // At raid level 5, an entry of level 4 is acquired, one of level 6 is not, and one of level 5
    // follows reportedAcquired.
    return raidLevel > entry.level || (raidLevel == entry.level && reportedAcquired);
}

size_t RaidGroupDef::defeatRewardScrollIndex(const std::vector<std::shared_ptr<RaidDefeatRewardDef>>& shown,
                                             int32_t raidLevel)
{
    size_t index = 0;
    // Levels 1, 3 and 5 at raid level 4 give index 1.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] && shown[i]->level <= raidLevel)
            index = i;
    return index;
}

} // namespace tav
