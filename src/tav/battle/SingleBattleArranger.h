// The mode of a campaign stage battle. On a tick of 1000 ms that starts with the player's first
// card it spawns the stage's waves on the enemy grid, lets one enemy use its skill, marks the cells
// of the next wave's enemies ahead of time, brings in escape enemies (fixed to a wave or at a
// random time) and starts hurry-up after the last wave. At the end it sends the finish-zone packet
// once, applies the rewards of its reply to the player and leads through the reward or lose screen
// to an after-talk, a raid-boss challenge or the world map.
#pragma once

#include "tav/battle/BattleArranger.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/CampaignWaveParam.h"
#include "tav/data/compati/ZoneDef.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class RoboModel;
class Value;
struct RewardData;
struct RoboData;

class SingleBattleArranger : public BattleArranger {
public:
    using EscapeEnemies = std::optional<std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>>;

    // The screens the mode leads to.
    static constexpr const char* WORLD_STATE = "WorldGameState";
    static constexpr const char* TALK_STATE = "TalkEventState";
    static constexpr const char* RAID_STATE = "RaidBattleState";
    static constexpr const char* REWARD_DIALOG = "RewardDialog";
    static constexpr const char* LOSE_DIALOG = "LoseDialog";

    static constexpr int32_t TICK_MS = 1000;
    static constexpr int32_t SKILL_TRY_MS = 600;
    static constexpr int32_t RANDOM_WAVE_FIRST_MS = 1000;
    static constexpr int32_t NOTICE_LEAD_MS = 8500;
    static constexpr int32_t HURRY_UP_FROM_FINAL_WAVE_MS = 42000;
    static constexpr int32_t GIVEUP_LEAVE_MS = 500;
    static constexpr int32_t RAID_NOTICE_ID = 8;
    static constexpr int32_t RAID_NOTICE_DELAY_MS = 600;

    SingleBattleArranger(std::shared_ptr<ZoneDef> zonedef, uint32_t campaignIndex, EscapeEnemies escapeEnemys);

    void setup(BattleSession* manager) override;
    bool isLoaded() const override;
    int32_t getWave() override { return int32_t(waveIndex); }
    void battleReady() override;
    void init() override;
    void firstCardUsed() override;
    void update() override;
    void placeRoboToSection(SectionSprite& section, const std::shared_ptr<BattleRoboData>& data,
                            std::function<void()> callback) override;
    void crashRobo(RoboSprite& robo) override;
    int32_t getRestRandomEscapeEnemyNum() override;
    bool swept() override;
    void defeated() override;
    void forceClear() override;
    void processResult(int32_t result, const std::shared_ptr<ZoneDef>& zonedef, uint32_t campaignIndex,
                       int32_t clearTime, int32_t waitTime, ResultCallback callback = nullptr) override;
    void processGiveup(bool toWorldState) override;

    // ---- what the mode holds, for the screen and tests ----

    const std::vector<std::shared_ptr<CampaignWaveParam>>& getWaves() const { return waves; }
    int32_t getNextUpdateTime() const { return nextUpdateTime; }
    const std::vector<int32_t>& getFinishZoneParam() const { return finishZoneParam; }
    bool isResultSent() const { return sentResult; }
    // The random escape enemies still to come: escape id -> [drawn wave index, entry time or -1].
    const std::map<int32_t, std::array<int32_t, 2>>& getRandomEscapeSchedule() const { return randomEscapeEnemyInfoMap; }

    std::shared_ptr<ZoneDef> zonedef;
    uint32_t campaignId;
    std::shared_ptr<CampaignDef> campaigndef;

private:
    // A wave or escape enemy's sprite and face, its skills' ground condition and its summons.
    void preloadEnemy(int32_t roboId);
    void showNotices(uint32_t wave);
    void tick();
    void tryEnemySkill();
    void spawnWave(uint32_t index);
    std::shared_ptr<RoboModel> makeEnemy(const CampaignEnemyParam& enemy, int32_t escapeId, int32_t escapeSeconds,
                                         bool campaignGauge, int32_t carriedEnergy);
    bool caught(int32_t escapeId) const;
    void enterRandomEscape();
    // The reply of the finish packet, checked; throws on a reply of another shape.
    void onFinishReply(const Value& reply, int32_t result, int32_t clearTime, int32_t waitTime, ResultCallback callback);
    void showResult(int32_t result, bool firstClear, const std::shared_ptr<RewardData>& reward,
                    const std::optional<std::vector<std::shared_ptr<RoboData>>>& oldRobos,
                    const std::optional<std::vector<std::shared_ptr<RoboData>>>& newRobos,
                    const std::vector<int32_t>& newRoboFlags, int32_t clearTime);
    void afterResult(const RewardData& reward, const std::optional<std::vector<std::shared_ptr<RoboData>>>& newRobos);
    void trackResult();
    void afterWin(bool firstClear, const std::shared_ptr<RewardData>& reward, int32_t lastRank);
    void raidBossChallenge(const std::shared_ptr<RewardData>& reward, int32_t lastRank);
    void toWorld(int32_t lastRank, int32_t rewardMetal);

    std::vector<std::shared_ptr<CampaignWaveParam>> waves;
    bool wavesShuffled = false;
    int32_t nextUpdateTime = -1;
    int32_t nextSkillTime = 0;
    EscapeEnemies escapeEnemys;
    // Null once a forced clear dropped the random escape enemies.
    std::optional<EscapeEnemyMap> randomEscapeEnemyMap;
    std::vector<int32_t> finishZoneParam;
    bool sentResult = false;
};

} // namespace tav
