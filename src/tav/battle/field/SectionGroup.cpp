/*
 * Keeps the nine cells of one side of the battlefield and answers where a robo can stand, move or
 * be struck. The cells lie in one array in the order 3 * ix + iy, with ix 0 as the front line, and
 * the searches build on that order. Single steps to a neighbour return null at the edge, and
 * longer searches take such a step as a parameter. Robos enter through a search for a free cell,
 * and their coming and going updates the robo count and the bingo. init() must run before setup(),
 * which hands its manager on to the cells.
 */
#include "tav/battle/field/SectionGroup.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/data/compati/RoboDef.h"

#include <algorithm>
#include <cstdlib>

namespace tav {

SectionGroup::SectionGroup(BattleField& field)
    : field_(field)
{
}

void SectionGroup::init(BattleSession* mgr, bool player, SectionSprite::PressCallback press)
{
    manager = mgr;
    playerSide = player;
    // Each cell gets its own copy of the callback, so press is not moved.
    for (SectionSprite& cell : cells_)
        cell.mousePressedCallback = press;
}

void SectionGroup::setup()
{
    for (int32_t ix = 0; ix < 3; ++ix)
        for (int32_t iy = 0; iy < 3; ++iy) {
            SectionSprite& cell = cells_[size_t(3 * ix + iy)];
            cell.init();
            cell.setup(manager, this, uint32_t(ix), uint32_t(iy));
        }
}

void SectionGroup::update()
{
    for (SectionSprite& cell : cells_)
        cell.update();
}

// ---- cells and neighbours ----

SectionSprite* SectionGroup::getSection(int32_t ix, int32_t iy)
{
    // This null is what ends the walks over neighbours below, so callers may step over the edge
    // without checking first.
    if (ix < 0 || ix > 2 || iy < 0 || iy > 2)
        return nullptr;
    return &cells_[size_t(3 * ix + iy)];
}

// Gives back a destroyed cell too, as do getFar() and getNear(); getRear(), getRight() and
// getLeft() treat one as missing.
SectionSprite* SectionGroup::getFront(const SectionSprite& s)
{
    return getSection(int32_t(s.ix) - 1, int32_t(s.iy));
}

SectionSprite* SectionGroup::getRear(const SectionSprite& s)
{
    return checkSectionDestroy(getSection(int32_t(s.ix) + 1, int32_t(s.iy)));
}

SectionSprite* SectionGroup::getFar(const SectionSprite& s)
{
    return getSection(int32_t(s.ix), int32_t(s.iy) + 1);
}

SectionSprite* SectionGroup::getNear(const SectionSprite& s)
{
    return getSection(int32_t(s.ix), int32_t(s.iy) - 1);
}

SectionSprite* SectionGroup::getRight(const SectionSprite& s)
{
    // The two sides face each other, so right means a lower iy for the player and a higher one for
    // the enemy. From iy 1 it is iy 0 on the player's side and iy 2 on the other.
    return checkSectionDestroy(getSection(int32_t(s.ix), int32_t(s.iy) + (playerSide ? -1 : 1)));
}

SectionSprite* SectionGroup::getLeft(const SectionSprite& s)
{
    return checkSectionDestroy(getSection(int32_t(s.ix), int32_t(s.iy) + (playerSide ? 1 : -1)));
}

SectionSprite* SectionGroup::checkSectionDestroy(SectionSprite* cell)
{
    return cell && !cell->destroyed ? cell : nullptr;
}

SectionSprite* SectionGroup::getRearLeft(const SectionSprite& s)
{
    // The way leads through the left cell, so a destroyed cell there gives null even if the
    // diagonal one is whole.
    SectionSprite* left = getLeft(s);
    return left ? getRear(*left) : nullptr;
}

SectionSprite* SectionGroup::getRearRight(const SectionSprite& s)
{
    SectionSprite* right = getRight(s);
    return right ? getRear(*right) : nullptr;
}

RoboSprite* SectionGroup::aliveRoboOf(SectionSprite* cell)
{
    return cell && cell->isRoboAlive() ? cell->getRobo() : nullptr;
}

// Looks one step away for a living robo and, with twice, one step further if the first cell has
// none. From ix 0 towards the rear, with ix 1 empty and a robo at ix 2, that robo is found only
// with twice. A step that gives null ends the search at once.
RoboSprite* SectionGroup::neighbourRobo(const SectionSprite& s, bool twice, Step step)
{
    SectionSprite* next = (this->*step)(s);
    if (!next)
        return nullptr;
    if (RoboSprite* robo = aliveRoboOf(next))
        return robo;
    return twice ? aliveRoboOf((this->*step)(*next)) : nullptr;
}

RoboSprite* SectionGroup::getFrontRobo(const SectionSprite& s, bool twice)
{
    return neighbourRobo(s, twice, &SectionGroup::getFront);
}

RoboSprite* SectionGroup::getRearRobo(const SectionSprite& s, bool twice)
{
    return neighbourRobo(s, twice, &SectionGroup::getRear);
}

RoboSprite* SectionGroup::getFarRobo(const SectionSprite& s, bool twice)
{
    return neighbourRobo(s, twice, &SectionGroup::getFar);
}

RoboSprite* SectionGroup::getNearRobo(const SectionSprite& s, bool twice)
{
    return neighbourRobo(s, twice, &SectionGroup::getNear);
}

RoboSprite* SectionGroup::getAroundTargetableRobo(const SectionSprite& s)
{
    // The order decides when several neighbours qualify: far, near, rear, then front.
    for (auto step : {&SectionGroup::getFar, &SectionGroup::getNear, &SectionGroup::getRear, &SectionGroup::getFront}) {
        SectionSprite* cell = (this->*step)(s);
        if (cell && cell->isRoboSkillTargetable())
            return cell->getRobo();
    }
    return nullptr;
}

// Goes on past occupied cells and remembers the last one that can take the robo; the edge, or a
// cell the step leaves out as destroyed, ends the walk. Without a free cell the result is s itself
// and not null, which processKnockback() relies on.
SectionSprite* SectionGroup::farthestPlaceable(const RoboSprite& robo, SectionSprite& s, Step step)
{
    SectionSprite* found = &s;
    for (SectionSprite* cell = (this->*step)(s); cell; cell = (this->*step)(*cell))
        if (cell->isRoboPlaceable(robo))
            found = cell;
    return found;
}

SectionSprite* SectionGroup::getPlaceableMostRight(const RoboSprite& robo, SectionSprite& s)
{
    return farthestPlaceable(robo, s, &SectionGroup::getRight);
}

SectionSprite* SectionGroup::getPlaceableMostLeft(const RoboSprite& robo, SectionSprite& s)
{
    return farthestPlaceable(robo, s, &SectionGroup::getLeft);
}

// Each round goes one cell to the side and one to the front, and the last cell reached is the
// result. To the right on the player's side, (2, 2) leads over (1, 1) to (0, 0). If the first
// round fails, the result is s.
SectionSprite* SectionGroup::mostFrontDiagonal(SectionSprite& s, Step side)
{
    SectionSprite* reached = &s;
    for (;;) {
        SectionSprite* beside = (this->*side)(*reached);
        SectionSprite* front = beside ? getFront(*beside) : nullptr;
        if (!front)
            return reached;
        reached = front;
    }
}

SectionSprite* SectionGroup::getMostFrontRight(SectionSprite& s)
{
    return mostFrontDiagonal(s, &SectionGroup::getRight);
}

SectionSprite* SectionGroup::getMostFrontLeft(SectionSprite& s)
{
    return mostFrontDiagonal(s, &SectionGroup::getLeft);
}

// ---- sets of cells ----

SectionList SectionGroup::getColumn(int32_t iy)
{
    // Filled from front to rear, which getMostFrontSkillTargetableInColumn() needs in order to
    // return the first match.
    SectionList list;
    for (int32_t ix = 0; ix < 3; ++ix)
        list.add(getSection(ix, iy));
    return list;
}

SectionList SectionGroup::getLine(int32_t ix)
{
    SectionList list;
    for (int32_t iy = 0; iy < 3; ++iy)
        list.add(getSection(ix, iy));
    return list;
}

SectionList SectionGroup::getAll()
{
    SectionList list;
    for (SectionSprite& cell : cells_)
        list.add(&cell);
    return list;
}

// Collects the up to eight neighbours without the centre; for the corner (0, 0) they are (0, 1),
// (1, 0) and (1, 1). Places off the grid come as null, and getAroundSkillTargetable() uses the
// cells unchecked, so this relies on add() leaving null out.
SectionList SectionGroup::getAround(int32_t ix, int32_t iy)
{
    SectionList list;
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                list.add(getSection(ix + dx, iy + dy));
    return list;
}

SectionList SectionGroup::getAroundSkillTargetable(int32_t ix, int32_t iy)
{
    SectionList list;
    for (SectionSprite* cell : getAround(ix, iy))
        if (cell->isRoboSkillTargetable())
            list.add(cell);
    return list;
}

// Reads the stencil as a 3 by 3 pattern laid around the target, or around the middle cell when
// there is none. Bit 4 is the centre; bit 7 gives 7 / 3 - 1 = 1 and 7 % 3 - 1 = 0, the cell right
// behind it. Around the middle cell, bit n is simply cell n.
SectionList SectionGroup::getPositionsSprite(int32_t stencil, const SectionSprite* target)
{
    const int32_t cx = target ? int32_t(target->ix) : 1;
    const int32_t cy = target ? int32_t(target->iy) : 1;
    SectionList list;
    for (int32_t bit = 0; bit < 9; ++bit)
        if ((stencil & (1 << bit)) != 0)
            list.add(getSection(cx + bit / 3 - 1, cy + bit % 3 - 1));
    return list;
}

// ---- robos and counts ----

RoboSprite* SectionGroup::getMostFrontRobo()
{
    // The array begins with the front line, so the first robo found is the foremost, and within a
    // line the one with the lowest iy. It need not be alive.
    for (SectionSprite& cell : cells_)
        if (RoboSprite* robo = cell.getRobo())
            return robo;
    return nullptr;
}

SectionSprite* SectionGroup::getMostFrontSkillTargetableInColumn(int32_t iy)
{
    for (SectionSprite* cell : getColumn(iy))
        if (cell->isRoboSkillTargetable())
            return cell;
    return nullptr;
}

bool SectionGroup::existsRoboId(int32_t id) const
{
    for (const SectionSprite& cell : cells_)
        if (cell.equalsRoboId(id))
            return true;
    return false;
}

uint32_t SectionGroup::countAvailableRobos()
{
    return getAll().countAvailableRobos();
}

uint32_t SectionGroup::countAliveRobo()
{
    return getAll().countAliveRobo();
}

uint32_t SectionGroup::calculateTotalHp()
{
    return getAll().calculateTotalHp();
}

uint32_t SectionGroup::countPlaceableSection(uint32_t size) const
{
    uint32_t n = 0;
    for (const SectionSprite& cell : cells_)
        if (cell.isRoboSizePlaceable(size))
            ++n;
    return n;
}

// ---- events, targets and entering ----

void SectionGroup::roboAppeared(SectionSprite&)
{
    // The bingo is left alone here; a robo updates it itself at the end of its entrance.
    ++roboNum;
}

void SectionGroup::roboDisappeared(SectionSprite&)
{
    --roboNum;
    // Done after the count, so that the cells lose the marks of a bingo the departed robo was part
    // of.
    updateBingo();
}

namespace {

// The largest number of living robos of one robo id among three cells.
int32_t bingoCount(const SectionList& cells)
{
    // The ids 5, 5, 8 give 2, three different ones give 1, and cells without a living robo give 0.
    // Dead robos neither count nor are compared.
    int32_t best = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]->isRoboAlive())
            continue;
        int32_t same = 0;
        for (SectionSprite* other : cells)
            if (other->isRoboAlive() && other->getRobo()->model->roboId == cells[i]->getRobo()->model->roboId)
                ++same;
        best = std::max(best, same);
    }
    return best;
}

} // namespace

