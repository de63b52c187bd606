// How the battle field sees the battle screen: its grids, the energy and treasure counters, the
// side flags of the tutorial and the events that decide the battle. The battle screen implements
// it; HeadlessBattle implements it for battles without a screen. The operations keep the
// interface's declaration order.
#pragma once

#include "tav/battle/field/FieldEntity.h"

#include <cstdint>

namespace tav {

class BattleArranger;
class SectionGroup;
class SectionSprite;

class BattleGameManager {
public:
    virtual ~BattleGameManager() = default;

    virtual int32_t getWave() = 0;
    // Always false: the skill chain grows and enemies choose their own targets in every battle.
    virtual bool isMatchBattle() { return false; }
    virtual bool isGhostBattle() = 0;
    virtual bool isRaidBattle() = 0;
    // Refreshes the placement marks of the selected card and the selected cell's display.
    virtual void updateUI() = 0;
    // One depth re-sort of the sortable layer at the end of the current update.
    virtual void requestSort() = 0;
    virtual void showSkillChain(int32_t num) = 0;
    virtual SectionGroup& getSectionGroup(bool player) = 0;
    virtual void addEnergy(int32_t val, bool noPopup = false) = 0;
    // Where energy and reward drops fly to: the global centres of the energy panel's icon and of
    // the treasure box.
    virtual FieldPoint getEnergyIcon() = 0;
    virtual FieldPoint getTreasureBox() = 0;
    virtual void increaseTreasureBox() = 0;
    virtual BattleArranger& getArranger() = 0;
    virtual SectionGroup& getEnemyGroup(const SectionGroup& group) = 0;
    virtual void roboAppeared(SectionSprite& cell) = 0;
    virtual void roboDisappeared(SectionSprite& cell) = 0;
    // Per side: damage may not bring a robo below its floor (the tutorial's switch).
    virtual bool isRoboImmortal(bool player, bool skillDamage) = 0;
    // Per side: skill gauges stop one point short of full (the tutorial's switch).
    virtual bool isSkillNeverFull(bool player) = 0;
    // The campaign stage's ground condition, which the cells set up; -1 outside campaign stages.
    virtual int32_t getGroundConditionId() { return -1; }
};

} // namespace tav
