// The automatic choice of a skill's target on one grid: the skill's auto-target rule over the
// opposite grid, the rules of the penetrating, entangling and slanting slashes, then the plain
// scoring of this grid's cells; and the rates a selected robo's skill shows on the cells.
#include "tav/battle/field/SectionGroup.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/field/FieldView.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cstdlib>

namespace tav {

using zokr::ZoNumber;

namespace {

// The order matters: isRoboAlive proves there is a robo before isGuarded is asked of it. A rate of
// 0 or less rules the cell out, and so does a guard against this attacker, whatever the rate.
bool targetable(SectionSprite& cell, SectionSprite& attacker)
{
    return cell.isRoboAlive() && cell.getSkillTargetRate(attacker) > 0 && !cell.getRobo()->isGuarded(&attacker);
}

uint32_t aliveHp(const SectionList& cells)
{
    uint32_t hp = 0;
    for (SectionSprite* cell : cells)
        if (cell->isRoboAlive())
            hp += uint32_t(cell->getRobo()->model->hp);
    return hp;
}

} // namespace

// The caller must have checked that the attacker's cell holds a robo with a skill, since both are
// dereferenced untested here. Null comes back when no cell is targetable.
SectionSprite* SectionGroup::autoSkillTarget(SectionSprite& attacker, int32_t rule)
{
    RoboSprite& user = *attacker.getRobo();
    const SkillDef& skill = *user.model->skilldef;
    SectionGroup& opposite = manager->getEnemyGroup(*this);
    SectionSprite* best = nullptr;
    // Rules 2 to 4 keep the best score with its fraction dropped.
    int32_t bestScore = 0;
    // Rules 1 and 5 compare a count or a power, ties going to lower HP.
    int64_t bestCount = 0;
    uint32_t bestHp = 0;
    for (size_t i = 0; i < opposite.getSize(); ++i) {
        SectionSprite& cell = opposite.member(i);
        if (!targetable(cell, attacker))
            continue;
        RoboSprite& robo = *cell.getRobo();
        if (rule == SkillDef::AUTO_TARGET_MOST_ATTACKER || rule == SkillDef::AUTO_TARGET_MOST_ENEMY) {
            int64_t count = 0;
            uint32_t hp = 0;
            if (rule == SkillDef::AUTO_TARGET_MOST_ATTACKER) {
                count = ZoNumber::toInt32(robo.model->getWeaponPower());
                hp = uint32_t(robo.model->hp);
            } else {
                const SectionList caught = user.getEntangleSkillTargets(skill.extent, cell);
                count = int64_t(caught.size());
                hp = aliveHp(caught);
            }
            // The first targetable cell gets in even with a count of 0. After it, 3 caught with
            // 500 HP give way to 3 with 420, while a later 3 with 420 changes nothing, so the
            // earlier member keeps a full tie.
            if (!best || count > bestCount || (count == bestCount && hp < bestHp)) {
                best = &cell;
                bestCount = count;
                bestHp = hp;
            }
            continue;
        }
        // Type -1 takes the range type of the attacker's own weapon, and with abilities ignored
        // the rate lies between 10 and 100. Two rates differ by at most 90, so one position step
        // of 100 below outweighs them.
        const double rate = attacker.calcReloadRate(&cell, -1, true);
        double score = rate;
        if (rule == SkillDef::AUTO_TARGET_MOST_FRONT_AND_EMPTY_REAR) {
            // A front cell with an empty cell at the very rear of its lane gains 200 × 2 + 100 × 2
            // = 600, a middle one 200 + 100 = 300. With nothing empty behind, m is the cell itself
            // and the second term is 0.
            const SectionSprite* m = cell.getMostEmptyRear();
            score += 200 * std::max(0, 2 - int32_t(cell.ix)) + 100 * std::max(0, int32_t(m->ix) - int32_t(cell.ix));
        } else if (rule == SkillDef::AUTO_TARGET_MOST_REAR_AND_EMPTY_FRONT) {
            const SectionSprite* m = cell.getMostEmptyFront();
            score += 200 * int32_t(cell.ix) + 100 * std::max(0, int32_t(cell.ix) - int32_t(m->ix));
        } else if (rule == SkillDef::AUTO_TARGET_EMPTY_SIDE) {
            // Just the side with more room counts. With lanes 0 to 2, the middle lane gains at
            // most 100 and an edge lane at most 200.
            const SectionSprite* r = opposite.getPlaceableMostRight(robo, cell);
            const SectionSprite* l = opposite.getPlaceableMostLeft(robo, cell);
            score += 100 * std::max(std::abs(int32_t(cell.iy) - int32_t(r->iy)),
                                    std::abs(int32_t(cell.iy) - int32_t(l->iy)));
        } else {
            // A rule not handled above gives up at the first targetable cell, and
            // getBestSkillTarget goes on to its own choice.
            return nullptr;
        }
        if (score > bestScore) {
            best = &cell;
            bestScore = ZoNumber::toInt32(score);
        }
    }
    return best;
}

// The earlier stages search the opposite grid, so the cell returned need not belong to this one.
// Called on the attacker's own grid, opposite is the enemy's; called on the enemy's, it is the
// attacker's own.
SectionSprite* SectionGroup::getBestSkillTarget(SectionSprite& attacker, bool friendly)
{
    RoboSprite* user = attacker.getRobo();
    if (!user || !user->model->skilldef)
        return nullptr;
    const SkillDef& skill = *user->model->skilldef;
    SectionGroup& opposite = manager->getEnemyGroup(*this);

    const int32_t rule = skill.autoTargetFor(!user->playerSide());
    if (rule != SkillDef::AUTO_TARGET_NONE)
        if (SectionSprite* chosen = autoSkillTarget(attacker, rule))
            return chosen;

    SectionSprite* candidate = nullptr;
    int32_t candidateScore = 0;
    if (skill.type == SkillDef::TYPE_SLASH_PENETRATION) {
        // The fullest lane, robos dead or alive counting and guards untested; the lowest total
        // HP among equally full lanes.
        int32_t bestLane = 0;
        uint32_t bestCount = 0;
        uint32_t bestHp = 0;
        for (int32_t lane = 0; lane < 3; ++lane) {
            const SectionList column = opposite.getColumn(lane);
            const uint32_t count = column.countAvailableRobos();
            const uint32_t hp = column.calculateTotalHp();
            if (lane == 0 || count > bestCount || (count == bestCount && hp < bestHp)) {
                bestLane = lane;
                bestCount = count;
                bestHp = hp;
            }
        }
        // A fullest lane without robos means the whole opposite grid is empty, so null is the
        // answer, and this skill type never reaches the scoring below.
        for (SectionSprite* cell : opposite.getColumn(bestLane))
            if (cell->isRoboAvailable())
                return cell;
        return nullptr;
    }
    if (skill.type == SkillDef::TYPE_SLASH_ENTANGLE) {
        if (SectionSprite* chosen = autoSkillTarget(attacker, SkillDef::AUTO_TARGET_MOST_ENEMY))
            return chosen;
    } else if (skill.type == SkillDef::TYPE_SLASH_SLANT) {
        const bool toRight = skill.param(0, 0) == 1;
        for (size_t i = 0; i < opposite.getSize(); ++i) {
            SectionSprite& cell = opposite.member(i);
            if (!targetable(cell, attacker))
                continue;
            // The diagonal is counted from its front end to the rear: with toRight it starts at
            // the front left and steps rear right. Two robos on it make 200, which a cell of this
            // grid must exceed below to be chosen instead.
            SectionSprite* s = toRight ? opposite.getMostFrontLeft(cell) : opposite.getMostFrontRight(cell);
            int32_t count = 0;
            for (; s; s = toRight ? opposite.getRearRight(*s) : opposite.getRearLeft(*s))
                if (s->isRoboAvailable())
                    ++count;
            if (100 * count > candidateScore) {
                candidate = &cell;
                candidateScore = 100 * count;
            }
        }
    }

    for (SectionSprite& cell : cells_) {
        int32_t score = cell.getSkillTargetRate(attacker);
        if (score > 0) {
            if (&cell == &attacker) {
                // A player's robo that can target its own cell at a rate of 100 reaches 100 + 2000
                // + 8 + 5 + 3 = 2116 before the bonuses for the robo itself, as that cell also
                // matches its own lane and depth.
                if (user->playerSide() && score == 100)
                    score += 2000;
                score += 8;
            }
            if (cell.iy == attacker.iy)
                score += 5;
            if (cell.ix == attacker.ix)
                score += 3;
            if (const RoboSprite* robo = cell.getRobo()) {
                if (robo->isInHomePos(40))
                    score += 12;
                if (robo->model->dropEnergy > 0)
                    score += 15;
                if (!friendly) {
                    if (robo->model->hp >= 100)
                        score += 8;
                } else {
                    score += robo->model->def->buffTargetRate + robo->model->getCostOriginal() / 10;
                }
                // Comes after the bonuses so that none can lift a guarded cell again; 0 never
                // beats candidateScore, which starts at 0 or higher.
                if (robo->isGuarded(&attacker))
                    score = 0;
            }
        }
        if (score > candidateScore) {
            candidate = &cell;
            candidateScore = score;
        }
    }
    return candidate;
}

// The best target is sought once over both grids, so the mark shows here just when that cell lies
// on this grid.
int32_t SectionGroup::showSkillTarget(SectionSprite& attacker)
{
    SectionSprite* best = attacker.getBestSkillTarget();
    int32_t highest = -1;
    for (SectionSprite& cell : cells_) {
        const int32_t rate = cell.getSkillTargetRate(attacker);
        field_.view.cellCue(cell, CellCue::SkillRateShown, rate);
        if (&cell == best)
            field_.view.cellCue(cell, CellCue::BestSkillTargetShown);
        highest = std::max(highest, rate);
    }
    return highest;
}

} // namespace tav
