#pragma once

#include "tav/data/compati/Value.h"

#include <cstdint>

namespace tav {

// "RaidBattleState": the first four values of the raid list reply and whether a raid ranking runs;
// after a raid battle, the rank before its reward and the premium currency its rank-up gave.
struct RaidBattleArguments {
    Value raidInfos;
    Value raidGroups;
    Value restTimeTexts;
    Value appearCountMap;
    bool rankingRunning = false;
    int32_t lastRank = 0;
    int32_t rewardMetal = 0;
};

} // namespace tav
