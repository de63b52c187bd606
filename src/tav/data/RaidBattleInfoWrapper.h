// The view of one running raid: its three rests counted down from the moment the view was made
// (on the player's time-zone clock), boss and sub-boss hit points, the owner's or rescuer's time
// limit, the level offsets of its enemies and the users who fought the boss.
#pragma once

#include "tav/data/compati/OrderedMap.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/UserProfileData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav {

class RaidBattleInfoWrapper {
public:
    using HpMap = OrderedMap<int32_t, int32_t>;
    using AttackedUsers = std::vector<std::pair<std::shared_ptr<UserProfileData>, int32_t>>;

    explicit RaidBattleInfoWrapper(std::shared_ptr<RaidBattleInfo> record);
    static std::shared_ptr<RaidBattleInfoWrapper> getRaidInfoWrapper(std::shared_ptr<RaidBattleInfo> record);
    static std::optional<std::vector<std::shared_ptr<RaidBattleInfoWrapper>>> getRaidInfoWrappers(
        const std::optional<std::vector<std::shared_ptr<RaidBattleInfo>>>& list);

    int32_t master() const { return info_->master; }
    const std::string& masterName() const { return info_->masterName; }
    int32_t uniqueKey() const { return info_->uniqueKey; }
    std::shared_ptr<RaidGroupDef> raidGroup() const;
    int32_t level() const { return info_->level; }
    int32_t hp() const { return info_->hp; }
    int32_t maxHp() const { return info_->maxHp; }
    int32_t rescueMinimumHp() const { return info_->rescueMinimumHp; }
    int32_t staminaConsumption() const { return info_->staminaConsumption; }
    bool isCountTime() const { return info_->isCountTime; }
    bool isMaster() const { return info_->isMaster; }
    bool acquired() const { return info_->acquired; }

    int32_t bossId() const;
    int32_t bossIx() const;
    int32_t bossIy() const;
    int32_t bossNumCombines() const;
    const std::optional<std::vector<std::shared_ptr<CampaignEnemyParam>>>& subBoss() const { return group().sub; }
    const std::optional<std::vector<std::shared_ptr<CampaignWaveParam>>>& waves() const { return group().waves; }
    const std::optional<std::vector<LinearDataTableDef>>& meteorPower() const { return group().meteorPower; }
    int32_t initialSpRate() const { return group().initialSpRate; }
    const std::optional<std::vector<std::shared_ptr<RaidDefeatRewardDef>>>& defeatRewards() const
    {
        return group().defeatRewards;
    }
    const std::optional<std::vector<std::shared_ptr<RaidDefeatRewardDef>>>& rescueDefeatRewards() const
    {
        return group().rescueDefeatRewards;
    }
    const std::optional<std::vector<StepDataTableDef>>& randomRewards() const { return group().randomRewards; }
    const std::optional<std::vector<StepDataTableDef>>& randomDefeatRewards() const
    {
        return group().randomDefeatRewards;
    }
    bool disableAcquireCheck() const { return group().disableAcquireCheck; }
    int32_t maxLevel() const { return group().maxLevel; }
    int32_t musicIndex() const { return group().musicIndex; }
    int32_t bossBlurLevel() const { return group().bossBlurLevel; }
    int32_t indicateBossId() const;
    int32_t reviceMinimumRank() const { return group().minimumRank(); }
    // A rescuer in a raid whose group has a meteor table takes the meteor damage from it.
    bool powerUpMeteorEnabled() const;
    int32_t timelimit() const;
    double hpRate() const;
    // Without a target the map made on first use (kept, never rebuilt); with one, that map filled.
    HpMap& getSubHpMap(HpMap* target = nullptr);
    HpMap& getSubMaxHpMap(HpMap* target = nullptr);
    int32_t totalHp();
    int32_t totalMaxHp();
    double totalHpRate();
    bool rescueEnabled(int32_t hp) const { return hp > info_->rescueMinimumHp; }
    int32_t restTime() const;
    int32_t nextBattleRestTime() const;
    int32_t rescueRestTime() const;
    void resetNextBattleTime() { info_->nextBattleRestTime = 0; }
    bool isInterval() const { return isMaster() && nextBattleRestTime() > 0; }
    bool existsUser(int32_t encodedUid) const;
    // The known users who fought the boss with their scores, highest first.
    AttackedUsers getAttackedUserList() const;
    int32_t enemyAtkLvBase() const;
    int32_t enemyHpLvBase() const;
    const std::shared_ptr<RaidBattleInfo>& info() const { return info_; }

private:
    const RaidGroupDef& group() const;
    double elapsed() const;
    static HpMap& fill(HpMap& map, const std::optional<std::vector<int32_t>>& pairs);

    std::shared_ptr<RaidBattleInfo> info_;
    double startTime_;
    std::shared_ptr<HpMap> subHpMap_;
    std::shared_ptr<HpMap> subMaxHpMap_;
};

} // namespace tav
