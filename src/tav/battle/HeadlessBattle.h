// A battle without a battle screen: the field, a battle mode and the few counters the field feeds
// (energy, treasures), driven frame by frame. It has no hand and no HUD: what the rules show beside
// the field goes to the mode view it is given (by default one that ignores everything). Tests,
// replays and benchmarks run whole battles through it.
#pragma once

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleDeck.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/field/BattleField.h"

#include <array>
#include <cstdint>
#include <memory>

namespace tav {

class FieldView;

class HeadlessBattle : public BattleSession {
public:
    // Both random streams come from one seed; without an arranger the base mode runs, without a
    // mode view nothing beside the field is shown.
    HeadlessBattle(FieldView& view, uint64_t seed, std::shared_ptr<BattleArranger> arranger = nullptr,
                   ModeView* modeView = nullptr);

    void frame(uint32_t elapsedMs) { field_.frame(elapsedMs); }
    BattleField& field() { return field_; }
    uint32_t now() const { return field_.clock.now; }
    // A model of the battle's mode for a robo to enter: set up with `setup` next.
    std::shared_ptr<RoboModel> makeModel(uint32_t costLimit = 0);
    // The tutorial's per-side switches, as the battle screen keeps them.
    void setRoboImmortal(bool player, bool on, bool withoutSkill);
    void setSkillNeverFull(bool player, bool flag) { skillNeverFull[player ? 1 : 0] = flag; }

    bool isGhostBattle() override { return ghostBattle; }
    bool isRaidBattle() override { return raidBattle; }
    SectionGroup& getSectionGroup(bool player) override { return field_.getSectionGroup(player); }
    SectionGroup& getEnemyGroup(const SectionGroup& group) override { return field_.getEnemyGroup(group); }
    BattleArranger& getArranger() override { return *arranger_; }
    void requestSort() override { field_.requestSort(); }
    int32_t getGameOverTime() override { return gameOverTime; }
    void addEnergy(int32_t val, bool noPopup = false) override;
    FieldPoint getEnergyIcon() override { return energyIcon; }
    FieldPoint getTreasureBox() override { return treasureBox; }
    void increaseTreasureBox() override { ++treasures; }
    void roboAppeared(SectionSprite& cell) override;
    void roboDisappeared(SectionSprite& cell) override;
    bool isRoboImmortal(bool player, bool skillDamage) override;
    bool isSkillNeverFull(bool player) override { return skillNeverFull[player ? 1 : 0]; }
    int32_t getGroundConditionId() override { return groundConditionId; }
    // Without a hand the recording is the placements and the undrawn part of `deck`.
    std::shared_ptr<GhostBattleData> createGhostBattleData(GhostBattleLog& log) override;
    ModeView& modeView() override { return *modeView_; }

    bool ghostBattle = false;
    bool raidBattle = false;
    int32_t gameOverTime = -1;
    int32_t groundConditionId = -1;
    int32_t energy = 0;
    int32_t maxEnergy = 99;
    int32_t treasures = 0;
    FieldPoint energyIcon{60, 600};
    FieldPoint treasureBox{1076, 40};
    // Per side (enemy, player): -1 mortal, 0 immortal, 1 immortal except against skill damage.
    std::array<int32_t, 2> immortal{-1, -1};
    std::array<bool, 2> skillNeverFull{false, false};
    BattleDeck deck;

private:
    NullModeView nullModeView_;
    ModeView* modeView_;
    BattleField field_;
    std::shared_ptr<BattleArranger> arranger_;
};

} // namespace tav
