// The steps that the skill moves share: the cards the opposing side loses, the impact and muzzle
// effects, the fire voice, the way home, the cells an entangling strike reaches, and the bit sets
// of the cells that fire for a concentrate or a provoke.
#include "tav/battle/field/RoboSprite.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>
#include <cmath>

namespace tav {

void RoboSprite::affectPlayer()
{
    if (model->skilldef->destroyNum > 0)
        destroyCards();
}

void RoboSprite::destroyCards()
{
    const SkillDef& skill = *model->skilldef;
    // The flag names the side that loses the cards, which is the one opposite this robo.
    arranger().destroyCards(skill.destroyType, skill.destroyNum, !playerSide());
}

// Shows the effect named by the skill's impact, or by its shell when impact is empty. The word
// NONE switches the effect off, which an empty name cannot do because of that fallback.
void RoboSprite::generateSkillImpactSprite(RoboSprite& target)
{
    const SkillDef& skill = *model->skilldef;
    if (skill.impact == "NONE")
        return;
    const std::string& name = skill.impact.empty() ? skill.shell : skill.impact;
    if (name.empty())
        return;
    // Scatters the effect around the hit point; a draw of 0.25 gives -3 across and -6 in height.
    // The numbers come from looks and not from rules, so effects do not use up draws that decide
    // the battle.
    const double jitterX = field().looks.next() * 12 - 6;
    const double jitterY = field().looks.next() * 24 - 12;
    view().effect("exp_" + name, calcImpactEffectPos(target, jitterX, jitterY), playerSide() ? 1 : -1);
    manager_->requestSort();
}

void RoboSprite::generateSkillMuzzleSprite(std::string_view muzzle, int32_t muzzleBoneIndex)
{
    if (!muzzle.empty())
        view().muzzle(*this, muzzle, muzzleBoneIndex);
}

// Picks the way home from where the robo stands relative to the centre of its cell. It jumps when
// it is ahead of its cell, or level with it across while the cell lies higher up by more than
// HOMING_LIMIT. It dashes for other distances beyond the limit, and walks when both are within it.
void RoboSprite::homingReturn(int64_t interval)
{
    const double dx = section_->x + section_->width / 2 - centerX();
    const double dy = section_->y + section_->height / 2 - centerY();
    // Towards the opposing grid: left on the player's side, right on the enemy's.
    const bool ahead = playerSide() ? dx > HOMING_LIMIT : dx < -HOMING_LIMIT;
    if (ahead || (std::fabs(dx) <= HOMING_LIMIT && dy < -HOMING_LIMIT))
        changeState(STATE_JUMPHOMING, interval);
    else if (std::fabs(dx) > HOMING_LIMIT || std::fabs(dy) > HOMING_LIMIT)
        changeState(STATE_DASHHOMING, interval);
    else
        changeState(STATE_WALKHOMING, interval);
}

void RoboSprite::playFireVoice()
{
    const std::optional<std::vector<int32_t>>& voices = model->def->skillFireVoiceIds;
    if (!voices || voices->empty())
        return;
    const size_t pick = size_t(std::floor(field().looks.next() * double(voices->size())));
    // With three voices a draw of 0.7 gives index 2. The min() keeps the index inside the list
    // should the draw ever reach 1.
    view().voice(*this, (*voices)[std::min(pick, voices->size() - 1)]);
}

void RoboSprite::sort()
{
    manager_->requestSort();
}

// The struck cell always comes first in the list, whether or not its robo can still be targeted.
// Which other cells follow depends on extent; an extent not listed here leaves the struck cell
// alone.
SectionList RoboSprite::getEntangleSkillTargets(int32_t extent, SectionSprite& target)
{
    SectionGroup& grid = *target.group;
    SectionList cells;
    cells.add(&target);
    auto addTargetable = [&](SectionSprite* cell) {
        if (cell && cell->isRoboSkillTargetable())
            cells.add(cell);
    };
    switch (extent) {
    case SkillDef::EXTENT_JUST_BACK:
        addTargetable(grid.getRear(target));
        break;
    case SkillDef::EXTENT_AROUND_BACK:
        addTargetable(grid.getRear(target));
        addTargetable(grid.getLeft(target));
        addTargetable(grid.getRight(target));
        break;
    case SkillDef::EXTENT_BACK_SIDE:
        // The sides are those of the rear cell, not of the target. With no rear cell, or a
        // destroyed one, nothing beyond the target is reached.
        if (SectionSprite* rear = grid.getRear(target)) {
            addTargetable(rear);
            addTargetable(grid.getRight(*rear));
            addTargetable(grid.getLeft(*rear));
        }
        break;
    case SkillDef::EXTENT_COLUMN:
        // Takes the cells of the column as they are, without asking whether a robo there can be
        // targeted, and so does the line below. The target is skipped because it is in the list
        // already.
        for (SectionSprite* cell : grid.getColumn(int32_t(target.iy)))
            if (cell != &target)
                cells.add(cell);
        break;
    case SkillDef::EXTENT_LINE:
        for (SectionSprite* cell : grid.getLine(int32_t(target.ix)))
            if (cell != &target)
                cells.add(cell);
        break;
    default:
        break;
    }
    return cells;
}

// ---- concentrate and provoke ----

uint32_t RoboSprite::getBitFlagFromSections(const SectionList& cells)
{
    // Cells without a living robo give no bit, so nobody waits for a shot from them. With no
    // living robo at all the result is 0.
    uint32_t bits = 0;
    for (SectionSprite* cell : cells)
        if (cell->isRoboAlive())
            bits |= cell->getBit();
    return bits;
}

void RoboSprite::removeConcentratedSections(uint32_t f)
{
    // With nothing pending there is nothing to end, so late calls do no harm.
    if (concentratedSections == 0)
        return;
    // Removing the bit 2 from the set 6 leaves 4 and the effect stays; removing 4 after that
    // empties the set and ends the effect.
    concentratedSections &= ~f;
    if (concentratedSections == 0)
        finishConcentratedEffect();
}

void RoboSprite::showConcentratedEffect()
{
    concentratedEffectShown_ = true;
    view().cue(*this, RoboCue::ConcentrateEffectShown);
}

void RoboSprite::finishConcentratedEffect()
{
    // The set can run empty without the effect ever having been shown; the flag keeps the
    // finishing cue paired with a shown one.
    if (!concentratedEffectShown_)
        return;
    concentratedEffectShown_ = false;
    view().cue(*this, RoboCue::ConcentrateEffectFinished);
}

// The counterpart of removeConcentratedSections() for a provoke, with its own bit set and its own
// flag, so that both can run on one robo at once.
void RoboSprite::removeProvokeOpponentSections(uint32_t f)
{
    if (provokeOpponentSections == 0)
        return;
    provokeOpponentSections &= ~f;
    if (provokeOpponentSections == 0)
        finishProvokeEffect();
}

void RoboSprite::showProvokeEffect()
{
    provokeEffectShown_ = true;
    view().cue(*this, RoboCue::ProvokeEffectShown);
}

void RoboSprite::finishProvokeEffect()
{
    // Also makes a second call harmless, since the flag is cleared before the cue is sent.
    if (!provokeEffectShown_)
        return;
    provokeEffectShown_ = false;
    view().cue(*this, RoboCue::ProvokeEffectFinished);
}

} // namespace tav
