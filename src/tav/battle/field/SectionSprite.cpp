/*
 * Runs one cell of a battle grid: it takes in, releases and swaps its robo, and answers what fits
 * here and how well a skill or weapon reaches another cell. setup comes first, because neighbours,
 * clock and rates are reached through the session and grid it stores. Questions about the robo go
 * through getRobo, and being present is kept apart from being alive. A skill runs from useSkill
 * through the target rate, which sees both grids from the attacker's side, to the robo itself. A
 * concentrated target stays on the cell until update finds it expired.
 */
#include "tav/battle/field/SectionSprite.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/BattleRule.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/SkillTargetRate.h"
#include "tav/data/compati/WeaponDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace tav {

namespace {

// The two grids as the skill target rate asks about them, seen from the attacker's side.
class FieldTargetGrid : public SkillTargetGrid {
public:
    FieldTargetGrid(SectionGroup& own, SectionGroup& other) : own_(own), other_(other) { }

    bool hasRobo(Cell c) const override { return at(c).isRoboAvailable(); }
    bool hasLivingRobo(Cell c) const override { return at(c).isRoboAlive(); }
    bool hasAirRobo(Cell c) const override
    {
        const RoboSprite* robo = at(c).getRobo();
        return robo && robo->model->isAirRobo();
    }
    bool hasLargeRobo(Cell c) const override { return at(c).isLargeRobo(); }
    bool canPlace(Cell c, int32_t size) const override { return at(c).isRoboSizePlaceable(uint32_t(size)); }
    int32_t roboSize(Cell c) const override
    {
        const RoboSprite* robo = at(c).getRobo();
        return robo ? robo->model->def->size : RoboDef::SIZE_NORMAL;
    }
    // The rear step of a grid stops at a destroyed cell.
    bool livingBehind(Cell c) const override
    {
        SectionSprite& cell = at(c);
        return cell.group->getRearRobo(cell, true) != nullptr;
    }
    std::optional<Cell> cellBehind(Cell c) const override
    {
        SectionSprite& cell = at(c);
        const SectionSprite* rear = cell.group->getRear(cell);
        if (!rear)
            return std::nullopt;
        return Cell{c.own, int32_t(rear->ix), int32_t(rear->iy)};
    }

    static Cell of(const SectionSprite& cell, const SectionSprite& attacker)
    {
        return Cell{cell.group == attacker.group, int32_t(cell.ix), int32_t(cell.iy)};
    }

private:
    // There is no null test, so depth and lane must both lie within 0 to 2.
    SectionSprite& at(Cell c) const { return *(c.own ? own_ : other_).getSection(c.depth, c.lane); }

    SectionGroup& own_;
    SectionGroup& other_;
};

} // namespace

void SectionSprite::setup(BattleSession* mgr, SectionGroup* grid, uint32_t depth, uint32_t lane)
{
    manager = mgr;
    group = grid;
    ix = depth;
    iy = lane;
    const double enemyX = SectionGroup::ENEMY_COLUMN_X[depth];
    // Needs group set above, as playerSide reads it. The player's grid mirrors the enemy's so that
    // the front rows face each other: depth 0 lies at 348 for the enemy and at CANVAS_WIDTH - 348
    // - width for the player.
    x = playerSide() ? RoboSprite::CANVAS_WIDTH - enemyX - width : enemyX;
    y = offsetY + HEIGHT * (2 - lane) + SectionGroup::ROW_SLANT_Y[depth];
    if (manager) {
        setupGroundCondtionSprite(manager->getGroundConditionId());
        initGroundCondtion();
    }
}

bool SectionSprite::playerSide() const
{
    return group && group->playerSide;
}

void SectionSprite::press(double px, double py)
{
    if (mousePressedCallback)
        mousePressedCallback(*this, px, py);
}

void SectionSprite::update()
{
    updateGround();
    if (!concentratedTarget)
        return;
    const uint32_t now = group->field().clock.now;
    // The target lapses as soon as either its time is over or its cell holds no living robo. This
    // cell then forgets it and passes its own bit to both grids, for the concentration on this
    // side and the provocation on the other.
    if (BattleClock::isBefore(now, concentratedLimitTime) && concentratedTarget->isRoboAlive())
        return;
    concentratedTarget = nullptr;
    concentratedLimitTime = 0;
    group->removeConcentratedSections(getBit());
    manager->getEnemyGroup(*group).removeProvokeOpponentSections(getBit());
}

