// A battle without a battle screen: the field, a battle mode and the few counters of the screen
// that the field feeds (energy, treasures, the chain shown), driven frame by frame. Tests, replays
// and benchmarks run whole battles through it.
#pragma once

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleGameManager.h"
#include "tav/battle/field/BattleField.h"

#include <array>
#include <cstdint>
#include <memory>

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
    void requestSort() override { field_.requestSort(); }
    void showSkillChain(int32_t num) override { shownChain = num; }
    SectionGroup& getSectionGroup(bool player) override { return field_.getSectionGroup(player); }
    void addEnergy(int32_t val, bool noPopup = false) override;
    FieldPoint getEnergyIcon() override { return energyIcon; }
    FieldPoint getTreasureBox() override { return treasureBox; }
    void increaseTreasureBox() override { ++treasures; }
    BattleArranger& getArranger() override { return *arranger_; }
    SectionGroup& getEnemyGroup(const SectionGroup& group) override { return field_.getEnemyGroup(group); }
    void roboAppeared(SectionSprite& cell) override;
    void roboDisappeared(SectionSprite& cell) override;
    bool isRoboImmortal(bool player, bool skillDamage) override;
    bool isSkillNeverFull(bool player) override { return skillNeverFull[player ? 1 : 0]; }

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

private:
    BattleField field_;
    std::shared_ptr<BattleArranger> arranger_;
};

} // namespace tav
