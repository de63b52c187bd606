// One running raid: its owner, key, group definition, the boss's level and hit points, the
// count-downs, and who takes part with what score.
#pragma once

#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_RAIDBATTLEINFO_FIELDS(F)                             \
    F(I32, master)                                               \
    F(Text, masterName)                                          \
    F(I32, uniqueKey)                                            \
    F(Rec<RaidGroupDef>, raidGroup)                              \
    F(I32, level)                                                \
    F(I32, hp)                                                   \
    F(I32, maxHp)                                                \
    F(I32, rescueMinimumHp)                                      \
    F(I8, staminaConsumption)                                    \
    F(I32, nextBattleRestTime)                                   \
    F(I32, restTime)                                             \
    F(I32, rescueRestTime)                                       \
    F(Bool, isCountTime)                                         \
    F(Bool, isMaster)                                            \
    F(Bool, acquired)                                            \
    F(Ints, userList)                                            \
    F(IntLists, scoreList) /* [encoded uid, score] per user */   \
    F(Ints, subHpList) /* pairs: sub-boss robo id, hit points */ \
    F(Ints, subMaxHpList)

struct RaidBattleInfo {
    TAV_RECORD(RaidBattleInfo, 79, TAV_RAIDBATTLEINFO_FIELDS)
};

} // namespace tav
