// One side's 3×3 grid of cells: cell (ix, iy) is member 3 × ix + iy, ix the depth (0 the front
// row, facing the other grid) and iy the lane (2 the top lane on screen). It answers the geometric
// questions of robos, skills and modes, counts its robos and bingo lines, keeps the side's skill
// chain and time stop, and enters new robos at the nearest free cell.
#pragma once

#include "tav/battle/field/SectionList.h"
#include "tav/battle/field/SectionSprite.h"

#include <array>
#include <cstdint>
#include <memory>

namespace tav {

class BattleField;
class BattleSession;
class RoboModel;
class RoboSprite;

class SectionGroup {
public:
    // The window within which a skill start of the same side extends the chain.
    static constexpr int32_t CHAIN_TIME = 3600;
    // The top-left x of the enemy grid's cells by depth, and the slant of the rows.
    static constexpr std::array<double, 3> ENEMY_COLUMN_X = {348, 200, 52};
    static constexpr std::array<double, 3> ROW_SLANT_Y = {26, 0, -26};

    explicit SectionGroup(BattleField& field);
    SectionGroup(const SectionGroup&) = delete;
    SectionGroup& operator=(const SectionGroup&) = delete;

    void init(BattleSession* manager, bool playerSide, SectionSprite::PressCallback press);
    bool isLoaded() const { return true; }
    void setup();
    // Per frame: every cell in member order.
    void update();
    BattleField& field() const { return field_; }

    // ---- cells and neighbours ----

    SectionSprite* getSection(int32_t ix, int32_t iy);
    SectionSprite& member(size_t index) { return cells_[index]; }
    const SectionSprite& member(size_t index) const { return cells_[index]; }
    SectionSprite* getCenter() { return getSection(1, 1); }
    size_t getSize() const { return cells_.size(); }
    SectionSprite* getFront(const SectionSprite& s);
    SectionSprite* getRear(const SectionSprite& s);
    SectionSprite* getFar(const SectionSprite& s);
    SectionSprite* getNear(const SectionSprite& s);
    // Left and right as the side sees itself: the player's right is the lane below.
    SectionSprite* getRight(const SectionSprite& s);
    SectionSprite* getLeft(const SectionSprite& s);
    static SectionSprite* checkSectionDestroy(SectionSprite* cell);
    SectionSprite* getRearLeft(const SectionSprite& s);
    SectionSprite* getRearRight(const SectionSprite& s);
    // The living robo in the next cell that way; with `twice`, one cell further when the next
    // cell exists but holds no living robo.
    RoboSprite* getFrontRobo(const SectionSprite& s, bool twice = false);
    RoboSprite* getRearRobo(const SectionSprite& s, bool twice = false);
    RoboSprite* getFarRobo(const SectionSprite& s, bool twice = false);
    RoboSprite* getNearRobo(const SectionSprite& s, bool twice = false);
    RoboSprite* getAroundTargetableRobo(const SectionSprite& s);
    SectionSprite* getPlaceableMostRight(const RoboSprite& robo, SectionSprite& s);
    SectionSprite* getPlaceableMostLeft(const RoboSprite& robo, SectionSprite& s);
    SectionSprite* getMostFrontRight(SectionSprite& s);
    SectionSprite* getMostFrontLeft(SectionSprite& s);

    // ---- sets of cells ----

    SectionList getColumn(int32_t iy);
    SectionList getLine(int32_t ix);
    SectionList getAll();
    SectionList getAround(int32_t ix, int32_t iy);
    SectionList getAroundSkillTargetable(int32_t ix, int32_t iy);
    // The cells of a 9-bit stencil centred on `target`, or on the middle cell without one.
    SectionList getPositionsSprite(int32_t stencil, const SectionSprite* target = nullptr);

    // ---- robos and counts ----

    RoboSprite* getMostFrontRobo();
    SectionSprite* getMostFrontSkillTargetableInColumn(int32_t iy);
    bool existsRoboId(int32_t id) const;
    uint32_t countAvailableRobos();
    uint32_t countAliveRobo();
    uint32_t calculateTotalHp();
    uint32_t countPlaceableSection(uint32_t size) const;
    int32_t getRoboNum() const { return roboNum; }

    // ---- events, targets and entering ----

    void roboAppeared(SectionSprite& cell);
    void roboDisappeared(SectionSprite& cell);
    void updateBingo();
    void concentrateTarget(SectionSprite& target, int32_t time, bool forceShootReady);
    void removeConcentratedSections(uint32_t mask);
    void removeProvokeOpponentSections(uint32_t mask);
    // Enters a new robo at the first cell from (ix, iy) on, in member order and wrapping, where
    // its size fits; false when none does.
    bool enterRobo(std::shared_ptr<RoboModel> model, int32_t ix, int32_t iy);
    // Member indices of the free, undestroyed cells without an enemy notice where the size fits.
    SectionList getEnterableSection(uint32_t size);
    SectionSprite* showEnemyNotice(int32_t ix, int32_t iy, uint32_t size = 0);
    void hideEnemyNotice();
    void hideAll(bool gameover);
    void stopTime(uint32_t endTime);
    int32_t checkChain();
    uint32_t getChainLimitTime() const { return lastChainTime + CHAIN_TIME; }
    int32_t checkChainMatch(int32_t n);
    void setChain(int32_t n) { chainNum = n; }
    SectionSprite* getEmptySectionForDestroyRegion(SectionSprite&) { return nullptr; }
    // The best cell of this grid for the attacker's skill; `friendly` when this is its own grid.
    SectionSprite* getBestSkillTarget(SectionSprite& attacker, bool friendly);
    // Every cell shows its rate for the attacker's skill, the best target marked; the highest
    // rate, -1 when no cell allows the skill.
    int32_t showSkillTarget(SectionSprite& attacker);

    // ---- ground conditions ----

    // A skill's condition on every cell, hidden until a hit arms it.
    void setGroundConditon(int32_t groundConditionId);
    // A retry: every cell's ground as at the start of the battle.
    void initGroundCondtion();
    void removeAllGroundCondition(bool gameSet = true);
    bool checkGroundAllBreak() const;

    BattleSession* manager = nullptr;
    bool playerSide = false;
    int32_t roboNum = 0;
    int32_t chainNum = -1;
    uint32_t lastChainTime = 0;
    // Game time until which the side is frozen; 0 before any stop.
    uint32_t timeStoppedTime = 0;

private:
    // One step from a cell in one direction; none off the grid.
    using Step = SectionSprite* (SectionGroup::*)(const SectionSprite&);

    // The first cell from member k on, wrapping, where a robo of the size may enter.
    SectionSprite* findEnterable(int32_t k, uint32_t size);
    RoboSprite* aliveRoboOf(SectionSprite* cell);
    RoboSprite* neighbourRobo(const SectionSprite& s, bool twice, Step step);
    SectionSprite* farthestPlaceable(const RoboSprite& robo, SectionSprite& s, Step step);
    SectionSprite* mostFrontDiagonal(SectionSprite& s, Step side);
    // The target an auto-target rule finds on the opposite grid, or none.
    SectionSprite* autoSkillTarget(SectionSprite& attacker, int32_t rule);

    BattleField& field_;
    std::array<SectionSprite, 9> cells_;
};

} // namespace tav