void SectionGroup::updateBingo()
{
    // The enemy's side has bingos only in a ghost battle. The test of manager covers a group that
    // was not given one.
    if (!playerSide && !(manager && manager->isGhostBattle()))
        return;
    for (int32_t ix = 0; ix < 3; ++ix) {
        const SectionList line = getLine(ix);
        const int32_t n = bingoCount(line);
        // The count goes to every cell of the line, empty ones included, so that old values do not
        // linger. The columns are handled the same way.
        for (SectionSprite* cell : line)
            cell->updateBingoLine(n);
    }
    for (int32_t iy = 0; iy < 3; ++iy) {
        const SectionList column = getColumn(iy);
        const int32_t n = bingoCount(column);
        for (SectionSprite* cell : column)
            cell->updateBingoColumn(n);
    }
}

void SectionGroup::concentrateTarget(SectionSprite& target, int32_t time, bool forceShootReady)
{
    getAll().concentrateTarget(target, time, forceShootReady);
}

// Takes the cells in mask out of the set each living robo still waits for; a robo whose set runs
// empty ends its effect.
void SectionGroup::removeConcentratedSections(uint32_t mask)
{
    for (SectionSprite& cell : cells_)
        if (cell.isRoboAlive())
            cell.getRobo()->removeConcentratedSections(mask);
}

