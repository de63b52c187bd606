// What the moves of lasers, volleys, bombardments and support and area skills share: the recoil,
// the hits and the card step, the lane follow-up pick, the shuffle, the phase of abilities after
// a move, and the ways in and out of a move.
#pragma once

#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionSprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tav {

struct RoboDef;
struct SkillDef;

namespace skillmove {

const SkillDef& skill(const RoboSprite& robo);
const RoboDef& def(const RoboSprite& robo);
const RoboDef& rsrc(const RoboSprite& robo);

// +1 for the player's side, whose back is +x; -1 for the enemy's.
double backward(const RoboSprite& robo);
// A one-node path to the centre moved `distance` px backward.
void stepBack(RoboSprite& robo, double distance, double speed);
void recoil(RoboSprite& robo, double speed);
// "extra_start", or "shoot_start" and then "shoot_loop" on an armature without it.
void playShootStart(RoboSprite& robo);
// The shot pose: the start, the voice at 600, the recoil at 700; at 800 the velocity cleared,
// "extra_skill", and `fire` at the target (the skill target then, unless one is given), or a walk
// home without one.
void shootPose(RoboSprite& robo, std::function<void(SectionSprite& target)> fire, SectionSprite* target = nullptr);
// The beam from the muzzle: the effect "shell_" + the skill's shell, and the skill sound.
void beam(RoboSprite& robo);
// The first leg of a run along the ground at the enemy, with the run smoke.
void startRun(RoboSprite& robo);
// The centre of the robo on a cell, or of the cell when none stands there.
FieldPoint targetCentre(const SectionSprite& cell);
FieldPoint cellCentre(const SectionSprite& cell);
// The skill's effect at the robo's anchor, when the skill names one.
void skillEffect(RoboSprite& robo);
// The first leg of a run towards the enemy: past the own grid's front-most robo when it stands
// ahead of this one.
void addDetour(RoboSprite& robo);

// The abilities of the phase on the cell, then the full damage.
void hit(RoboSprite& robo, SectionSprite* cell, int32_t phase = -1);
// The skill's card loss, once something was hit.
void hitCheck(RoboSprite& robo);
// The hit on a cell's robo with its impact effect; the robo is held, since the hit may move it.
void hitWithImpact(RoboSprite& robo, SectionSprite& cell, int32_t phase = -1);
void walkHome(RoboSprite& robo, int64_t delay = 0);
// The skill target of a move that runs at it; without one the robo goes home and none is answered.
SectionSprite* targetOrHome(RoboSprite& robo);
bool abilityHitRequired();

// Up to two more robos of the target's lane, behind it first, as the cells they stand on. With
// `frontForSecond`, a lone target behind is joined by the one in front.
std::vector<SectionSprite*> laneFollowUp(SectionSprite& target, bool frontForSecond = false);

// Swaps entry i with the entry at floor(u × length), for every i in turn.
template <class T>
void shuffle(RoboSprite& robo, std::vector<T>& list)
{
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        size_t j = size_t(robo.field().rules.next() * double(n));
        if (j >= n)
            j = n - 1;
        std::swap(list[i], list[j]);
    }
}

// The phase of abilities after a move: a pose `poseDelay` ms from now, the skill's effect 300 ms
// into it, the abilities of the phase on the target `abilityDelay` ms into it, then the end of the
// pose and the walk home `duration` ms later.
struct AbilityPhase {
    int64_t poseDelay;
    int64_t abilityDelay;
    int32_t duration;
    int32_t phase;
};
void runAbilityPhase(RoboSprite& robo, SectionSprite* target, AbilityPhase steps);
// The same once the rule allows it (abilities of the phase, and a hit when the rule asks for
// one); else a walk home after `otherwise` ms.
void finishWithAbilities(RoboSprite& robo, SectionSprite* target, AbilityPhase steps, int64_t otherwise);

} // namespace skillmove
} // namespace tav
