// The battle as its rules see it: the grids, the mode object, the counters the field feeds (energy
// and treasures), the end of the battle, the per-side switches the damage rules read, and the
// recorded deck a match leaves behind. The field, its cells and robos, the skill moves and the mode
// objects receive it when they are set up, and none of them knows what stands behind it: the
// battle screen (whose BattleGameManager adds what its HUD uses) or HeadlessBattle, the battle
// nobody watches.
//
// What the rules show beside the field goes to the session's ModeView. The player's hand of
// cards, which only the screen holds, is a BattleHand; a battle without a screen has none.
#pragma once

#include "tav/battle/field/FieldEntity.h"

#include <cstdint>
#include <memory>

namespace tav {

class BattleArranger;
class BattleHand;
class GhostBattleLog;
class ModeView;
class SectionGroup;
class SectionSprite;
struct GhostBattleData;
struct SacrificeCardSet;

class BattleSession {
public:
    virtual ~BattleSession() = default;

    // True in a match against a recorded deck.
    virtual bool isGhostBattle() = 0;
    virtual bool isRaidBattle() = 0;
    // The player's grid for true, the enemy's for false.
    virtual SectionGroup& getSectionGroup(bool player) = 0;
    // The grid opposite to `group`.
    virtual SectionGroup& getEnemyGroup(const SectionGroup& group) = 0;
    // The mode object of this battle.
    virtual BattleArranger& getArranger() = 0;
    // One stable depth re-sort of the field at the end of the current frame, however often asked.
    virtual void requestSort() = 0;
    // The game time at which the battle ended by victory, defeat or time-up; -1 while it runs and
    // after a give-up.
    virtual int32_t getGameOverTime() = 0;
    // Changes the energy by val, never above the maximum.
    virtual void addEnergy(int32_t val, bool noPopup = false) = 0;
    // Where energy and reward drops fly to, as canvas points: their flights time the payments.
    virtual FieldPoint getEnergyIcon() = 0;
    virtual FieldPoint getTreasureBox() = 0;
    // A reward drop arrived.
    virtual void increaseTreasureBox() = 0;
    // A robo entered or left the cell: its grid counts it, and a grid left empty decides the battle.
    virtual void roboAppeared(SectionSprite& cell) = 0;
    virtual void roboDisappeared(SectionSprite& cell) = 0;
    // Per side: damage may not bring a robo below its floor.
    virtual bool isRoboImmortal(bool player, bool skillDamage) = 0;
    // Per side: skill gauges stop one point short of full.
    virtual bool isSkillNeverFull(bool player) = 0;
    // The campaign stage's ground condition, which the cells set up; -1 outside campaign stages.
    virtual int32_t getGroundConditionId() = 0;
    // The player's side of a match as its recording: the log's placements and what is left of the
    // deck.
    virtual std::shared_ptr<GhostBattleData> createGhostBattleData(GhostBattleLog& log) = 0;
    // What the rules and the mode show beside the field.
    virtual ModeView& modeView() = 0;
    // The player's hand, which the battle screen holds; none in a battle without a screen, whose
    // player side has no cards for a skill to take.
    virtual BattleHand* hand() { return nullptr; }
};

// The player's hand of cards as a skill reaches it: the cards a player robo's skill sacrifices and
// those an enemy skill destroys. Cards are chosen among the available ones (alive and not
// locked) in hand order; only kind 0 takes cards.
class BattleHand {
public:
    virtual ~BattleHand() = default;

    // The cards alive and not locked.
    virtual int32_t unlockedCardNum() = 0;
    // Locks the first `num` available cards and marks them with the sacrifice fire; the set is
    // kept on the robo whose skill will burn them.
    virtual std::shared_ptr<SacrificeCardSet> lockSacrifice(int32_t type, int32_t num) = 0;
    // The skill starts: every card of the set still there and still locked burns and leaves the
    // hand.
    virtual void burnSacrifice(const SacrificeCardSet& set) = 0;
    // The skill is off: the cards of the set still locked return to the hand.
    virtual void releaseSacrifice(const SacrificeCardSet& set) = 0;
    // Marks the cards a skill of that kind would burn and unmarks the others (none for num 0).
    virtual void showSacrifice(int32_t type, int32_t num) = 0;
    // An enemy skill hit burns the first `num` available cards.
    virtual void destroyCards(int32_t type, int32_t num) = 0;
};

} // namespace tav