void SectionGroup::removeProvokeOpponentSections(uint32_t mask)
{
    for (SectionSprite& cell : cells_)
        if (cell.isRoboAlive())
            cell.getRobo()->removeProvokeOpponentSections(mask);
}

// Tries the wished cell k first and then the following ones, going round past the end: from 7 the
// order is 7, 8, 0, 1 and so on. k must not be negative, which the callers ensure by clamping.
// Null means that no cell can take this size.
SectionSprite* SectionGroup::findEnterable(int32_t k, uint32_t size)
{
    for (int32_t i = 0; i < 9; ++i) {
        SectionSprite& cell = cells_[size_t((k + i) % 9)];
        if (cell.isRoboSizePlaceable(size))
            return &cell;
    }
    return nullptr;
}

bool SectionGroup::enterRobo(std::shared_ptr<RoboModel> model, int32_t ix, int32_t iy)
{
    const int32_t k = std::clamp(3 * ix + iy, 0, 8);
    // The size is read before the model is moved into the cell, after which model is empty.
    SectionSprite* cell = findEnterable(k, uint32_t(model->def->size));
    if (!cell)
        return false;
    cell->enterRobo(std::move(model));
    // A robo that enters while time stands still for this side is stopped as well, until the same
    // end. An end already past is ignored.
    if (timeStoppedTime != 0 && !BattleClock::isBefore(timeStoppedTime, field_.clock.now))
        if (RoboSprite* robo = cell->getRobo())
            robo->stopTime(timeStoppedTime);
    return true;
}