// A robo whose exists flag is off counts as absent, though the pointer may still hold it;
// releaseRobo therefore tests the pointer itself.
RoboSprite* SectionSprite::getRobo() const
{
    return robo && robo->exists ? robo.get() : nullptr;
}

// ---- occupancy ----

bool SectionSprite::enterRobo(std::shared_ptr<RoboModel> model, bool bySummon)
{
    if (getRobo()) {
        if (bySummon)
            return false;
        // The callers test placement first; an entry onto a taken cell is their fault.
        throw std::logic_error("");
    }
    robo = RoboSprite::create(std::move(model), *this, *manager);
    robo->summoned = bySummon;
    skillPossessor.reset();
    // The robo is stored and flagged as summoned before the session hears of it, so whoever reacts
    // finds the cell already filled. The ground trap is then taken off and put on again with the
    // newcomer in place, as replaceRobo also does after a swap.
    manager->roboAppeared(*this);
    manager->modeView().updateUI();
    removeGroundTrap();
    addGroundTrap();
    return true;
}

void SectionSprite::releaseRobo()
{
    if (!robo)
        return;
    // Moving the pointer out first makes the cell read as empty while dispose and roboDisappeared
    // run, and turns a repeated call into a no-op. The local pointer keeps the robo alive until
    // the method ends.
    const std::shared_ptr<RoboSprite> leaving = std::move(robo);
    leaving->dispose();
    poisonDamage = 0;
    burningDamage = 0;
    manager->roboDisappeared(*this);
}

void SectionSprite::replaceRobo(SectionSprite& dst)
{
    std::swap(robo, dst.robo);
    if (dst.robo) {
        dst.robo->setSection(dst);
        dst.removeGroundTrap();
        dst.addGroundTrap();
    }
    if (robo) {
        robo->setSection(*this);
        removeGroundTrap();
        addGroundTrap();
    }
    // Waits until both robos have been told their new cell.
    group->updateBingo();
}

int32_t SectionSprite::getRoboSeq() const
{
    const RoboSprite* r = getRobo();
    return r ? r->model->seqNo : -1;
}

bool SectionSprite::isLargeRobo() const
{
    const RoboSprite* r = getRobo();
    return r && r->model->isLargeRobo();
}

bool SectionSprite::equalsRoboId(int32_t id) const
{
    const RoboSprite* r = getRobo();
    return r && r->model->roboId == id;
}

// Returns 0 on success, or a negative code naming the check that stopped it. Choosing the user's
// own cell asks for the automatic target, and -3 means none was found; any other cell needs a rate
// above 0, or -4 results. Picking the target already set gives -6. The sacrifice check comes just
// before the robo is asked to start, so the earlier refusals never reach it.
int32_t SectionSprite::useSkill(SectionSprite& chosen)
{
    if (!isRoboAlive())
        return -1;
    RoboSprite& user = *getRobo();
    if (user.isSkillStateOrReserving())
        return -2;
    SectionSprite* skillTarget = &chosen;
    if (skillTarget == this) {
        skillTarget = getBestSkillTarget();
        if (!skillTarget)
            return -3;
    } else if (skillTarget->getSkillTargetRate(*this) <= 0) {
        return -4;
    }
    if (user.getSkillTarget() == skillTarget)
        return -6;
    if (!user.checkSacrifice())
        return -9;
    if (!user.useSkill(*skillTarget))
        return -10;
    return 0;
}

// The enemy grid is asked only when the own grid's search finds nothing. That first search may
// itself return an enemy cell, through its auto-target and slash rules.
SectionSprite* SectionSprite::getBestSkillTarget()
{
    if (SectionSprite* own = group->getBestSkillTarget(*this, true))
        return own;
    return manager->getEnemyGroup(*group).getBestSkillTarget(*this, false);
}

bool SectionSprite::forwardOvercome()
{
    RoboSprite* r = getRobo();
    if (!r || !(r->isStateAlive() || (r->state & RoboSprite::STATEMASK_WAIT_OVERCOME) != 0))
        return false;
    r->forwardOvercome();
    return true;
}

// ---- the robo here ----

bool SectionSprite::isRoboAvailable() const
{
    return getRobo() != nullptr;
}

bool SectionSprite::isRoboAlive() const
{
    const RoboSprite* r = getRobo();
    return r && r->isStateAlive();
}

bool SectionSprite::isRoboActable() const
{
    return isRoboAlive() && getRobo()->isStateActable();
}

bool SectionSprite::isRoboSkillTargetable() const
{
    return isRoboAlive() && getRobo()->isStateSkillTargetable();
}

