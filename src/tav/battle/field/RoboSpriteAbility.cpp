// The abilities of a robo's skill: which robos receive which of them at one application (by the
// ability's target kind, phase, chance, group and extent), the draw among the abilities of a
// group, and the cells a skill's extent spans when a move names no cells itself.
#include "tav/battle/field/RoboSprite.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace tav {

namespace {

// The list is optional, so a caller has to check it before dereferencing. The reference points
// into the skill's definition and copies nothing.
const std::optional<std::vector<std::shared_ptr<AbilityDef>>>& abilitiesOf(const RoboModel& model)
{
    return model.skilldef->abilities;
}

// The living check must come first, because only then is the cell's robo asked whether it is
// guarded against this user.
bool receives(SectionSprite* cell, const SectionSprite& user)
{
    return cell->isRoboAlive() && !cell->getRobo()->isGuarded(&user);
}

} // namespace

// ---- one application ----

void RoboSprite::applyAbilities(SectionSprite& cell, int32_t phase)
{
    // The effect plays on any living robo in the cell, before guard or chance is looked at, so it
    // can show even when no ability lands. The overload taking several cells does not play it.
    const std::string& buff = model->skilldef->buffEfx;
    if (cell.isRoboAlive() && !buff.empty())
        view().effect(buff, cell.getRobo()->getPosWithOffset());
    SectionSprite* const one[] = {&cell};
    applyAbilities(std::span<SectionSprite* const>(one), phase);
}

// Works in two passes: first the abilities with target 0, which go straight to the given cells
// whatever their phase, then the others, which are filtered by phase and spread from an anchor
// cell.
void RoboSprite::applyAbilities(std::span<SectionSprite* const> cells, int32_t phase)
{
    const auto& abilities = abilitiesOf(*model);
    if (!abilities)
        return;
    // The group pool belongs to the field, not to this robo, so members left from an earlier
    // application must go before new ones are collected.
    clearGroupAbility();
    for (const auto& ability : *abilities) {
        if (ability->target != 0)
            continue;
        if (ability->inGroup()) {
            setGroupAbility(ability);
            continue;
        }
        // One roll covers every cell of the application.
        if (!passesChance(*ability))
            continue;
        for (SectionSprite* cell : cells)
            if (receives(cell, *section_))
                giveAbility(*cell->getRobo(), ability);
    }
    // The returned list is the field's shared buffer, which the next draw overwrites. This loop
    // therefore has to finish before the second pass draws.
    for (const auto& ability : chooseGroupAbilities(-1))
        for (SectionSprite* cell : cells)
            if (receives(cell, *section_))
                giveAbility(*cell->getRobo(), ability);
    // This runs even when cells is empty, since abilities aimed at the player are anchored at the
    // user's own cell.
    applyTargetableAbilities(cells, phase);
}

// Requires the skill to have an ability list, as it dereferences the optional unchecked. The
// caller has already returned if there is none.
void RoboSprite::applyTargetableAbilities(std::span<SectionSprite* const> cells, int32_t phase)
{
    // Without this second clearing, the target 0 members of the first pass would enter this draw
    // too.
    clearGroupAbility();
    for (const auto& ability : *abilitiesOf(*model)) {
        // A negative ability phase fits every application. With phase 1 passed in, abilities of
        // phase -1 and 1 go on and one of phase 2 is skipped; with -1 passed in, only negative
        // phases go on.
        if (ability->target == 0 || (ability->phase >= 0 && ability->phase != phase))
            continue;
        if (ability->inGroup())
            setGroupAbility(ability);
        else
            applyToAll(ability, cells, true);
    }
    // The group draw has already weighed the rates, so a second roll here would lower the chance
    // twice.
    for (const auto& ability : chooseGroupAbilities(phase))
        applyToAll(ability, cells, false);
}

void RoboSprite::applyToAll(const std::shared_ptr<const AbilityDef>& ability, std::span<SectionSprite* const> cells,
                            bool roll)
{
    SectionSprite* const own[] = {section_};
    // The anchor decides both who is checked for guard and which grid the extent is measured on:
    // the user's own cell for the player target, otherwise each cell given.
    const std::span<SectionSprite* const> anchors =
        ability->target == AbilityDef::TARGET_PLAYER ? std::span<SectionSprite* const>(own) : cells;
    for (SectionSprite* anchor : anchors) {
        // One roll per anchor: an extent gets the ability whole or not at all.
        if (!receives(anchor, *section_) || (roll && !passesChance(*ability)))
            continue;
        SectionGroup& grid = *anchor->group;
        SectionList reached;
        switch (ability->extent) {
        case AbilityDef::EXTENT_ONE:
            reached.add(anchor);
            break;
        case AbilityDef::EXTENT_LINE:
            reached = grid.getLine(int32_t(anchor->ix));
            break;
        case AbilityDef::EXTENT_COLUMN:
            reached = grid.getColumn(int32_t(anchor->iy));
            break;
        case AbilityDef::EXTENT_ALL:
            reached = grid.getAll();
            break;
        case AbilityDef::EXTENT_POSITION:
            reached = grid.getPositionsSprite(ability->position);
            break;
        case AbilityDef::EXTENT_POSITION_SELF:
            reached = grid.getPositionsSprite(ability->position, anchor);
            break;
        default:
            break;
        }
        // Guard was checked on the anchor alone, so a guarded robo elsewhere in the extent still
        // receives the ability; it only has to be alive.
        for (SectionSprite* cell : reached)
            if (cell->isRoboAlive())
                giveAbility(*cell->getRobo(), ability);
    }
}

