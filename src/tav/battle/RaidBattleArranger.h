// The mode of a raid: the raid boss with its sub-bosses at the HP the server keeps, optional waves
// of ordinary enemies and escape enemies on a 1000 ms tick, the rescuer's enemies made stronger by
// the rescuer's rank and held at the raid's rescue minimum, where the bosses flee. No retry; the
// finish packet tallies the boss damage and every enemy destroyed, and the reply's rewards lead to
// the raid result and back to the raid lobby.
#pragma once

#include "tav/battle/BattleArranger.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class RoboModel;

class RaidBattleArranger : public BattleArranger {
public:
    using EscapeEnemies = std::optional<std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>>;

    static constexpr int32_t TICK_MS = 1000;
    static constexpr int32_t SKILL_INTERVAL_MS = 600;
    static constexpr int32_t WAVE_NOTICE_MS = 8500;
    // From the reply to the raid-list request of a give-up.
    static constexpr int32_t GIVEUP_LOBBY_DELAY_MS = 500;

    RaidBattleArranger(std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper, EscapeEnemies escapeEnemys);

    void battleReady() override;
    void firstCardUsed() override;
    bool retryEnabled() override { return false; }
    void init() override;
    void update() override;
    void placeRoboToSection(SectionSprite& section, const std::shared_ptr<BattleRoboData>& data,
                            std::function<void()> callback) override;
    void crashRobo(RoboSprite& robo) override;
    void playDefeatSound() override;
    bool swept() override;
    void defeated() override;
    int32_t getArrangerShotageImmortalHp() override;
    // Summoned robos take the raid's level offsets.
    bool summonForSkillTarget(RoboSprite& robo, SectionSprite* cell, int32_t seq) override;
    void processResult(int32_t result, const std::shared_ptr<ZoneDef>& zonedef, uint32_t campaignIndex,
                       int32_t clearTime, int32_t waitTime, ResultCallback callback = nullptr) override;
    void processGiveup(bool toWorldState) override;

    // The raid-list request after a raid, and the raid lobby its reply opens.
    static void requestLobby(int32_t lastRank, int32_t rewardMetal);

    // The finish packet's ints for a result of 1 or 0.
    std::vector<int32_t> resultPayload(int32_t result) const;
    // The boss model's HP, 0 without one, plus every spawned sub-boss's.
    int32_t bossGroupHp() const;
    bool isActiveRaidBoss() const;
    double getRankRate() const { return rankRate; }
    bool isResultSent() const { return sentResult; }
    const std::shared_ptr<RoboModel>& getRaidBossModel() const { return raidBossModel; }
    const std::map<int32_t, std::shared_ptr<RoboModel>>& getSubBossModels() const { return raidSubBossModelMap; }
    const std::vector<int32_t>& getDefeatEnemys() const { return defeatEnemys; }

    std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper;
    EscapeEnemies escapeEnemys;

private:
    const std::vector<std::shared_ptr<CampaignWaveParam>>& waves() const;
    bool subBossAlive(int32_t roboId) const;
    void preload(int32_t roboId);
    void raiseSp(RoboModel& model) const;
    void spawnBossGroup();
    void spawnWave();
    std::shared_ptr<RoboModel> enemyModel(const CampaignEnemyParam& enemy, int32_t escapeId, int32_t escapeSeconds);
    // One escape enemy of the map at a random enterable cell; true when one entered.
    bool placeEscapeEnemy(std::map<int32_t, std::shared_ptr<CampaignEscapeEnemyParam>>& map, bool randomOnes);
    void tick();
    void resultReceived(const Value& reply, int32_t result, int32_t currentHp, int32_t waitTime,
                        const ResultCallback& callback);
    void showResult(const Value& reply, int32_t result, int32_t currentHp, std::vector<int32_t> newRoboFlags);

    int32_t startingHp = 0;
    std::map<int32_t, int32_t> startingSubHpMap;
    double rankRate = 0;
    std::shared_ptr<RoboModel> raidBossModel;
    std::map<int32_t, std::shared_ptr<RoboModel>> raidSubBossModelMap;
    std::vector<int32_t> defeatEnemys;
    std::vector<int32_t> defeatEscapeEnemys;
    EscapeEnemyMap randomEscapeEnemyMap;
    bool started = false;
    bool appendRaidBoss = false;
    bool escaped = false;
    bool sentResult = false;
    int32_t nextUpdateTime = -1;
    int32_t nextSkillTime = 0;
};

} // namespace tav