bool SectionSprite::isRoboNotSkillTargetable() const
{
    return isRoboAlive() && !getRobo()->isStateSkillTargetable();
}

bool SectionSprite::isRoboSkillReady() const
{
    return isRoboAlive() && getRobo()->isSkillReady();
}

bool SectionSprite::isRoboStateCounter() const
{
    return isRoboAlive() && getRobo()->isStateCounter();
}

bool SectionSprite::isRoboWaitOvercome() const
{
    const RoboSprite* r = getRobo();
    return r && (r->state & RoboSprite::STATEMASK_WAIT_OVERCOME) != 0;
}

// True when no living robo here is in any of the masked states, so an empty cell passes too.
bool SectionSprite::checkRoboState(uint32_t mask) const
{
    return !(isRoboAlive() && (getRobo()->state & mask) != 0);
}

// ---- neighbours ----

SectionSprite* SectionSprite::getFront() const
{
    return ix == 0 ? nullptr : group->getSection(int32_t(ix) - 1, int32_t(iy));
}

SectionSprite* SectionSprite::getRear() const
{
    return ix >= 2 ? nullptr : group->getSection(int32_t(ix) + 1, int32_t(iy));
}

SectionSprite* SectionSprite::getMostFront() const
{
    return group->getSection(0, int32_t(iy));
}

// The result is never null. From depth 0 with depth 1 taken and depth 2 empty it is depth 2; with
// both taken it is the starting cell, even if that one is occupied.
SectionSprite* SectionSprite::lastEmptyAlongLane(SectionSprite* (SectionSprite::*step)() const) const
{
    // Occupied cells on the way do not end the walk.
    SectionSprite* found = const_cast<SectionSprite*>(this);
    for (SectionSprite* s = (this->*step)(); s; s = (s->*step)())
        if (!s->isRoboAvailable())
            found = s;
    return found;
}

SectionSprite* SectionSprite::getMostEmptyRear() const
{
    return lastEmptyAlongLane(&SectionSprite::getRear);
}

SectionSprite* SectionSprite::getMostEmptyFront() const
{
    return lastEmptyAlongLane(&SectionSprite::getFront);
}

// The middle lane at this cell's own depth, not the middle of the grid.
SectionSprite* SectionSprite::getCenter() const
{
    return group->getSection(int32_t(ix), 1);
}

SectionList SectionSprite::getAround() const
{
    return group->getAround(int32_t(ix), int32_t(iy));
}

// From (1, 1), cell (0, 1) is one step away and counts; (0, 0) sums to 2 and belongs to
// isSlantSection, and the cell itself sums to 0.
bool SectionSprite::isSideSection(const SectionSprite& s) const
{
    const int32_t dx = std::abs(int32_t(s.ix) - int32_t(ix));
    const int32_t dy = std::abs(int32_t(s.iy) - int32_t(iy));
    return s.group == group && dx + dy == 1;
}

bool SectionSprite::isSlantSection(const SectionSprite& s) const
{
    const int32_t dx = std::abs(int32_t(s.ix) - int32_t(ix));
    const int32_t dy = std::abs(int32_t(s.iy) - int32_t(iy));
    return s.group == group && dx == 1 && dy == 1;
}

// ---- placement ----

bool SectionSprite::isRoboSizePlaceable(uint32_t size) const
{
    if (isRoboAvailable() || destroyed)
        return false;
    const SectionSprite* front = getFront();
    const SectionSprite* rear = getRear();
    // A normal robo minds only large neighbours in its lane, a large one minds any. With a normal
    // robo at depth 0, depth 1 takes another normal one but no large one. Cells in other lanes
    // play no part.
    if (size == uint32_t(RoboDef::SIZE_NORMAL))
        return !(front && front->isLargeRobo()) && !(rear && rear->isLargeRobo());
    if (size == uint32_t(RoboDef::SIZE_LARGE))
        return !(front && front->isRoboAvailable()) && !(rear && rear->isRoboAvailable());
    return false;
}

// The mover is not counted as its own obstacle, so a large robo at depth 0 can step to depth 1
// although the cell in front still holds it. With replace, an occupied cell passes the first test,
// but its neighbours are still checked.
bool SectionSprite::isRoboPlaceable(const RoboSprite& mover, bool replace) const
{
    if (destroyed || (!replace && isRoboAvailable()))
        return false;
    const SectionSprite* front = getFront();
    const SectionSprite* rear = getRear();
    auto occupiedByOther = [&](const SectionSprite* s) { return s && s->isRoboAvailable() && s->getRobo() != &mover; };
    const int32_t size = mover.model->def->size;
    if (size == RoboDef::SIZE_NORMAL)
        return !(front && front->isLargeRobo() && front->getRobo() != &mover)
               && !(rear && rear->isLargeRobo() && rear->getRobo() != &mover);
    if (size == RoboDef::SIZE_LARGE)
        return !occupiedByOther(front) && !occupiedByOther(rear);
    return false;
}

