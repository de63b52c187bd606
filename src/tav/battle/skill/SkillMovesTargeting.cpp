// The moves that turn normal fire instead of striking: a concentrate sets cells of the own grid
// on the skill target, a provoke the grid opposite the target; and the damage-on-time move that
// strikes its target once to leave its abilities on it.
#include "tav/battle/skill/SkillMoves.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>

namespace tav {

void SkillMoves::stateSkillConcentrateTarget(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnimeEither("extra_start", "psych_start");
    SectionSprite* target = robo.getSkillTarget();
    SectionGroup& own = robo.ownGroup();
    const SectionSprite& cell = robo.getSection();
    const SkillDef& skill = *robo.model->skilldef;
    // A column skill takes the cells that share the user's iy, a line skill those that share its
    // ix, and any other extent the whole grid. The cells are kept on the robo because both
    // callbacks below need them.
    robo.moveCells = skill.extent == SkillDef::EXTENT_COLUMN ? own.getColumn(int32_t(cell.iy))
                     : skill.extent == SkillDef::EXTENT_LINE   ? own.getLine(int32_t(cell.ix))
                                                               : own.getAll();
    robo.finishConcentratedEffect();
    const RoboDef& def = *robo.model->def;
    robo.addStateCallback(def.extraDelay, [&robo] {
        // The cells that fire now leave whoever held them before, here and in a provoke.
        const uint32_t set = RoboSprite::getBitFlagFromSections(robo.moveCells);
        // The clearing has to come before the new set. This robo stands in the same group, so
        // clearing afterwards could take away what it was just given.
        robo.ownGroup().removeConcentratedSections(set);
        robo.setConcentratedSections(set);
        robo.opposingGroup().removeProvokeOpponentSections(set);
        robo.showConcentratedEffect();
    });
    // This runs 300 after the cells were claimed above. Without a target no fire is turned, but
    // the abilities and the return to idle still follow.
    robo.addStateCallback(300 + int64_t(def.extraDelay), [&robo, target] {
        robo.playFireVoice();
        robo.affectPlayer();
        // The skill's power is the time of the concentrate here.
        if (target)
            robo.moveCells.concentrateTarget(*target, robo.model->skilldef->power, true);
        robo.showSkillTargetMarker(target);
        // The target is swapped for the user's own cell, so the abilities below land on the user
        // and not on the robo being fired at. The marker is shown first, while the target is still
        // at hand.
        robo.removeSkillTarget(target);
        robo.addSkillTarget(&robo.getSection());
        robo.applyAbilitiesForSkillTarget();
        robo.changeState(RoboSprite::STATE_IDLE, robo.model->rsrcDef->extraDuration);
    });
}

void SkillMoves::stateSkillProvoke(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnimeEither("extra_start", "psych_start");
    robo.finishProvokeEffect();
    robo.addStateCallback(600 + int64_t(robo.model->def->extraDelay), [&robo] {
        robo.playFireVoice();
        if (SectionSprite* target = robo.getSkillTarget()) {
            // The grid that is provoked is found from the target's own group, so it is the one
            // facing the target.
            SectionGroup& provoked = robo.manager().getEnemyGroup(*target->group);
            provoked.concentrateTarget(*target, robo.model->skilldef->power, false);
            const uint32_t set = RoboSprite::getBitFlagFromSections(provoked.getAll());
            // A cell can follow only one order. Earlier provokes by the user's side and
            // concentrates by the other side let go of these cells, and the new claim is set after
            // the user's own side is cleared.
            robo.ownGroup().removeProvokeOpponentSections(set);
            robo.setProvokeOpponentSections(set);
            robo.opposingGroup().removeConcentratedSections(set);
            robo.showProvokeEffect();
        }
        const std::string& effect = robo.model->skilldef->effect;
        if (!effect.empty())
            robo.view().effect(effect, robo.getPosWithOffset(), robo.playerSide() ? 1 : -1);
        robo.applyAbilitiesForSkillTarget();
        robo.affectPlayer();
        robo.changeState(RoboSprite::STATE_IDLE, robo.model->rsrcDef->extraDuration);
    });
}

// The first call lays the path and the attack animation. Each later call waits for pathSpeed to
// reach zero and then strikes.
void SkillMoves::stateSkillDamageOnTimeTarget(RoboSprite& robo, int32_t, int32_t lastTime)
{
    const RoboDef& rsrc = *robo.model->rsrcDef;
    if (lastTime == 0) {
        robo.playAnime("forward_start");
        robo.clearPath();
        SectionSprite* target = robo.getSkillTarget();
        const RoboSprite* victim = target ? target->getRobo() : nullptr;
        // The spot beside the target's robo, or its cell's centre when the robo is gone.
        const double tx = victim ? victim->centerX() : target ? target->x + target->width / 2 : robo.centerX();
        const double ty = victim ? victim->centerY() : target ? target->y + target->height / 2 : robo.centerY();
        const double s = robo.playerSide() ? 1 : -1;
        const double o = -s * (victim && victim->isLargeRobo() ? 40 : 20);
        // For a player robo of width 50 and a small target, the spot is 20 right of the target's
        // centre: -20 + 40. Against a large robo it is the centre itself, and for the other side
        // the signs are mirrored.
        const double beside = tx + o + s * 0.8 * robo.width;
        double approach = 400;
        // An air robo first rises 100 above its place and then dives, each leg at its own speed.
        // Others run straight there at 760.
        if (robo.model->isAirRobo()) {
            robo.addPathNode(robo.centerX() + o + s * 60, robo.centerY() - 100, 360);
            robo.addPathNode(beside, ty - 5, 1040);
            robo.becomeFloating(true);
            robo.followPath();
            approach = 500;
        } else {
            robo.addPathNode(beside, ty + 1);
            robo.followPath(760);
        }
        const int64_t begin = std::max<int64_t>(0, int64_t(robo.calculatePathArrivalTime()) - rsrc.slashBeginOffset);
        robo.addStateCallback(begin, [&robo, approach] {
            robo.playAnime("fight_start");
            // The speed changes only while the robo is still moving. pathSpeed is also the sign of
            // arrival below, so setting it after the path has ended would hold back the strike.
            if (robo.existsPathMotion())
                robo.pathSpeed = approach;
        });
    }
    robo.sort();
    if (robo.pathSpeed != 0)
        return;
    robo.velocity = {};
    // The target cell is noted before the damage, so the abilities spread around the cell that was
    // struck, whatever the damage does to the target list.
    SectionSprite* struck = robo.getSkillTarget();
    robo.applyDamageForSkillTarget();
    robo.applyAbilitiesAround(struck);
    // The jump home waits for the slash to play out, plus 100.
    robo.changeState(RoboSprite::STATE_JUMPHOMING, int64_t(robo.model->def->slashDuration) + 100);
}

} // namespace tav
