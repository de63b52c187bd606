// What a skill does to the robo it strikes: the damage of one skill hit with its guard, bonus,
// counter and annul terms, the knockback that follows, the lost gauge and the drain; the splash
// of the exploding skill; and the gifts of support skills: a heal, a gauge charge, energy.
#include "tav/battle/field/RoboSprite.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/EnergySupplySprite.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tav {

using zokr::ZoNumber;

namespace {

// One bonus term of a skill hit: the base times a percent of at least -100, floored.
int32_t term(int32_t base, int32_t percent)
{
    // The floor goes towards minus infinity, so a malus rounds up in size: base 50 at -25 percent
    // is -12.5 and gives -13. At -150 percent the factor stops at -1, so one term takes away no
    // more than the base itself.
    return ZoNumber::toInt32(std::floor(base * std::max(-1.0, percent / 100.0)));
}

} // namespace

// Strikes one cell and returns the damage dealt, 0 when there is no living robo to strike. A null
// target stands for the current skill target. A negative power asks for the power to be worked out
// from the skill and the cell's rate, and a negative rate leaves that power unscaled. neverRemove
// keeps the cell among the skill targets.
int32_t RoboSprite::applyDamageForSkillTarget(SectionSprite* target, int32_t power, bool neverRemove, int32_t rate,
                                              bool kbDisabled)
{
    if (!target)
        target = getSkillTarget();
    if (!target)
        return 0;
    const SkillDef& skill = *model->skilldef;
    // With a rate of 50, a skill power of 300 and a cell rate of 80 this gives 0.5 * 300 * 80 /
    // 100 = 120. A negative cell rate counts as 100. A power of 0 or more handed in is taken as it
    // is.
    if (power < 0) {
        int32_t cellRate = target->getSkillTargetRate(*section_);
        if (cellRate < 0)
            cellRate = 100;
        const double share = rate >= 0 ? rate / 100.0 : 1;
        power = ZoNumber::toInt32(share * model->getSkillPower() * std::max(0, cellRate) / 100);
    }
    // Comes before the test for life, so that a cell whose robo has already fallen is taken off
    // the targets too.
    if (!neverRemove)
        removeSkillTarget(target);
    if (!target->isRoboAlive()) {
        // A negative count means that nothing was tried yet. A strike on a dead or empty cell
        // lifts it to 0, tried but not hit, and leaves a count of real hits alone.
        if (skillTargetHit < 0)
            skillTargetHit = 0;
        return 0;
    }
    // Both -1 and 0 become 1 with the first real hit; from then on each hit adds one.
    skillTargetHit = skillTargetHit <= 0 ? 1 : skillTargetHit + 1;
    RoboSprite& victim = *target->getRobo();
    // The power falls to 0 before the base is taken, so the bonus terms below come to 0 as well.
    // The rest of the hit still runs: damage, counter check, knockback.
    if (victim.isGuarded(section_)) {
        power = 0;
        victim.generateGuardEffect();
    }
    // Every term is reckoned from this base, so bonuses add up and do not multiply. Base 100 with
    // +20, +30 and a counter rate of 50 makes 200, not 100 * 1.2 * 1.3 * 1.5 = 234.
    const int32_t base = power;
    power += term(base, model->totalStatusModifier(SkillDef::ABILITY_POWERUP));
    power += term(base, victim.model->totalStatusModifier(SkillDef::ABILITY_DAMAGEUP, SkillDef::FLAG_SKILL));
    if (doCounter && skill.counterRate != 0)
        power += term(base, skill.counterRate);
    // Stands after the bonuses so that none of them can lift the power above 0 again. It is asked
    // even when the guard has already stopped the hit.
    if (victim.model->applyStatusModifier(SkillDef::ABILITY_ANNUL, SkillDef::FLAG_SKILL))
        power = 0;
    // Two maluses of -100 percent would take a base of 100 down to -100, and a negative power must
    // not go on as damage.
    power = std::max(0, power);
    // This figure, and not power, is what the victim loses, what the drain is a percent of and
    // what the caller gets back.
    const int32_t dmg = model->getSkillDamage(power, victim.model->combineNum);
    victim.damaged(dmg, DAMAGED_EFFECT_FATAL, true);
    victim.checkCounter(*section_);

    // Read after damaged() and checkCounter(), which may have changed the state. A victim in the
    // middle of its own skill is neither pushed nor put into the damaged state.
    if (victim.state != STATE_SKILL) {
        if (skill.knockbackType != SkillDef::KNOCKBACK_OFF && !victim.model->def->immovable && !kbDisabled)
            processKnockback(victim, *target);
        else
            victim.changeState(STATE_DAMAGED, 140);
    }
    // Lost even when the hit was guarded or annulled.
    if (skill.damageSP != 0) {
        // Here damageSP is an amount of gauge: 30 left and 50 to lose ends at 0. Clearing
        // skillReady and the aura keeps the robo from looking ready with a gauge that is no longer
        // full.
        victim.setSp(std::max(0.0, victim.model->sp - skill.damageSP));
        victim.skillReady = SKILLREADY_NONE;
        victim.view().cue(victim, RoboCue::AuraDisposed);
    }
    // The sign picks who pays. For a damage of 250, a drainHP of 20 heals the striker by 50, and
    // -20 makes the striker lose 50 itself.
    if (skill.drainHP > 0)
        repaired(section_, ZoNumber::toUint32(double(dmg) * skill.drainHP / 100));
    else if (skill.drainHP < 0)
        damaged(double(dmg) * -skill.drainHP / 100, DAMAGED_EFFECT_FATAL);
    return dmg;
}