// ---- skill possession and concentration ----

void SectionSprite::beginSkillPossessed(RoboSprite& possessor)
{
    skillPossessor = std::static_pointer_cast<RoboSprite>(possessor.shared_from_this());
}

void SectionSprite::endSkillPossessed(const RoboSprite& possessor)
{
    // Just the possessor on record can end the possession, so a late call from an earlier one
    // leaves its successor in place.
    if (skillPossessor.lock().get() == &possessor)
        skillPossessor.reset();
}

bool SectionSprite::isSkillPossessed()
{
    const std::shared_ptr<RoboSprite> possessor = skillPossessor.lock();
    // A robo does not possess the cell it stands on. Asking also tidies up: a possessor no longer
    // in STATE_SKILL is dropped here, so the possession ends even without endSkillPossessed.
    if (!possessor || possessor.get() == getRobo())
        return false;
    if (possessor->state != RoboSprite::STATE_SKILL) {
        skillPossessor.reset();
        return false;
    }
    return true;
}

bool SectionSprite::isSkillPossessedOrKeepTargeter(const RoboSprite& targeter)
{
    if (getRobo() == &targeter)
        return false;
    if (isSkillPossessed())
        return true;
    return isRoboAlive() && !getRobo()->isStateSkillTargetable();
}

void SectionSprite::setConcentrateTarget(SectionSprite* target, int32_t time)
{
    concentratedLimitTime = group->field().clock.now + uint32_t(time);
    concentratedTarget = target;
}

// ---- rates ----

int32_t SectionSprite::getSkillTargetRate(SectionSprite& attacker)
{
    const RoboSprite* user = attacker.getRobo();
    if (!user || !user->model->skilldef)
        return SkillTargetRate::NOT_A_TARGET;
    SectionGroup& own = *attacker.group;
    const FieldTargetGrid grid(own, manager->getEnemyGroup(own));
    // This cell is the target and the attacker's cell the origin. Both are expressed from the
    // attacker's side, so a cell is marked own just when it shares the attacker's grid.
    return SkillTargetRate::rate(*user->model->skilldef, grid, FieldTargetGrid::of(attacker, attacker),
                                 FieldTargetGrid::of(*this, attacker), attacker.isRoboStateCounter());
}

double SectionSprite::calcReloadRate(const SectionSprite* opp, int32_t type, bool ignoreAbility) const
{
    const RoboSprite* shooter = getRobo();
    if (type < 0)
        type = shooter ? shooter->model->weapondef->rangeType : -1;
    double rate = 100;
    // Depths count away from the facing front rows, so their sum is the distance between cells of
    // opposite grids: front to front 0, rear to rear 4. Without an opponent the rate stays 100.
    if (opp)
        rate = BattleRule::getRangeDamageRate(type, ix + opp->ix, uint32_t(std::abs(int32_t(iy) - int32_t(opp->iy))));
    rate = std::clamp(rate, 10.0, 100.0);
    if (isRoboAlive() && !ignoreAbility) {
        const int32_t s = std::clamp(shooter->model->totalStatusModifier(SkillDef::ABILITY_ATTACK_SPEED), -90, 90);
        // The floor of 10 is applied again after the modifier: 40 at -90 gives 4 and is raised to
        // 10. There is no upper cap here, so 80 at +50 gives 120.
        rate = std::max(rate * (1 + s / 100.0), 10.0);
    }
    return rate;
}

// ---- bingo counts ----

void SectionSprite::updateBingoLine(int32_t n)
{
    // A count of -1 is closed: hideAll sets it at game over, and later bingo updates can no longer
    // bring a number back.
    if (bingoNumLine != -1)
        bingoNumLine = n;
}

void SectionSprite::updateBingoColumn(int32_t n)
{
    if (bingoNumColumn != -1)
        bingoNumColumn = n;
}

void SectionSprite::hideAll(bool gameover)
{
    if (!gameover)
        return;
    bingoNumLine = -1;
    bingoNumColumn = -1;
    if (RoboSprite* r = getRobo())
        r->hideAtGameOver();
}

} // namespace tav
