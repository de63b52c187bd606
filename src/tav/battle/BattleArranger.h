// The mode object of a battle as the field uses it: skill orders, targets, removal, swaps, the
// lookups by sequence number and damage over time, hurry-up, and the hand cards a skill
// sacrifices. This base gives what every mode shares on the field; the campaign, match and raid
// modes derive from it and add waves, hands, items and results.
#pragma once

#include <cstdint>
#include <memory>

namespace tav {

class BattleGameManager;
class RoboSprite;
class SectionGroup;
class SectionSprite;
// The hand cards locked for one robo's skill; defined by the modes that hold a hand.
struct SacrificeCardSet;

class BattleArranger {
public:
    virtual ~BattleArranger() = default;

    virtual void setup(BattleGameManager* manager) { manager_ = manager; }
    // Waves spawned so far in a stage battle; 0 in every other mode.
    virtual int32_t getWave() { return 0; }
    virtual bool isGhostBattle();
    virtual bool isRaidBattle();
    // Once a frame, after the robos.
    virtual void update() { }
    virtual bool isHurryUpMode() { return hurryUpMode; }
    // Told when a robo starts to crash.
    virtual void crashRobo(RoboSprite& robo) { }
    virtual void removeRobo(SectionSprite& section);
    // The robo of `selected` aims its volleys at `target`, forced (the player's choice).
    virtual void selectTarget(SectionSprite& selected, SectionSprite& target);
    virtual void startShoot(SectionSprite& selected, SectionSprite& target);
    // True when the order is accepted: started after a delay, or reserved for a player robo.
    virtual bool useRoboSkill(RoboSprite& robo, SectionSprite& target);
    virtual void processReplace(SectionSprite& from, SectionSprite& to);
    // A summon skill of the robo brings a new robo into the cell (the robo's skill target when
    // null) with that sequence number (a fresh one when below 0); false when the cell is taken.
    virtual bool summonForSkillTarget(RoboSprite& robo, SectionSprite* cell, int32_t seq);
    // A disturbing skill cancels the player's cell selection, which the battle screen's modes hold.
    virtual void processDisturbSkill(RoboSprite& robo, SectionSprite* cell) { }
    // The opposing side loses hand cards (or recorded robos) to a skill; the modes with a hand
    // override it.
    virtual void destroyCards(int32_t type, int32_t num, bool playerSide) { }
    virtual SectionGroup& getEnemyGroup(const SectionGroup& group);
    virtual bool isTimeStopped(int32_t seq);
    virtual void escape(int32_t seq);
    // Over-time damage and healing by sequence number: a fraction is per ten thousand of the
    // robo's maximum HP; a negative amount heals.
    virtual void damageRoboForSeq(int32_t seq, int32_t dmg, bool fraction = false, int32_t type = 0);
    // -1 except for a raid rescuer.
    virtual int32_t getArrangerShotageImmortalHp() { return -1; }
    // Cards a skill of the robo may sacrifice: the enemy side never runs short; the player's side
    // has only the hand this base does not hold.
    virtual int32_t getUnlockedCardNum(RoboSprite& robo);
    virtual void sacrificeCards(RoboSprite& robo) { }
    virtual void lockSacrificeCard(RoboSprite& robo) { }
    virtual void releaseSacrificeCards(RoboSprite& robo) { }

    static constexpr int32_t SKILL_START_DELAY_PLAYER = 100;
    static constexpr int32_t SKILL_START_DELAY_ENEMY = 500;

protected:
    // The living robo with that sequence number, the enemy grid searched first; null when none.
    RoboSprite* findRoboForSeq(int32_t seq, bool aliveOnly);

    BattleGameManager* manager_ = nullptr;
    bool hurryUpMode = false;
};

} // namespace tav