SectionList SectionGroup::getEnterableSection(uint32_t size)
{
    SectionList list;
    // Stricter than findEnterable(): cells already announced by an enemy notice and destroyed
    // cells are left out too.
    for (SectionSprite& cell : cells_)
        if (cell.isRoboSizePlaceable(size) && !cell.enemyNoticeShown && !cell.destroyed)
            list.add(&cell);
    return list;
}

SectionSprite* SectionGroup::showEnemyNotice(int32_t ix, int32_t iy, uint32_t size)
{
    // The same start and search as in enterRobo(), so the notice stands on the cell the robo will
    // take, as long as the free cells stay the same. The result is null when there is none.
    SectionSprite* cell = findEnterable(std::clamp(3 * ix + iy, 0, 8), size);
    if (cell)
        cell->showEnemyNotice();
    return cell;
}

void SectionGroup::hideEnemyNotice()
{
    for (SectionSprite& cell : cells_)
        cell.hideEnemyNotice();
}

void SectionGroup::hideAll(bool gameover)
{
    for (SectionSprite& cell : cells_)
        cell.hideAll(gameover);
}

void SectionGroup::stopTime(uint32_t endTime)
{
    // Zero means that no stop is set. A second stop can lengthen the first but not shorten it:
    // with an end at 5000, a new one at 4000 leaves 5000. The robos get this common end, not the
    // argument.
    timeStoppedTime = timeStoppedTime == 0 ? endTime : BattleClock::later(timeStoppedTime, endTime);
    for (SectionSprite& cell : cells_)
        if (RoboSprite* robo = cell.getRobo())
            robo->stopTime(timeStoppedTime);
}

// Counts hits that follow one another closely. The first gives 0, the next within CHAIN_TIME 1,
// then 2; a longer gap starts again at 0. A gap of exactly CHAIN_TIME still continues the chain.
int32_t SectionGroup::checkChain()
{
    const uint32_t now = field_.clock.now;
    if (chainNum < 0 || BattleClock::span(lastChainTime, now) > CHAIN_TIME)
        chainNum = 0;
    else
        ++chainNum;
    lastChainTime = now;
    return chainNum;
}

int32_t SectionGroup::checkChainMatch(int32_t n)
{
    const uint32_t now = field_.clock.now;
    // Here the caller brings the number of the link before: 2 gives 3 if in time, while a negative
    // n or too long a gap gives 0. The result also replaces the group's own count, so checkChain()
    // goes on from it.
    chainNum = n < 0 || BattleClock::span(lastChainTime, now) > CHAIN_TIME ? 0 : n + 1;
    lastChainTime = now;
    return chainNum;
}

// ---- ground conditions ----

void SectionGroup::setGroundConditon(int32_t groundConditionId)
{
    for (SectionSprite& cell : cells_) {
        // The condition is set up in the cell before initGroundCondtion() starts it, so the two
        // calls must stay in this order.
        cell.setupGroundCondtionSprite(groundConditionId, true);
        cell.initGroundCondtion();
    }
}

void SectionGroup::initGroundCondtion()
{
    // A retry starts from the terrain of the battle's start: ground worn through in the attempt
    // before would otherwise stay broken and could never be destroyed.
    for (SectionSprite& cell : cells_) {
        // Restored first, so that initGroundCondtion() already finds the ground at full strength.
        cell.groundHP = cell.groundMaxHP;
        cell.initGroundCondtion();
    }
}

void SectionGroup::removeAllGroundCondition(bool gameSet)
{
    for (SectionSprite& cell : cells_)
        cell.removeGroundCondition(-1, gameSet);
}

bool SectionGroup::checkGroundAllBreak() const
{
    // One cell that is still whole is enough for false.
    return std::all_of(cells_.begin(), cells_.end(), [](const SectionSprite& cell) { return cell.destroyed; });
}

} // namespace tav
