// What support skills do to cells rather than by damage: heal and charge the robos the skill's
// extent reaches, summon into a cell, swap the robos of two cells, disturb the player; and the
// robo's skill sounds.
#include "tav/battle/field/RoboSprite.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>

namespace tav {

using zokr::ZoNumber;

namespace {

// The stencil cells of the position extents on the target's grid: around its centre cell, or
// around the cell where the user stands on its own grid.
SectionList stencilOn(SectionGroup& grid, const SkillDef& skill, const SectionSprite& user)
{
    if (skill.extent == SkillDef::EXTENT_POSITION_SELF)
        return grid.getPositionsSprite(skill.position, grid.getSection(int32_t(user.ix), int32_t(user.iy)));
    return grid.getPositionsSprite(skill.position);
}

// Cell a comes before cell b: a smaller depth, or the same depth and a smaller lane.
bool before(const SectionSprite& a, const SectionSprite& b)
{
    return a.ix < b.ix || (a.ix == b.ix && a.iy < b.iy);
}

} // namespace

// The limit is the skill's first parameter, read as a percentage of each robo's own maximum. With
// a parameter of 30 and a maximum of 1000, a robo at 300 HP is listed and one at 301 is not.
SectionList RoboSprite::getRestorableRobos()
{
    SectionList cells;
    const int32_t percent = model->skilldef->param(0, 0);
    for (SectionSprite* cell : ownGroup().getAll()) {
        // An empty cell has to be skipped before getRobo() is dereferenced below.
        if (!cell->isRoboAlive())
            continue;
        const RoboModel& m = *cell->getRobo()->model;
        if (m.hp <= double(m.getMaxHp()) * percent / 100)
            cells.add(cell);
    }
    return cells;
}

// Skill power scaled by the percentage rate the target cell gives for this robo's cell: power 500
// at rate 80 gives 400. A negative rate counts as 0, so it cannot reach the unsigned conversion as
// a negative number.
uint32_t RoboSprite::supportAmount(SectionSprite& skillTarget)
{
    const int32_t rate = skillTarget.getSkillTargetRate(*section_);
    return ZoNumber::toUint32(double(model->getSkillPower()) * std::max(0, rate) / 100);
}

void RoboSprite::repairForSkillTarget()
{
    SectionSprite* target = getSkillTarget();
    if (!target)
        return;
    // The amount is worked out once, from the target cell. The other cells of a line, column or
    // stencil receive the same figure, not one from their own rate.
    const uint32_t amount = supportAmount(*target);
    SectionGroup& grid = *target->group;
    const SkillDef& skill = *model->skilldef;
    SectionList cells;
    switch (skill.extent) {
    case SkillDef::EXTENT_LINE:
        // The index comes from the user's cell while the grid is the target's, so the healed line
        // follows where the user stands and not which cell was targeted.
        cells = grid.getLine(int32_t(section_->ix));
        break;
    case SkillDef::EXTENT_COLUMN:
        cells = grid.getColumn(int32_t(section_->iy));
        break;
    case SkillDef::EXTENT_POSITION:
    case SkillDef::EXTENT_POSITION_SELF:
        cells = stencilOn(grid, skill, *section_);
        break;
    default:
        // Any other extent heals the target cell alone and skips the loop below.
        repaired(target, amount);
        return;
    }
    for (SectionSprite* cell : cells)
        if (cell->isRoboAlive())
            repaired(cell, amount);
}

void RoboSprite::chargeForSkillTarget()
{
    SectionSprite* target = getSkillTarget();
    if (!target)
        return;
    const uint32_t amount = supportAmount(*target);
    const SkillDef& skill = *model->skilldef;
    // This type is tested before the extent, which therefore plays no part in it. The receivers
    // are the living robos of the user's group whose roboId is in typeParam, without the user; a
    // null typeParam charges nobody.
    if (skill.type == SkillDef::TYPE_CHARGE_ID) {
        for (SectionSprite* cell : ownGroup().getAll()) {
            if (cell == section_ || !cell->isRoboAlive() || !skill.typeParam)
                continue;
            const int32_t id = cell->getRobo()->model->roboId;
            // The count only serves as a membership test, so an id listed twice still charges its
            // robo once.
            if (std::count(skill.typeParam->begin(), skill.typeParam->end(), id))
                cell->getRobo()->charged(*section_, amount);
        }
        return;
    }
    switch (skill.extent) {
    case SkillDef::EXTENT_ONE:
        if (RoboSprite* robo = target->getRobo())
            robo->charged(*section_, amount);
        return;
    case SkillDef::EXTENT_ALL:
        // This walks the user's own group whichever group the target belongs to, and leaves the
        // user out.
        for (SectionSprite* cell : ownGroup().getAll())
            if (cell != section_ && cell->isRoboAlive())
                cell->getRobo()->charged(*section_, amount);
        return;
    case SkillDef::EXTENT_POSITION:
    case SkillDef::EXTENT_POSITION_SELF:
        // The user's cell is not filtered out here, so a stencil that covers it charges the user
        // as well.
        for (SectionSprite* cell : stencilOn(*target->group, skill, *section_))
            if (cell->isRoboAlive())
                cell->getRobo()->charged(*section_, amount);
        return;
    // Line and column extents end here and charge nobody, although repairForSkillTarget handles
    // them.
    default:
        return;
    }
}

bool RoboSprite::summonForSkillTarget(SectionSprite* target)
{
    return arranger().summonForSkillTarget(*this, target, summonRoboSeq);
}

// Sends the robos of both cells homeward and then exchanges them. The exchange comes last because
// the tests before it compare the cells with section_ and the skill target and ask each cell for
// the robo that is about to leave it.
void RoboSprite::replaceBoth(SectionSprite& me, SectionSprite& opp, bool force, bool isSkill)
{
    // An unforced swap gives way to a living robo that cannot act. An empty opp passes, so the
    // swap then simply moves one robo.
    if (!force && opp.isRoboAlive() && !opp.isRoboActable())
        return;
    // A robo that fails this test still changes cells below; it just gets no homing state here.
    // The skill's own target and user are let through even when they cannot act.
    if (RoboSprite* robo = opp.getRobo(); robo && ((isSkill && &opp == getSkillTarget()) || opp.isRoboActable())) {
        // The robo whose cell comes first jumps and the other dashes. With me at ix 0 and opp at
        // ix 2, me jumps and opp dashes.
        if (before(opp, me))
            robo->changeState(STATE_JUMPHOMING, 250);
        else
            robo->changeState(STATE_DASHHOMING, 200);
    }
    if (RoboSprite* robo = me.getRobo(); robo && ((isSkill && &me == section_) || me.isRoboActable())) {
        if (before(me, opp))
            robo->changeState(STATE_JUMPHOMING, 200);
        else
            robo->changeState(STATE_DASHHOMING, 100);
    }
    me.replaceRobo(opp);
}

void RoboSprite::replaceForSkillTarget()
{
    SectionSprite* target = getSkillTarget();
    if (!target)
        return;
    SectionGroup& own = ownGroup();
    // The user is taken first: the swaps below move it off its cell.
    SectionSprite& user = *section_;
    switch (model->skilldef->extent) {
    case SkillDef::EXTENT_ONE:
        replaceBoth(user, *target, true, true);
        return;
    case SkillDef::EXTENT_LINE:
        // Each living robo in this column except the user keeps its ix and trades places with the
        // cell at the target's iy. With the target at iy 2, the robo at ix 0 goes to (0, 2).
        for (SectionSprite* cell : own.getColumn(int32_t(user.iy)))
            if (cell != &user && cell->isRoboAlive())
                replaceBoth(*cell, *own.getSection(int32_t(cell->ix), int32_t(target->iy)), true, true);
        return;
    case SkillDef::EXTENT_COLUMN:
        // The same with the axes exchanged: iy is kept and ix becomes the target's.
        for (SectionSprite* cell : own.getLine(int32_t(user.ix)))
            if (cell != &user && cell->isRoboAlive())
                replaceBoth(*cell, *own.getSection(int32_t(target->ix), int32_t(cell->iy)), true, true);
        return;
    default:
        return;
    }
}

void RoboSprite::disturbForSkillTarget()
{
    arranger().processDisturbSkill(*this, getSkillTarget());
}

// ---- sounds ----

void RoboSprite::playRobosSound(std::string& made, const std::string& name)
{
    // The first non-empty name is stored in made and replayed from then on, so a later call with
    // another name does not change the sound. An empty name plays nothing and stores nothing,
    // which leaves the next call free to set it.
    if (made.empty()) {
        if (name.empty())
            return;
        made = name;
    }
    view().sound(made, 1, this, CANVAS_WIDTH);
}

void RoboSprite::playSkillSound()
{
    playRobosSound(skillSound_, model->skilldef->sound);
}

void RoboSprite::playSkillExtendedSound()
{
    playRobosSound(skillExtendedSound_, model->skilldef->extendedSound);
}

void RoboSprite::playChargeSound()
{
    view().sound(playerSide() ? "charge" : "charge_enemy", 1, this, CANVAS_WIDTH);
}

} // namespace tav
