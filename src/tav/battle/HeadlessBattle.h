// A battle without a battle screen: the field, a battle mode and the few counters of the screen
// that the field feeds (energy, treasures, the chain shown), driven frame by frame. It holds no
// hand, HUD or flow: those operations answer nothing. Tests, replays and benchmarks run whole
// battles through it.
#pragma once

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleDeck.h"
#include "tav/battle/BattleGameManager.h"
#include "tav/battle/field/BattleField.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tav {

class FieldView;

class HeadlessBattle : public BattleGameManager {
public:
    // Both random streams come from one seed; without an arranger the base mode runs.
    HeadlessBattle(FieldView& view, uint64_t seed, std::shared_ptr<BattleArranger> arranger = nullptr);

    void frame(uint32_t elapsedMs) { field_.frame(elapsedMs); }
    BattleField& field() { return field_; }
    uint32_t now() const { return field_.clock.now; }
    // A model of the battle's mode for a robo to enter: set up with `setup` next.
    std::shared_ptr<RoboModel> makeModel(uint32_t costLimit = 0);

    int32_t getWave() override { return arranger_->getWave(); }
    bool isGhostBattle() override { return ghostBattle; }
    bool isRaidBattle() override { return raidBattle; }
    void updateUI() override { ++uiUpdates; }
    void unselectAll(bool keepCardPos = false) override { }
    void showHurryUp() override { }
    bool canEnterOneRobo() override { return false; }
    int32_t getSkillIndicator() override { return SKILLINDICATOR_NONE; }
    void requestSort() override { field_.requestSort(); }
    void processVictoryResult() override { gameResult = 1; }
    void processDefeatResult() override { gameResult = 0; }
    int32_t getGameOverTime() override { return -1; }
    int32_t getGameResult() override { return gameResult; }
    void setGameResult(int32_t result) override { gameResult = result; }
    void setGameOver() override { }
    void showSkillChain(int32_t num) override { shownChain = num; }
    void sendFirstRobo() override { }
    SectionSprite* getSelectedSection() override { return selectedSection; }
    void setSelectedSection(SectionSprite* cell) override { selectedSection = cell; }
    std::shared_ptr<plat::DisplayShape> useBlendAddGraphics() override { return nullptr; }
    SectionGroup& getSectionGroup(bool player) override { return field_.getSectionGroup(player); }
    Group getSortableSpriteGroup() override { return nullptr; }
    Group getCardGroup() override { return nullptr; }
    Group getEffectGroup() override { return nullptr; }
    Group getCountTimeGroup() override { return nullptr; }
    Group getIndicatorGroup() override { return nullptr; }
    Group getGroundConditionGroup() override { return nullptr; }
    Group getMarkerGroup() override { return nullptr; }
    Group getAbilityIconGroup() override { return nullptr; }
    void addEnergy(int32_t val, bool noPopup = false) override;
    FieldPoint getEnergyIcon() override { return energyIcon; }
    FieldPoint getTreasureBox() override { return treasureBox; }
    void increaseTreasureBox() override { ++treasures; }
    int32_t getEnergy() override { return energy; }
    const Cards& getActiveCards() override { return noCards_; }
    BattleArranger& getArranger() override { return *arranger_; }
    SectionGroup& getEnemyGroup(const SectionGroup& group) override { return field_.getEnemyGroup(group); }
    void startBattle() override { }
    void roboAppeared(SectionSprite& cell) override;
    void roboDisappeared(SectionSprite& cell) override;
    void updateWave(int32_t count, int32_t total, bool showLabel = true) override { }
    void giveup() override { }
    bool isInFinalWave() override { return false; }
    TutorialContext* getTutorial() override { return nullptr; }
    std::shared_ptr<ZoneDef> getZoneDef() override { return nullptr; }
    void setWaveStartedTime(int32_t ms) override { }
    uint32_t getElapsedTime() override { return 0; }
    // Without a hand the recording is the placements and the undrawn part of `deck`.
    std::shared_ptr<GhostBattleData> createGhostBattleData(GhostBattleLog& log) override;
    void cleanupOnBattleResult() override { }
    void setRoboImmortal(bool player, bool on, bool withoutSkill) override;
    bool isRoboImmortal(bool player, bool skillDamage) override;
    void setSkillNeverFull(bool player, bool flag) override { skillNeverFull[player ? 1 : 0] = flag; }
    bool isSkillNeverFull(bool player) override { return skillNeverFull[player ? 1 : 0]; }
    void setCardSelectDisabled(bool disabled) override { }
    void releaseCard(RoboCardSprite& card) override { }
    void pushLostCardId(int32_t type, int32_t roboId) override { lostCards.push_back({type, roboId}); }
    int32_t getGroundConditionId() override { return -1; }

    bool ghostBattle = false;
    bool raidBattle = false;
    int32_t energy = 0;
    int32_t maxEnergy = 99;
    int32_t treasures = 0;
    int32_t shownChain = -1;
    int32_t uiUpdates = 0;
    FieldPoint energyIcon{60, 600};
    FieldPoint treasureBox{1076, 40};
    // Per side (enemy, player): -1 mortal, 0 immortal, 1 immortal except against skill damage.
    std::array<int32_t, 2> immortal{-1, -1};
    std::array<bool, 2> skillNeverFull{false, false};
    int32_t gameResult = -1;
    SectionSprite* selectedSection = nullptr;
    BattleDeck deck;
    // The lost-card notices asked for: [type, robo id].
    std::vector<std::array<int32_t, 2>> lostCards;

private:
    BattleField field_;
    std::shared_ptr<BattleArranger> arranger_;
    Cards noCards_;
};

} // namespace tav