bool RoboSprite::passesChance(const AbilityDef& ability)
{
    // A certain ability takes no number from the field's random sequence.
    if (ability.rate >= 100)
        return true;
    return ability.passesChance(int32_t(std::floor(100 * field().rules.next())));
}

// The modifier goes on the receiver's model, while the countdown and the effect are optional
// display steps. The effect is shown through the giver's view at the receiver's position.
void RoboSprite::giveAbility(RoboSprite& receiver, const std::shared_ptr<const AbilityDef>& ability)
{
    receiver.model->addStatusModifier(ability);
    receiver.addModifierEffect(*ability);
    if (ability->showsCountdown())
        receiver.addModifierCountTime(*ability);
    if (!ability->effect.empty())
        view().effect(ability->effect, receiver.getPosWithOffset());
}

bool RoboSprite::hasAbilityPhase(int32_t phase) const
{
    const auto& abilities = abilitiesOf(*model);
    if (!abilities)
        return false;
    // Target and chance are not considered: a true result means an ability fits the phase, not
    // that one will land.
    return std::any_of(abilities->begin(), abilities->end(),
                       [phase](const auto& a) { return a->phase < 0 || a->phase == phase; });
}

void RoboSprite::addModifierEffect(const AbilityDef& ability)
{
    view().cue(*this, ability.isBuff ? RoboCue::BuffIcon : RoboCue::DebuffIcon, ability.efxId);
}

void RoboSprite::addModifierCountTime(const AbilityDef& ability)
{
    view().cue(*this, RoboCue::CountTime, ability.time);
}

void RoboSprite::addGroundDamageEffect(int32_t color)
{
    // The robo keeps the tint of the first colour until the tint is dropped.
    if (hasGroundDamageEffect_)
        return;
    hasGroundDamageEffect_ = true;
    // The cast to unsigned keeps a colour with its top bit set from turning negative: -1 is passed
    // as 4294967295, which a double holds exactly.
    view().cue(*this, RoboCue::GroundTint, double(uint32_t(color)));
}

void RoboSprite::removeGroundDamageEffect()
{
    if (!hasGroundDamageEffect_)
        return;
    // Dropping the flag lets the next ground damage set a new colour.
    hasGroundDamageEffect_ = false;
    view().cue(*this, RoboCue::GroundTintRemoved);
}

// ---- the cells of a skill use ----

void RoboSprite::applyAbilitiesForSkillTarget(SectionSprite* target, bool usePosition, int32_t phase)
{
    if (!abilitiesOf(*model))
        return;
    // A named cell takes the application alone, and usePosition then has no influence. Otherwise
    // the cells are worked out from the skill's own target and extent.
    if (target) {
        applyAbilities(*target, phase);
        return;
    }
    applyAbilitiesAround(getSkillTarget(), usePosition);
}

void RoboSprite::applyAbilitiesForSkillTarget(std::span<SectionSprite* const> targets, int32_t phase)
{
    if (abilitiesOf(*model))
        applyAbilities(targets, phase);
}

void RoboSprite::applyAbilitiesAround(SectionSprite* target, bool usePosition)
{
    const SkillDef& skill = *model->skilldef;
    if (!skill.abilities)
        return;
    SectionList cells;
    if (target) {
        // A power-up picks living robos by id from the whole grid of the target and ignores the
        // extent. Without a type parameter it selects nobody.
        if (skill.type == SkillDef::TYPE_POWERUP_ID) {
            for (SectionSprite* cell : target->group->getAll())
                if (cell->isRoboAlive() && skill.typeParam
                    && std::count(skill.typeParam->begin(), skill.typeParam->end(), cell->getRobo()->model->roboId))
                    cells.add(cell);
        } else {
            // The stencil of the self-centred extent lies on the user's own grid, around its cell.
            SectionGroup& grid = skill.extent == SkillDef::EXTENT_POSITION_SELF ? *section_->group : *target->group;
            const SectionSprite* centre = skill.extent == SkillDef::EXTENT_POSITION_SELF ? section_ : nullptr;
            if (skill.extent == SkillDef::EXTENT_POSITION || skill.extent == SkillDef::EXTENT_POSITION_SELF)
                usePosition = true;
            // The caller's flag overrides the extent, so even a skill reaching the whole grid uses
            // its position stencil when the flag is set.
            if (usePosition) {
                cells = grid.getPositionsSprite(skill.position, centre);
            } else {
                switch (skill.extent) {
                case SkillDef::EXTENT_ALL:
                    cells = grid.getAll();
                    break;
                case SkillDef::EXTENT_LINE:
                    cells = grid.getLine(int32_t(target->ix));
                    break;
                case SkillDef::EXTENT_COLUMN:
                    cells = grid.getColumn(int32_t(target->iy));
                    break;
                case SkillDef::EXTENT_ONE:
                    cells.add(target);
                    break;
                case SkillDef::EXTENT_JUST_BACK:
                    cells.add(target);
                    cells.add(grid.getRear(*target));
                    break;
                default:
                    break;
                }
            }
        }
    }
    // With no cell selected, one application without cells still gives the abilities anchored
    // at the user.
    if (cells.empty()) {
        applyAbilities(std::span<SectionSprite* const>(), -1);
        return;
    }
    // Each cell is an application of its own, with its own buff effect and chance rolls, unlike
    // the overload taking several cells, where a target 0 ability rolls once for all. An ability
    // anchored at the user is likewise tried once per cell.
    for (SectionSprite* cell : cells)
        applyAbilities(*cell, -1);
}