// Puts the victim into the knockback state in every case and moves it only when there is another
// cell to go to; the result tells whether it moved. A null cell therefore means a knockback on the
// spot. The state carries param, which the long knockbacks use for the distance in cells.
bool RoboSprite::knockbackTo(RoboSprite& victim, SectionSprite& from, SectionSprite* to, uint32_t next, int32_t param)
{
    victim.changeState(next, 140, param);
    if (!to || to == &from)
        return false;
    arranger().processReplace(from, *to);
    return true;
}

// Chooses the knockback state and the cell to land on, then leaves both to knockbackTo().
// Directions are those of the victim's own grid, where ix grows from front to rear and iy runs
// across.
void RoboSprite::processKnockback(RoboSprite& victim, SectionSprite& target)
{
    SectionGroup& grid = *target.group;
    // Turns a cell that cannot take the victim into null, so that an occupied cell and the edge of
    // the grid end the same way: the victim stays where it is.
    auto placeable = [&](SectionSprite* cell) { return cell && cell->isRoboPlaceable(victim) ? cell : nullptr; };
    const int32_t depth = int32_t(target.ix);
    const int32_t lane = int32_t(target.iy);
    switch (model->skilldef->knockbackType) {
    case SkillDef::KNOCKBACK_REAR:
        knockbackTo(victim, target, placeable(grid.getRear(target)), STATE_KNOCKBACK);
        return;
    case SkillDef::KNOCKBACK_FRONT:
        knockbackTo(victim, target, placeable(grid.getFront(target)), STATE_KNOCKBACK_FRONT);
        return;
    case SkillDef::KNOCKBACK_RIGHT:
        knockbackTo(victim, target, placeable(grid.getRight(target)), STATE_KNOCKBACK_RIGHT);
        return;
    case SkillDef::KNOCKBACK_LEFT:
        knockbackTo(victim, target, placeable(grid.getLeft(target)), STATE_KNOCKBACK_LEFT);
        return;
    case SkillDef::KNOCKBACK_SIDE: {
        // Drawn before the sides are looked at, so this knockback uses one number of the rules
        // sequence whether both sides, one or none are free.
        const bool leftFirst = field().rules.next() < 0.5;
        struct Side {
            SectionSprite* cell;
            uint32_t state;
        };
        const Side left{placeable(grid.getLeft(target)), STATE_KNOCKBACK_LEFT};
        const Side right{placeable(grid.getRight(target)), STATE_KNOCKBACK_RIGHT};
        const Side& first = leftFirst ? left : right;
        const Side& second = leftFirst ? right : left;
        // The second side is taken only when the first is blocked and the second is free. With
        // both blocked the first still gives the direction of the knockback state, without a move.
        const Side& taken = first.cell || !second.cell ? first : second;
        knockbackTo(victim, target, taken.cell, taken.state);
        return;
    }
    case SkillDef::KNOCKBACK_MOST_REAR:
        // The rearmost placeable cell behind it, leaping over occupied ones.
        for (int32_t d = 2; d > depth; --d)
            if (SectionSprite* cell = placeable(grid.getSection(d, lane))) {
                // The state gets the number of cells leapt: from depth 0 to the cell at 2 it is 2.
                knockbackTo(victim, target, cell, STATE_KNOCKBACK_MOST_REAR, d - depth);
                return;
            }
        // Reached when no cell behind is free, and at once for a victim already at depth 2, where
        // the loop has nothing to try. It is then the plain rear knockback on the spot.
        knockbackTo(victim, target, nullptr, STATE_KNOCKBACK);
        return;
    case SkillDef::KNOCKBACK_MOST_FRONT:
        // Scans from the front line, so the first cell that fits is the farthest one. From depth 2
        // to a free cell at 0 the state gets 2.
        for (int32_t d = 0; d < depth; ++d)
            if (SectionSprite* cell = placeable(grid.getSection(d, lane))) {
                knockbackTo(victim, target, cell, STATE_KNOCKBACK_MOST_FRONT, depth - d);
                return;
            }
        knockbackTo(victim, target, nullptr, STATE_KNOCKBACK_FRONT);
        return;
    case SkillDef::KNOCKBACK_MOST_SIDE: {
        // Both searches give back the target cell itself when nothing on that side is free, so
        // neither pointer is null and a distance of 0 means no room.
        SectionSprite* right = grid.getPlaceableMostRight(victim, target);
        SectionSprite* left = grid.getPlaceableMostLeft(victim, target);
        const int32_t dR = std::abs(int32_t(right->iy) - lane);
        const int32_t dL = std::abs(int32_t(left->iy) - lane);
        // The longer way wins, and a number is drawn only for a tie. From the middle lane with
        // both sides free the distances are 1 and 1, so chance decides; a tie at 0 also draws and
        // then ends without a move.
        const bool toRight = dR != dL ? dR > dL : field().rules.next() < 0.5;
        if (toRight)
            knockbackTo(victim, target, dR > 0 ? right : nullptr, STATE_KNOCKBACK_MOST_RIGHT, dR);
        else
            knockbackTo(victim, target, dL > 0 ? left : nullptr, STATE_KNOCKBACK_MOST_LEFT, dL);
        return;
    }
    default:
        return;
    }
}

