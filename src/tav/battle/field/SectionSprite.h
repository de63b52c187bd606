// One cell of a side's 3×3 grid: the robo standing on it, whether a robo of a size may be placed
// there, the tests on its robo, its neighbours, the skill user that claimed it, the target it is
// made to shoot at, how well an attacker's skill reaches it and a weapon fires from it, and its
// ground: breakable terrain with the traps and zones of a ground condition.
#pragma once

#include "tav/battle/field/SectionList.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class BattleSession;
class RoboModel;
class RoboSprite;
class SectionGroup;
enum class CellCue;
struct AbilityDef;
struct GroundConditionDef;

class SectionSprite {
public:
    // The size of the cell's picture, which the geometry of the field rests on: depth rows stand
    // 148 px apart and lanes 128 px.
    static constexpr double WIDTH = 148;
    static constexpr double HEIGHT = 128;
    // The top of the upper lane, before the slant of the rows.
    static constexpr double offsetY = 97;

    using PressCallback = std::function<void(SectionSprite& cell, double x, double y)>;

    SectionSprite() = default;
    SectionSprite(const SectionSprite&) = delete;
    SectionSprite& operator=(const SectionSprite&) = delete;

    void init() { }
    // Places the cell; ix is the depth (0 front), iy the lane.
    void setup(BattleSession* manager, SectionGroup* group, uint32_t ix, uint32_t iy);
    // Per frame: the end of a concentration, the timer of a skill-armed ground condition and the
    // traps and zones given again to the robo.
    void update();
    // A press on the cell goes to the battle screen's handler.
    void press(double px, double py);

    // ---- occupancy ----

    // False only for a summon onto an occupied cell; any other entry onto one throws.
    bool enterRobo(std::shared_ptr<RoboModel> model, bool bySummon = false);
    void releaseRobo();
    void replaceRobo(SectionSprite& dst);
    int32_t getIndex() const { return int32_t(3 * ix + iy); }
    uint32_t getBit() const { return 1u << getIndex(); }
    int32_t getRoboSeq() const;
    bool isLargeRobo() const;
    bool equalsRoboId(int32_t id) const;
    // 0 when the skill was started or reserved, else a negative reason.
    int32_t useSkill(SectionSprite& target);
    // The automatic skill target: on the own grid first, then the opposite one.
    SectionSprite* getBestSkillTarget();
    bool forwardOvercome();
    bool playerSide() const;
    // The robo standing here: set and still existing.
    RoboSprite* getRobo() const;

    // ---- the robo here ----

    bool isRoboAvailable() const;
    bool isRoboAlive() const;
    bool isRoboActable() const;
    bool isRoboSkillTargetable() const;
    bool isRoboNotSkillTargetable() const;
    bool isRoboSkillReady() const;
    bool isRoboStateCounter() const;
    bool isRoboWaitOvercome() const;
    // True unless a living robo here shares a bit of its state with the mask.
    bool checkRoboState(uint32_t mask) const;

    // ---- neighbours, none skipping destroyed cells ----

    SectionSprite* getFront() const;
    SectionSprite* getRear() const;
    SectionSprite* getMostFront() const;
    SectionSprite* getMostEmptyRear() const;
    SectionSprite* getMostEmptyFront() const;
    SectionSprite* getCenter() const;
    SectionList getAround() const;
    bool isSideSection(const SectionSprite& s) const;
    bool isSlantSection(const SectionSprite& s) const;

    // ---- placement ----

    // May a robo of this size (0 small, 1 large) be entered here as the grid stands.
    bool isRoboSizePlaceable(uint32_t size) const;
    // The same for a robo that may already stand on the grid (swaps, knockbacks).
    bool isRoboPlaceable(const RoboSprite& robo, bool replace = false) const;

    // ---- skill possession and concentration ----

    void beginSkillPossessed(RoboSprite& possessor);
    void endSkillPossessed(const RoboSprite& possessor);
    bool isSkillPossessed();
    bool isSkillPossessedOrKeepTargeter(const RoboSprite& targeter);
    void setConcentrateTarget(SectionSprite* target, int32_t time);
    SectionSprite* getConcentratedTarget() const { return concentratedTarget; }

    // ---- rates ----

    // -1 not a target of the attacker's skill, 0 a target without a living robo, else a percent.
    int32_t getSkillTargetRate(SectionSprite& attacker);
    // The range rate of this cell's weapon against `opp`, 10 to 190; `type` below 0 takes the
    // range type of the robo here.
    double calcReloadRate(const SectionSprite* opp, int32_t type = -1, bool ignoreAbility = false) const;

