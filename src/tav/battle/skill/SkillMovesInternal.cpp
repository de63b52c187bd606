/*
 * Supplies the steps from which the skill moves are put together: poses timed by state callbacks,
 * runs and recoils made of path nodes, hits on cells, and the choice between a closing ability
 * phase and the walk home. Most of the timed helpers only schedule their work and return at once,
 * so what they are given must still be valid when the callbacks run. A move usually enters through
 * a pose or a run, strikes through the hit helpers and leaves through finishWithAbilities or
 * walkHome.
 */
#include "tav/battle/skill/SkillMovesInternal.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>

namespace tav::skillmove {

const SkillDef& skill(const RoboSprite& robo)
{
    // The definitions are dereferenced unchecked here and in the two accessors below, so the robo
    // must have a model with all of them set.
    return *robo.model->skilldef;
}

const RoboDef& def(const RoboSprite& robo)
{
    return *robo.model->def;
}

const RoboDef& rsrc(const RoboSprite& robo)
{
    return *robo.model->rsrcDef;
}

double backward(const RoboSprite& robo)
{
    return robo.playerSide() ? 1 : -1;
}

void stepBack(RoboSprite& robo, double distance, double speed)
{
    robo.clearPath();
    // With the centre at x 300 and a distance of 40, a player's robo backs off to 340 and an
    // enemy's to 260; y stays as it is.
    robo.addPathNode(robo.centerX() + backward(robo) * distance, robo.centerY());
    robo.followPath(speed);
}

void recoil(RoboSprite& robo, double speed)
{
    stepBack(robo, 40, speed);
}

void playShootStart(RoboSprite& robo)
{
    // The result of playAnime decides: false means the first pose could not be played.
    if (!robo.playAnime("extra_start"))
        robo.playAnime("shoot_start", -1, "shoot_loop");
}

void shootPose(RoboSprite& robo, std::function<void(SectionSprite& target)> fire, SectionSprite* target)
{
    playShootStart(robo);
    robo.addStateCallback(600, [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(700, [&robo] { recoil(robo, 250); });
    // `fire` is moved into the callback and runs long after this function has returned, so it must
    // not refer to the caller's locals.
    robo.addStateCallback(800, [&robo, fire = std::move(fire), target] {
        // The recoil begun at 700 gets 100 ms before it is stopped here, so the shot leaves a robo
        // at rest.
        robo.velocity = {};
        robo.playAnime("extra_skill");
        SectionSprite* aimed = target ? target : robo.getSkillTarget();
        if (aimed)
            fire(*aimed);
        else
            walkHome(robo, 200);
    });
}

void startRun(RoboSprite& robo)
{
    robo.playAnime("forward_start");
    robo.showSmoke();
    // The old path goes first, because addDetour only appends. The caller still has to add the
    // goal and call followPath.
    robo.clearPath();
    addDetour(robo);
}

void beam(RoboSprite& robo)
{
    const std::string& shell = skill(robo).shell;
    if (!shell.empty()) {
        robo.view().effect("shell_" + shell, robo.getPosWithOffset(), robo.playerSide() ? 1 : -1);
        robo.sort();
    }
    // Outside the test, so a skill without a shell still sounds.
    robo.playSkillSound();
}

FieldPoint cellCentre(const SectionSprite& cell)
{
    return {cell.x + cell.width / 2, cell.y + cell.height / 2};
}

FieldPoint targetCentre(const SectionSprite& cell)
{
    if (const RoboSprite* robo = cell.getRobo())
        return {robo->centerX(), robo->centerY()};
    return cellCentre(cell);
}

void skillEffect(RoboSprite& robo)
{
    const std::string& effect = skill(robo).effect;
    if (!effect.empty())
        robo.view().effect(effect, robo.getPosWithOffset(), robo.playerSide() ? 1 : -1);
}

void addDetour(RoboSprite& robo)
{
    const RoboSprite* front = robo.ownGroup().getMostFrontRobo();
    // When this robo is itself the front-most, the two columns are equal and no node is added.
    if (front && front->getSection().ix < robo.getSection().ix)
        robo.addPathNode(front->getSection().x, robo.centerY() - 10);
}

void hit(RoboSprite& robo, SectionSprite* cell, int32_t phase)
{
    robo.applyAbilitiesForSkillTarget(cell, false, phase);
    robo.applyDamageForSkillTarget(cell);
}

void hitCheck(RoboSprite& robo)
{
    if (robo.skillTargetHit > 0)
        robo.affectPlayer();
}

void hitWithImpact(RoboSprite& robo, SectionSprite& cell, int32_t phase)
{
    // Taken before the hit, since afterwards the cell may hold another robo or none; the impact
    // belongs to the one that was struck. An empty cell still gets the plain hit.
    RoboSprite* victim = cell.getRobo();
    if (!victim) {
        hit(robo, &cell, phase);
        return;
    }
    const std::shared_ptr<FieldEntity> hold = victim->shared_from_this();
    hit(robo, &cell, phase);
    robo.generateSkillImpactSprite(*victim);
}

void walkHome(RoboSprite& robo, int64_t delay)
{
    robo.changeState(RoboSprite::STATE_WALKHOMING, delay);
}

SectionSprite* targetOrHome(RoboSprite& robo)
{
    SectionSprite* target = robo.getSkillTarget();
    // The robo has already been sent home when null is answered, so the caller only has to return.
    if (!target)
        robo.homingReturn();
    return target;
}

bool abilityHitRequired()
{
    return GameSetting::hasRuleFlag(RuleDef::RULEFLAG_AMEND_ABILITY_HIT);
}

std::vector<SectionSprite*> laneFollowUp(SectionSprite& target, bool frontForSecond)
{
    SectionGroup& grid = *target.group;
    auto targetable = [](const RoboSprite* robo) { return robo && robo->getSection().isRoboSkillTargetable(); };
    // If the first robo behind cannot be targeted, the one behind it takes its place and no second
    // is sought there. With an untargetable A and then a targetable B behind, the pick is B alone,
    // or B and the robo in front with `frontForSecond`.
    RoboSprite* r1 = grid.getRearRobo(target, true);
    RoboSprite* r2 = nullptr;
    if (r1) {
        if (targetable(r1))
            r2 = grid.getRearRobo(r1->getSection(), true);
        else
            r1 = grid.getRearRobo(r1->getSection(), true);
    }
    // Nothing usable behind: the same search runs towards the front. r2 is still null at this
    // point.
    if (!targetable(r1)) {
        r1 = grid.getFrontRobo(target, true);
        if (r1) {
            if (targetable(r1))
                r2 = grid.getFrontRobo(r1->getSection(), true);
            else
                r1 = grid.getFrontRobo(r1->getSection(), true);
        }
    } else if (frontForSecond && !r2) {
        r2 = grid.getFrontRobo(target, true);
    }
    std::vector<SectionSprite*> picked;
    // The second pick was not tested when it was found, so both pass the test here; the result may
    // be empty.
    for (RoboSprite* robo : {r1, r2})
        if (targetable(robo))
            picked.push_back(&robo->getSection());
    return picked;
}

void runAbilityPhase(RoboSprite& robo, SectionSprite* target, AbilityPhase steps)
{
    robo.addStateCallback(steps.poseDelay, [&robo, target, steps] {
        robo.playAnimeEither("extra_start", "psych_start");
        robo.addStateCallback(300, [&robo] { skillEffect(robo); });
        robo.addStateCallback(steps.abilityDelay, [&robo, target, steps] {
            if (target)
                robo.applyAbilitiesForSkillTarget(target, false, steps.phase);
            // The closing pose starts 150 ms before the walk home: at 350 for a duration of 500,
            // and at once for one of 100.
            robo.addStateCallback(std::max(0, steps.duration - 150),
                                  [&robo] { robo.playAnimeEither("extra_finish", "psych_finish"); });
            robo.addStateCallback(steps.duration, [&robo] { walkHome(robo); });
        });
    });
}

void finishWithAbilities(RoboSprite& robo, SectionSprite* target, AbilityPhase steps, int64_t otherwise)
{
    if (robo.hasAbilityPhase(steps.phase) && (!abilityHitRequired() || robo.skillTargetHit > 0))
        runAbilityPhase(robo, target, steps);
    else
        walkHome(robo, otherwise);
}

} // namespace tav::skillmove
