// The mode of a league match against another player's recorded deck. The recorded side has no
// waves: it replays its robos in their recorded order at their recorded cells, paying each from an
// energy pool of its own, tries a skill every 600 ms, sacrifices its own unplaced robos for its
// skills and loses them to the player's card-destroying skills. Meanwhile the player's battle is
// recorded, and the finish packet carries that recording to the server.
#pragma once

#include "tav/battle/BattleArranger.h"
#include "tav/battle/GhostBattleLog.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tav {

class RoboModel;

// The recorded robos held for one skill, by recorded index.
struct GhostSacrificeSet : SacrificeCardSet {
    bool empty() const override { return indices.empty(); }
    std::map<int32_t, int32_t> indices;
};

class GhostBattleArranger : public BattleArranger {
public:
    static constexpr int32_t STATE_NONE = 0;
    static constexpr int32_t STATE_USED = 1;
    static constexpr int32_t STATE_LOCKED = 2;
    static constexpr int32_t ENTER_INTERVAL_MS = 1000;
    static constexpr int32_t SKILL_INTERVAL_MS = 600;
    // From the reply to the lobby request of a give-up.
    static constexpr int32_t GIVEUP_LOBBY_DELAY_MS = 500;
    // Lost-card notices of the recorded side.
    static constexpr int32_t LOST_SELF = 0;
    static constexpr int32_t LOST_OPPONENT = 1;

    explicit GhostBattleArranger(std::shared_ptr<GhostBattleData> ghostData);

    void setGhostDeckStatusRate(int32_t power, int32_t hp) override
    {
        ghostDeckPowerRate = power;
        ghostDeckHpRate = hp;
    }
    void init() override;
    void battleReady() override;
    void firstCardUsed() override { started = true; }
    void update() override;
    void placeRoboToSection(SectionSprite& section, const std::shared_ptr<BattleRoboData>& data,
                            std::function<void()> callback) override;
    bool swept() override;
    void processResult(int32_t result, const std::shared_ptr<ZoneDef>& zonedef, uint32_t campaignIndex,
                       int32_t clearTime, int32_t waitTime, ResultCallback callback = nullptr) override;
    void processGiveup(bool toWorldState) override;

    int32_t getUnlockedCardNum(RoboSprite& robo) override;
    void sacrificeCards(RoboSprite& robo) override;
    void lockSacrificeCard(RoboSprite& robo) override;
    void releaseSacrificeCards(RoboSprite& robo) override;
    void destroyCards(int32_t type, int32_t num, bool playerSide) override;

    // The lobby request after a match, and the lobby its reply opens.
    static void requestLobby();

    const std::vector<int32_t>& getRoboStates() const { return roboStates; }
    int32_t getGhostEnergy() const { return int32_t(ghostEnergy); }
    const std::shared_ptr<RoboModel>& getNextRobo() const { return nextRobo; }
    GhostBattleLog& getBattleLog() { return battleLog; }
    bool isResultSent() const { return sentResult; }

    std::shared_ptr<GhostBattleData> ghostData;

private:
    // The first recorded robos still in the deck that a skill of that kind takes.
    std::map<int32_t, int32_t> selectGhostSacrifice(int32_t type, int32_t num) const;
    // The next robo to place is the first still in the deck.
    void rebuildNextRobo();
    int32_t firstWaiting() const;
    void updateSkill();
    void updateEnergy();
    void updatePlacement();
    // The reply of the finish: the new-robo flags, the stored win chain, then the show step.
    void resultReceived(const Value& reply, int32_t result, int32_t waitTime, const ResultCallback& callback);
    void showResult(const Value& reply, int32_t result, std::vector<int32_t> newRoboFlags);
    void resultClosed(const Value& reply);

    std::vector<int32_t> roboStates;
    bool started = false;
    std::shared_ptr<RoboModel> nextRobo;
    uint32_t nextEnterTime = 0;
    int32_t nextSkillTime = 0;
    uint32_t ghostEnergy = 0;
    uint32_t energyAccumTime = 0;
    int32_t ghostCostLimit = 0;
    int32_t ghostDeckPowerRate = 0;
    int32_t ghostDeckHpRate = 0;
    GhostBattleLog battleLog;
    bool sentResult = false;
};

} // namespace tav
