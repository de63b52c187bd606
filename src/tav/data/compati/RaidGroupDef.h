// One kind of raid: its boss and sub-bosses, the waves of further enemies, the level tables that
// scale them, time limits, music and the prize lists.
#pragma once

#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/CampaignWaveParam.h"
#include "tav/data/compati/LinearDataTableDef.h"
#include "tav/data/compati/RaidDefeatRewardDef.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/StepDataTableDef.h"

namespace tav {

// `exp`, `rankPoint`, `rewardMoney` and `timeCrunchMoney` are read by nothing; they stay free values.
#define TAV_RAIDGROUPDEF_FIELDS(F)                              \
    F(I32, id)                                                  \
    F(I32, maxLevel)                                            \
    F(I8, initialSpRate)                                        \
    F(I32, dummyRoboId)                                         \
    F(Bool, permanent)                                          \
    F(I32, staminaConsumption)                                  \
    F(I32, timelimit)                                           \
    F(I32, rescueTimelimit)                                     \
    F(I32, waitTime)                                            \
    F(I32, escapeTime)                                          \
    F(I32, rescueTime)                                          \
    F(I32, reviceMinimumRank)                                   \
    F(I32, rescueMinimumHp)                                     \
    F(Rec<CampaignEnemyParam>, boss)                            \
    F(RecList<CampaignEnemyParam>, sub)                         \
    F(RecList<CampaignWaveParam>, waves)                        \
    F(RecList<CampaignEscapeEnemyParam>, escape)                \
    F(PlainList<LinearDataTableDef>, bossHpRate)                \
    F(PlainList<LinearDataTableDef>, bossAtkRate)               \
    F(I32, maxLevelForAttack)                                   \
    F(PlainList<LinearDataTableDef>, enemyAtkLvBase)            \
    F(PlainList<LinearDataTableDef>, enemyHpLvBase)             \
    F(PlainList<LinearDataTableDef>, meteorPower)               \
    F(AnyList, exp)                                             \
    F(AnyList, rankPoint)                                       \
    F(AnyList, rewardMoney)                                     \
    F(PlainList<StepDataTableDef>, randomRewards)               \
    F(PlainList<StepDataTableDef>, randomDefeatRewards)         \
    F(RecList<RaidDefeatRewardDef>, defeatRewards)              \
    F(Bool, disableAcquireCheck)                                \
    F(RecList<RaidDefeatRewardDef>, rescueDefeatRewards)        \
    F(AnyList, timeCrunchMoney)                                 \
    F(I8, musicIndex)                                           \
    F(I32, bossBlurLevel)                                       \
    F(Bool, guildRaidBattle)

struct RaidGroupDef {
    TAV_RECORD(RaidGroupDef, 78, TAV_RAIDGROUPDEF_FIELDS)

    // The lowest player rank assumed when the boss is scaled to a rescuer's rank (0 counts as 1).
    int32_t minimumRank() const { return reviceMinimumRank == 0 ? 1 : reviceMinimumRank; }
    // The battle music number, 13 when `musicIndex` is below 0.
    int32_t musicNumber() const { return musicIndex < 0 ? 13 : musicIndex; }
    // The level at which the attack rate is read when the raid's power rate applies.
    int32_t attackLevel() const { return maxLevelForAttack > 0 ? maxLevelForAttack : maxLevel; }
    // The boss glow and combine mark: `bossBlurLevel` or the boss's own combines, whichever is higher.
    int32_t bossCombineLook() const;

    // A defeat prize list as shown: the entries whose level is at most `maxLevel`, in order.
    std::vector<std::shared_ptr<RaidDefeatRewardDef>> shownDefeatRewards(bool rescuer) const;
    // An entry counts as acquired (unless `disableAcquireCheck`) below the raid's current level, or
    // at it when the running raid reports it acquired.
    bool isDefeatRewardAcquired(const RaidDefeatRewardDef& entry, int32_t raidLevel, bool reportedAcquired) const;
    // Where a shown list opens: the last entry at or below the current level; 0 when none is.
    static size_t defeatRewardScrollIndex(const std::vector<std::shared_ptr<RaidDefeatRewardDef>>& shown,
                                          int32_t raidLevel);
};

} // namespace tav