// ---- the exploding skill ----

void RoboSprite::damageForSkillTarget()
{
    damageFor(getSkillTarget());
}

// Strikes the splash cells first and the centre last. The drain and the gauge loss after that
// depend on the centre alone, so they are skipped when no living robo stands there.
void RoboSprite::damageFor(SectionSprite* skillTarget)
{
    if (!skillTarget)
        return;
    const SkillDef& skill = *model->skilldef;
    SectionGroup& grid = *skillTarget->group;
    int32_t rate = skillTarget->getSkillTargetRate(*section_);
    if (rate < 0)
        rate = 100;
    // The nominal power at the centre, before guard and bonuses: 400 at a rate of 75 is 300. Only
    // the gauge loss at the end is reckoned from it.
    const uint32_t p = ZoNumber::toUint32(double(model->getSkillPower()) * std::max(0, rate) / 100);

    auto hitIfTargetable = [this](SectionSprite* cell) {
        if (cell && cell->isRoboSkillTargetable())
            applyDamageForSkillTarget(cell);
    };
    // Along a line: the first robo past at most one empty cell, then the one right beyond it,
    // both found before either is struck and knocked about.
    auto splashAlong = [&](RoboSprite* (SectionGroup::*next)(const SectionSprite&, bool)) {
        RoboSprite* first = (grid.*next)(*skillTarget, true);
        if (!first)
            return;
        // Cells are kept here, not robos, so hitIfTargetable() looks afresh at who stands there
        // once the first strike is over.
        SectionSprite* firstCell = &first->getSection();
        RoboSprite* second = (grid.*next)(*firstCell, false);
        SectionSprite* secondCell = second ? &second->getSection() : nullptr;
        hitIfTargetable(firstCell);
        hitIfTargetable(secondCell);
    };
    switch (skill.extent) {
    // Runs along ix, through the robos before and behind the centre; the next case runs along iy,
    // to its two sides.
    case SkillDef::EXTENT_COLUMN:
        splashAlong(&SectionGroup::getFrontRobo);
        splashAlong(&SectionGroup::getRearRobo);
        break;
    case SkillDef::EXTENT_LINE:
        splashAlong(&SectionGroup::getFarRobo);
        splashAlong(&SectionGroup::getNearRobo);
        break;
    case SkillDef::EXTENT_ALL:
        for (size_t i = 0; i < grid.getSize(); ++i) {
            SectionSprite& cell = grid.member(i);
            // The centre is left out because it gets its own strike below.
            if (&cell != skillTarget && cell.isRoboSkillTargetable())
                applyDamageForSkillTarget(&cell);
        }
        break;
    default:
        break;
    }

    if (!skillTarget->isRoboAlive())
        return;
    RoboSprite* victim = skillTarget->getRobo();
    // Settled before the strike, while the victim is sure to be there. A centre rate below 100
    // means no extra push to the rear.
    const bool push = victim->model->def->type != RoboDef::TYPE_BOSS && skill.knockbackType != SkillDef::KNOCKBACK_OFF
                      && rate >= 100;
    // Held for the rest: the knockback may move or even release the victim.
    const std::shared_ptr<FieldEntity> hold = victim->shared_from_this();
    const int32_t dmg = applyDamageForSkillTarget(skillTarget);
    // Asks the cell again, since the strike may have felled the robo or knocked it to another
    // cell. getRobo() is read anew for the same reason.
    if (push && skillTarget->isRoboAvailable()) {
        SectionSprite* rear = grid.getRear(*skillTarget);
        if (rear && rear->isRoboPlaceable(*skillTarget->getRobo()))
            arranger().processReplace(*skillTarget, *rear);
    }
    if (skill.drainHP > 0)
        repaired(section_, ZoNumber::toUint32(double(dmg) * skill.drainHP / 100));
    // hold keeps the object alive but not in play, hence the test of disposed. The loss is a
    // percent of p: with p at 200 and damageSP at 25 the gauge drops by 50, down to 0 at the
    // lowest.
    if (skill.damageSP != 0 && !victim->disposed) {
        victim->setSp(std::max(0.0, victim->model->sp - double(p) * skill.damageSP / 100));
        victim->skillReady = SKILLREADY_NONE;
        victim->view().cue(*victim, RoboCue::AuraDisposed);
    }
}