    // ---- bingo counts and notices the rules read ----

    void updateBingoLine(int32_t n);
    void updateBingoColumn(int32_t n);
    void showEnemyNotice() { enemyNoticeShown = true; }
    void hideEnemyNotice() { enemyNoticeShown = false; }
    // Hides the markers; at game over also the robo's overlays, and freezes the bingo counts.
    void hideAll(bool gameover);

    // ---- ground ----

    void setupGroundCondtionSprite(int32_t groundConditionID, bool byRoboSkill = false);
    void initGroundCondtion();
    // The traps and zones the ground gives the robo here, once it has settled.
    void addGroundTrap();
    void addGroundTrapBySkill();
    void removeGroundTrap();
    void removeAllGroundTrap();
    void removeGroundCondition(int32_t type = -1, bool gameSetNow = false);
    // The damage a robo here takes wears the ground down; `damage` is negative.
    void groundDamage(int32_t damage);
    void checkGroudDamage();
    void checkGroundCondition();
    void checkGroundDestory();
    void setDestroyed(bool destroy);
    // The terrain skills' steps on a cell, which change nothing on it.
    void poisonTerrain(int32_t, int32_t) { }
    void regenTerrain(int32_t, int32_t) { }

    uint32_t ix = 0;
    uint32_t iy = 0;
    SectionGroup* group = nullptr;
    BattleSession* manager = nullptr;
    std::shared_ptr<RoboSprite> robo;
    bool destroyed = false;
    std::weak_ptr<RoboSprite> skillPossessor;
    SectionSprite* concentratedTarget = nullptr;
    uint32_t concentratedLimitTime = 0;
    int32_t bingoNumLine = 0;
    int32_t bingoNumColumn = 0;
    bool enemyNoticeShown = false;
    double x = 0;
    double y = 0;
    double width = WIDTH;
    double height = HEIGHT;
    PressCallback mousePressedCallback;

    std::shared_ptr<const GroundConditionDef> groundCondition;
    int32_t groundMaxHP = -1;
    int32_t groundHP = -1;
    double groundDamageRate = 1;
    int32_t poisonindex = -1;
    int32_t burningindex = -1;
    int32_t healingindex = -1;
    int32_t attackUpindex = -1;
    int32_t defenseUpindex = -1;
    std::shared_ptr<const AbilityDef> poisonAbility;
    std::shared_ptr<const AbilityDef> burningAbilitiy;
    std::shared_ptr<const AbilityDef> healingAbilitiy;
    std::shared_ptr<const AbilityDef> attackUpAbilitiy;
    std::shared_ptr<const AbilityDef> defenseUpAbilitiy;
    int32_t poisonDamage = 0;
    int32_t burningDamage = 0;
    int32_t healingVal = 0;
    int32_t attackUpVal = 0;
    int32_t defenseUpVal = 0;
    bool hasGroundEffect = false;
    bool canDestroy = false;
    bool gameSet = false;
    bool groundConditionSetupBySkill = false;
    int32_t defGroundConditionTimer = -1;
    // Game time at which a skill-armed condition ends; -1 none.
    int64_t groundConditionTimer = -1;
    // Which ground pictures show: the rules give a trap only while its picture shows.
    bool poisonShown = false;
    bool burningShown = false;
    bool alertFrameShown = false;
    bool destroyedShown = false;
    uint32_t alertFrameColor = 0;
    double alertFrameAlpha = 1;

private:
    SectionSprite* lastEmptyAlongLane(SectionSprite* (SectionSprite::*step)() const) const;
    // The robo here is alive in a state in which ground effects take hold (not mid-volley, not in
    // the long rear knockback).
    bool isRoboSettled() const;
    void updateGround();
    // Tries the ground trap (or the trap a skill laid) again 30 ms later, one try pending at a
    // time, until the robo here has settled or left.
    void retryWhenSettled(bool bySkill);
    void applyGround(const std::shared_ptr<const AbilityDef>& ability);
    void reapplyGround(const std::shared_ptr<const AbilityDef>& ability);
    void tintAlertFrame(const AbilityDef& ability);
    void setAlertFrameAlpha(double alpha);
    void showGroundPicture(bool& shown, bool show, CellCue shownCue, CellCue hiddenCue);

    bool trapRetryPending_ = false;
    bool skillTrapRetryPending_ = false;
    bool alertFrameTinted_ = false;
};

} // namespace tav