// ---- groups ----

void RoboSprite::setGroupAbility(const std::shared_ptr<const AbilityDef>& ability)
{
    field().groupAbilities.members.emplace_back(ability->group, ability);
}

void RoboSprite::clearGroupAbility()
{
    // Only the collected members go; the last chosen list stays until the next draw empties it.
    field().groupAbilities.members.clear();
}

const std::vector<std::shared_ptr<const AbilityDef>>& RoboSprite::chooseGroupAbilities(int32_t phase)
{
    GroupAbilityRoom& room = field().groupAbilities;
    std::vector<std::shared_ptr<const AbilityDef>>& chosen = room.chosen;
    chosen.clear();
    // A saved choice is returned without drawing and without looking at the members now collected.
    if (existsChoosenAbilities(phase)) {
        loadChoosenAbilities(phase, chosen);
        return chosen;
    }
    // The groups are drawn in ascending number, so that they are drawn in the same order every
    // time; a group's members in the order collected.
    int64_t previous = -1;
    // Each turn finds the smallest group number above the previous one. Members of groups 5, 2 and
    // 5 give group 2, then group 5, and then the search finds nothing and ends.
    for (;;) {
        int64_t group = INT64_MAX;
        for (const auto& [g, ability] : room.members)
            if (g > previous && g < group)
                group = g;
        if (group == INT64_MAX)
            break;
        previous = group;
        int64_t sum = 0;
        for (const auto& [g, ability] : room.members)
            if (g == group)
                sum += ability->rate;
        // A group with no chance at all is passed over without using up a random number.
        if (sum <= 0)
            continue;
        // Rates adding up to less than 100 leave the rest of the chance to nothing.
        const double range = double(std::max<int64_t>(sum, 100));
        // Subtracting the rates in turn finds the winner. With rates 30 and 50 the range is 100: a
        // random 0.5 gives r = 51, then 21, then -29, so the second wins; 0.875 gives 88, then 58,
        // then 8, so nobody does. With a sum above 100, the rates act as pure weights and somebody
        // wins.
        int64_t r = int64_t(std::floor(range * field().rules.next())) + 1;
        for (const auto& [g, ability] : room.members) {
            if (g != group)
                continue;
            r -= ability->rate;
            if (r <= 0) {
                chosen.push_back(ability);
                break;
            }
        }
    }
    if (model->skilldef->useSameGroupAbility)
        saveChoosenAbilities(phase, chosen);
    return chosen;
}

void RoboSprite::saveChoosenAbilities(int32_t phase, const std::vector<std::shared_ptr<const AbilityDef>>& list)
{
    // An entry without an ability marks the phase as drawn. If no group had a winner, the mark
    // alone makes later calls repeat that empty result instead of drawing again.
    if (!existsChoosenAbilities(phase))
        savedChoosenAbilities_.push_back(SavedChoice{phase, -1, nullptr});
    for (const auto& ability : list) {
        // Keeps one ability per phase and group, replacing an earlier one in place. The mark is
        // passed over because it has no ability.
        auto same = std::find_if(savedChoosenAbilities_.begin(), savedChoosenAbilities_.end(), [&](const SavedChoice& s) {
            return s.phase == phase && s.ability && s.group == ability->group;
        });
        if (same != savedChoosenAbilities_.end())
            same->ability = ability;
        else
            savedChoosenAbilities_.push_back(SavedChoice{phase, ability->group, ability});
    }
}

bool RoboSprite::existsChoosenAbilities(int32_t phase) const
{
    return std::any_of(savedChoosenAbilities_.begin(), savedChoosenAbilities_.end(),
                       [phase](const SavedChoice& s) { return s.phase == phase; });
}

void RoboSprite::loadChoosenAbilities(int32_t phase, std::vector<std::shared_ptr<const AbilityDef>>& list) const
{
    // The mark is left out, so a phase drawn without a winner adds nothing to the list.
    for (const SavedChoice& saved : savedChoosenAbilities_)
        if (saved.phase == phase && saved.ability)
            list.push_back(saved.ability);
}

void RoboSprite::clearChoosenAbilities()
{
    // The marks go as well, so the next draw of any phase is a fresh one.
    savedChoosenAbilities_.clear();
}

} // namespace tav