// ---- gifts ----

void RoboSprite::repaired(SectionSprite* target, uint32_t value)
{
    if (!target)
        return;
    // The effect shows only when repair() reports success, but the cell leaves the skill targets
    // either way.
    if (RoboSprite* robo = target->getRobo(); robo && robo->repair(value, 0))
        view().cue(*robo, RoboCue::HealEffect);
    removeSkillTarget(target);
}

// Runs on the robo that receives the gauge; skillUser is the cell of the giver. A giver that has
// died in the meantime gives nothing.
void RoboSprite::charged(SectionSprite& skillUser, uint32_t value)
{
    if (!skillUser.isRoboAlive())
        return;
    const double full = model->skilldef->sp;
    // For a charger with 1000 as full and 800 in the gauge, a gift of 300 is cut to 150 and leaves
    // it at 950. At 970 the cut would be -20, so the gift becomes 0 and takes nothing away.
    double gift = value;
    // A charger is left 50 short of full, so that chargers cannot fill each other for ever.
    if (model->skilldef->type == SkillDef::TYPE_CHARGE && model->sp < full && model->sp + gift >= full)
        gift = std::max(0.0, full - model->sp - 50);
    addSp(gift, true);
}

void RoboSprite::supplyEnergy()
{
    // Done before the side is checked, so the target is used up on the enemy's side too, where no
    // energy sprite follows.
    removeSkillTarget(getSkillTarget());
    if (!playerSide())
        return;
    auto supply = std::make_shared<EnergySupplySprite>(clock_, view(), *manager_, model->skilldef->power);
    // Needs this robo to be owned by a shared_ptr already. The sprite is started before it is
    // handed to the field, because supply is empty after the move.
    supply->start(std::static_pointer_cast<RoboSprite>(shared_from_this()));
    field().addSortable(std::move(supply));
    manager_->requestSort();
}

} // namespace tav
