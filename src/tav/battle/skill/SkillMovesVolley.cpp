// The bombing runs, the laser run along a lane, the shell volleys, the explosion along a depth
// line, the swap of robos between cells and the disturbance.
#include "tav/battle/skill/SkillMoves.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/skill/SkillMovesInternal.h"
#include "tav/battle/skill/SkillShellLaunch.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace tav {

using namespace skillmove;

namespace {

// The skill's shell at a cell, as the volleys fire it.
int32_t shellTo(RoboSprite& robo, SectionSprite& cell, int32_t muzzleBoneIndex = 2)
{
    const SkillDef& s = skill(robo);
    // Speed and spread stay at the launcher's defaults of 1000 and 0, so the end point is fixed
    // and the answer, a flight time in ms, depends on the distance and the shell's motion. The
    // callers time their hits by it.
    return SkillShellLaunch::startShootFromRobo(robo, cell, s.shell, s.shellMotion, s.muzzle, muzzleBoneIndex);
}

// The rear cell of a cell and its rear, when they exist and their robos may be struck.
SectionSprite* targetableRear(SectionSprite* cell, int32_t steps)
{
    // Cells passed on the way are not tested, so an empty cell one step back does not prevent a
    // hit two steps back. Running out of cells leaves null and ends the loop.
    for (int32_t i = 0; cell && i < steps; ++i)
        cell = cell->group->getRear(*cell);
    return cell && cell->isRoboSkillTargetable() ? cell : nullptr;
}

// The follow-up hit of a volley on a cell behind its target.
void hitBehind(RoboSprite& robo, SectionSprite* target, int32_t steps, int32_t phase = -1)
{
    // The sound comes before the test, so the volley is heard even when no cell behind can be
    // struck.
    robo.playSkillSound();
    if (SectionSprite* cell = targetableRear(target, steps)) {
        robo.addSkillTarget(cell);
        hit(robo, cell, phase);
    }
}

// The slow-down of a bombing run, `beginOffset` ms before the path ends, and the drop after it.
void bombingApproach(RoboSprite& robo, int64_t pathTime, bool stealth, std::function<void()> drop)
{
    const int64_t beginOffset = rsrc(robo).slashBeginOffset;
    // With a path of 1500 ms and an offset of 400, the voice comes at 1000, the slow-down at 1100
    // and the drop at 1550. On a path shorter than the offset the first two are clamped to 0, and
    // the drop then comes at offset + 50.
    robo.addStateCallback(std::max<int64_t>(0, pathTime - beginOffset - 100), [&robo] { robo.playFireVoice(); });
    // The offset and the drop are captured by value, because this function has long returned when
    // the callback runs.
    robo.addStateCallback(std::max<int64_t>(0, pathTime - beginOffset), [&robo, stealth, beginOffset, drop] {
        // The stealth run plays fight_start itself, 600 ms into its drop.
        if (!stealth)
            robo.playAnime("fight_start");
        if (robo.existsPathMotion())
            robo.pathSpeed = 240;
        robo.addStateCallback(beginOffset + 50, drop);
    });
}

// The start of a bombing run: the climb behind and the run to the point the second node names.
int64_t bombingRun(RoboSprite& robo, FieldPoint second, double speed)
{
    robo.playAnime("forward_start");
    robo.showSmoke();
    // Old nodes must go first, or the robo would finish an earlier path before the run. y grows
    // downwards, so the first new node lies 100 px above the centre.
    robo.clearPath();
    robo.addPathNode(robo.centerX() + 60 * backward(robo), robo.centerY() - 100, 360);
    robo.addPathNode(second.x, second.y, speed);
    robo.becomeFloating(true);
    robo.followPath();
    // Taken once the path is running, this time covers both nodes; bombingApproach counts back
    // from it.
    return robo.calculatePathArrivalTime();
}

// The side offset of a bombing run by the target's size, towards the attacker's side.
double bombingOffset(const RoboSprite& robo, const SectionSprite& target)
{
    return (target.isLargeRobo() ? 50 : 30) * backward(robo);
}

// Beyond the edge of its own side, from where a robo that flew off comes back into its cell.
double offscreenX(const RoboSprite& robo)
{
    // A robo 120 px wide waits at -220, or 220 px past the right edge on the player's side, so
    // that none of it shows on the canvas.
    return robo.playerSide() ? RoboSprite::CANVAS_WIDTH + robo.width + 100 : -robo.width - 100;
}

} // namespace

void SkillMoves::stateSkillBombardment(RoboSprite& robo, int32_t currentTime, int32_t lastTime)
{
    // The run is set up in the one call whose step crosses 200 ms. Everything after that hangs on
    // callbacks, so a second pass would schedule the hits twice.
    if (!RoboSprite::isPassed(200, currentTime, lastTime))
        return;
    SectionSprite* target = targetOrHome(robo);
    if (!target)
        return;
    const FieldPoint at = targetCentre(*target);
    const int64_t pathTime = bombingRun(robo, {at.x + bombingOffset(robo, *target), at.y - 30}, 880);
    // Counted from the drop, the target is struck at 100 ms, the cell behind it at 300 and the one
    // behind that at 500. hitCheck waits for the last, when all three hits have been dealt.
    bombingApproach(robo, pathTime, false, [&robo, target] {
        robo.view().effect("shell_" + skill(robo).shell, cellCentre(*target), robo.playerSide() ? 1 : -1);
        robo.sort();
        robo.addStateCallback(100, [&robo] {
            robo.playSkillSound();
            robo.applyAbilitiesForSkillTarget();
            robo.applyDamageForSkillTarget();
        });
        robo.addStateCallback(300, [&robo, target] { hitBehind(robo, target, 1); });
        robo.addStateCallback(500, [&robo, target] {
            hitBehind(robo, target, 2);
            hitCheck(robo);
        });
        // The flight off the far edge runs beside the hits.
        robo.clearPath();
        // A player's robo leaves to the left and an enemy's to the right, opposite to the side
        // offscreenX brings it back from.
        const double farX = robo.playerSide() ? -568 : 1704;
        robo.addPathNode(farX, robo.centerY() - 240, 0, [&robo] {
            // The flight can outlast the skill. If another state has taken over by then, neither
            // its position nor its state may be overwritten.
            if (robo.state != RoboSprite::STATE_SKILL)
                return;
            robo.make(offscreenX(robo), -100);
            robo.changeState(RoboSprite::STATE_JUMPHOMING, 300);
        });
        robo.followPath(580);
    });
}

void SkillMoves::stateSkillStealthBombardment(RoboSprite& robo, int32_t currentTime, int32_t lastTime)
{
    if (!RoboSprite::isPassed(200, currentTime, lastTime))
        return;
    SectionSprite* target = targetOrHome(robo);
    if (!target)
        return;
    // The bar stays hidden until the matching BarShown cue in the last callback, just before the
    // jump home.
    robo.view().cue(robo, RoboCue::BarHidden);
    // The aim follows the robo in the cell; an empty cell lends its own place and width instead.
    const RoboSprite* victim = target->getRobo();
    const double vx = victim ? victim->x : target->x;
    const double vw = victim ? victim->width : target->width;
    const double o = bombingOffset(robo, *target);
    // Behind the target as the bomber sees it.
    const double behindX = robo.playerSide() ? vx + o - vw : vx + o + 2 * vw;
    // With vx 300 and vw 100, a player's robo with an o of 30 heads for x 230, and an enemy's with
    // an o of -30 for 470.
    const int64_t pathTime = bombingRun(robo, {behindX, targetCentre(*target).y - 10}, 1200);
    // Unseen, it turns round to run at the target from behind.
    robo.addStateCallback(350, [&robo] {
        // The fade runs from 350 to 600 ms, and the turn waits for its end, or the robo would be
        // seen flipping.
        robo.fade(250, 0);
        robo.addStateCallback(250, [&robo] { robo.view().cue(robo, RoboCue::TurnedRound, 1); });
    });
    // Counted from the drop, the robo fades in over 400 ms, runs in at 600, strikes at 1000, flies
    // off at 1100 and jumps home at 1500.
    bombingApproach(robo, pathTime, true, [&robo, target] {
        robo.fade(400, 1);
        robo.addStateCallback(600, [&robo] {
            robo.playAnime("fight_start");
            robo.clearPath();
            robo.addPathNode(568 + 100 * backward(robo), robo.centerY() - 30);
            robo.followPath(480);
        });
        robo.addStateCallback(1000, [&robo, target] {
            // The effect faces the opposite way to the plain bombardment's, since this robo
            // strikes from behind. There are no follow-up hits, so hitCheck can run in the same
            // callback.
            robo.view().effect("shell_" + skill(robo).shell, cellCentre(*target), robo.playerSide() ? -1 : 1);
            robo.sort();
            robo.playSkillSound();
            robo.applyAbilitiesForSkillTarget();
            robo.applyDamageForSkillTarget();
            hitCheck(robo);
        });
        robo.addStateCallback(1100, [&robo] {
            robo.clearPath();
            robo.addPathNode(robo.playerSide() ? RoboSprite::CANVAS_WIDTH + 100 : -100, robo.centerY() - 600);
            robo.followPath(800);
            robo.addStateCallback(50, [&robo] {
                robo.fade(200, 0);
                robo.addStateCallback(200, [&robo] {
                    // Path and velocity are dropped before the move; leftover motion would carry
                    // the robo away from the point where it waits for 150 ms.
                    robo.clearPath();
                    robo.velocity = {};
                    robo.make(offscreenX(robo), robo.getSection().y);
                    robo.addStateCallback(150, [&robo] {
                        // Direction, alpha and bar are restored while the robo is still beyond the
                        // edge, so the change is not seen and it jumps home looking normal.
                        robo.view().cue(robo, RoboCue::TurnedRound, 0);
                        robo.alpha = 1;
                        robo.view().cue(robo, RoboCue::BarShown);
                        robo.changeState(RoboSprite::STATE_JUMPHOMING, 300);
                    });
                });
            });
        });
    });
}

void SkillMoves::stateSkillShootLaserMoveSingle(RoboSprite& robo, int32_t, int32_t lastTime)
{
    // The whole move is laid out in the first call of the state, when lastTime is 0. Later calls
    // return here and the callbacks carry the move on.
    if (lastTime != 0)
        return;
    SectionSprite* target = targetOrHome(robo);
    if (!target)
        return;
    // The run ends before the foremost cell of the lane even when the target stands further back,
    // so the robo does not run into those in front.
    const SectionSprite& front = *target->getMostFront();
    startRun(robo);
    // With front.x 300, front.width 100 and a robo 80 wide, the node lies at 440 for the player's
    // side and at 260 for the enemy's, which puts the robo edge to edge with the cell.
    const double x = robo.playerSide() ? front.x + front.width + robo.width / 2 : front.x - robo.width / 2;
    robo.addPathNode(x, cellCentre(front).y + 1);
    robo.followPath(760);
    const int64_t begin = rsrc(robo).slashBeginOffset;
    const int64_t duration = rsrc(robo).slashDuration;
    // The count is shared because it outlives this call: one callback raises it at begin + 900 and
    // another reads it at begin + duration + 1100.
    auto damaged = std::make_shared<int32_t>(0);
    robo.addStateCallback(robo.calculatePathArrivalTime(), [&robo, target, begin, duration, damaged] {
        robo.hideSmoke();
        robo.playAnime("extra_start", -1, "extra_loop");
        robo.addStateCallback(begin, [&robo] { beam(robo); });
        robo.addStateCallback(begin + 650, [&robo] { robo.playFireVoice(); });
        robo.addStateCallback(begin + 750, [&robo] {
            robo.playAnime("extra_skill");
            recoil(robo, 200);
        });
        robo.addStateCallback(begin + 900, [&robo, damaged] {
            // The target is asked for again when the beam strikes, as it may have changed during
            // the run. With none, the count stays 0 and the robo jumps home below.
            SectionSprite* struck = robo.getSkillTarget();
            if (!struck)
                return;
            auto strike = [&robo, damaged](SectionSprite& cell) {
                RoboSprite* victim = cell.getRobo();
                // The damage may remove the robo from the field; this pointer keeps it alive for
                // the impact effect that follows.
                const std::shared_ptr<FieldEntity> hold = victim ? victim->shared_from_this() : nullptr;
                robo.applyAbilitiesForSkillTarget(&cell, false, 0);
                if (robo.applyDamageForSkillTarget(&cell) > 0)
                    ++*damaged;
                if (victim)
                    robo.generateSkillImpactSprite(*victim);
            };
            // A target that has died in the meantime is passed over, but the follow-up cells of
            // its lane are still struck.
            if (struck->isRoboAlive())
                strike(*struck);
            for (SectionSprite* cell : laneFollowUp(*struck)) {
                robo.addSkillTarget(cell);
                strike(*cell);
            }
            hitCheck(robo);
        });
        robo.addStateCallback(begin + duration + 900, [&robo] { robo.playAnime("extra_finish"); });
        robo.addStateCallback(begin + duration + 1100, [&robo, target, damaged] {
            // The count serves as the phase number itself: two robos damaged run phase 2, not
            // phases 1 and 2. Without damage, or without abilities under that number, the robo
            // goes straight home.
            const int32_t phase = *damaged;
            if (phase <= 0 || !robo.hasAbilityPhase(phase)) {
                robo.changeState(RoboSprite::STATE_JUMPHOMING, def(robo).extraDuration);
                return;
            }
            // Back home in a low hop, then the abilities of the phase of the robos it damaged.
            const SectionSprite& home = robo.getSection();
            const FieldPoint centre = cellCentre(home);
            // At a distance of 500 this gives 1.5, hence a speed of 931 and a hop 87 px high. Up
            // to 200 px it is 0, which leaves 760 and 35.
            const double over = std::max(0.0, int32_t(std::hypot(centre.x - robo.centerX(), centre.y - robo.centerY())) / 200.0 - 1);
            robo.clearPath();
            robo.addPathNode(centre.x, centre.y);
            robo.followPath(760 + int32_t(114 * over));
            // Read after followPath because it depends on the speed just set. The arc and the
            // landing both use it, so they end together.
            const int32_t hop = robo.calculatePathArrivalTime();
            robo.view().affect(robo, Affection::ParabolaYLow, hop, -(35 + int32_t(35 * over)));
            robo.becomeFloating(true);
            robo.addStateCallback(hop, [&robo, target, phase] {
                // The landing stops all motion and sets the exact home position, so a small error
                // in the hop time leaves no offset.
                robo.velocity = {};
                robo.stopFollowingPath();
                const FieldPoint at = robo.homePosition();
                robo.make(at.x, at.y);
                robo.playAnimeEither("land_start", "back_finish");
                robo.becomeFloating(false);
                const RoboDef& own = def(robo);
                // When abilities require a hit and none was counted, the phase is skipped and the
                // robo just walks home.
                if (abilityHitRequired() && robo.skillTargetHit <= 0) {
                    walkHome(robo, own.extraDuration);
                    return;
                }
                runAbilityPhase(robo, target, {200 + int64_t(own.buffDelay), 600 + int64_t(own.extraDelay), own.extraDuration, phase});
            });
        });
    });
}

void SkillMoves::stateSkillShootTwice(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnime("extra_start", -1, "extra_skill");
    robo.addStateCallback(700, [&robo] { recoil(robo, 250); });
    // This ends the recoil's push after 100 ms; the robo would otherwise keep drifting.
    robo.addStateCallback(800, [&robo] { robo.velocity = {}; });
    const int64_t delay = def(robo).extraDelay;
    robo.addStateCallback(std::max<int64_t>(0, delay - 100), [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(delay, [&robo] {
        SectionSprite* target = robo.getSkillTarget();
        if (!target) {
            walkHome(robo, 200);
            return;
        }
        const int32_t first = shellTo(robo, *target);
        robo.playSkillSound();
        robo.addStateCallback(int64_t(first) - 100, [&robo, target] {
            robo.applyAbilitiesForSkillTarget(target);
            robo.applyDamageForSkillTarget(target, -1, true);
        });
        SectionGroup& grid = *target->group;
        // Starting from the target itself means that both shells go to the same cell when no
        // neighbour can be struck.
        SectionSprite* second = target;
        // The order decides: far, near, rear, then front, and the first cell that can be struck
        // takes the second shell.
        for (SectionSprite* next : {grid.getFar(*target), grid.getNear(*target), grid.getRear(*target), grid.getFront(*target)})
            if (next && next->isRoboSkillTargetable()) {
                second = next;
                robo.addSkillTarget(second);
                break;
            }
        // The second shell leaves from bone 3 rather than the default 2.
        const int32_t other = shellTo(robo, *second, 3);
        robo.addStateCallback(int64_t(other) - 100, [&robo, second] {
            hit(robo, second);
            hitCheck(robo);
        });
        // With flights of 600 and 750 ms, the hits fall 500 and 650 ms after the launch and the
        // walk home starts at 850, after the slower shell.
        robo.addStateCallback(int64_t(std::max(first, other)) + 100, [&robo] { walkHome(robo, 200); });
    });
}

void SkillMoves::stateSkillShootAll(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    if (!robo.playAnime("extra_start"))
        robo.playAnime("shoot_start", 0.2, "shoot_loop");
    robo.addStateCallback(1000, [&robo] {
        robo.playAnime("extra_skill");
        robo.view().sound(skill(robo).sound, 1.5);
    });
    robo.addStateCallback(1100, [&robo] {
        SectionSprite* target = robo.getSkillTarget();
        // Without a target this stays 0, and the closing callback still sends the robo home 250 ms
        // later.
        int32_t longest = 0;
        if (target)
            for (SectionSprite* cell : target->group->getAll()) {
                if (!cell->isRoboSkillTargetable())
                    continue;
                robo.addSkillTarget(cell);
                // The shells leave together but each hits after its own flight. Flights of 500 and
                // 800 ms strike at 1600 and 1900 in state time, and the end follows at 2150.
                const int32_t flight = shellTo(robo, *cell);
                longest = std::max(longest, flight);
                robo.addStateCallback(flight, [&robo, cell] { hit(robo, cell); });
            }
        robo.addStateCallback(int64_t(longest) + 250, [&robo] {
            hitCheck(robo);
            walkHome(robo, 400);
        });
    });
}

void SkillMoves::stateSkillAbilityAndShoot(RoboSprite& robo, int32_t currentTime, int32_t lastTime)
{
    // The first call sets the move up; later ones only watch the clock, so a robo whose callbacks
    // did not bring it home is reported and sent back.
    if (lastTime != 0) {
        if (currentTime > SHOOT_WATCHDOG) {
            robo.field().report("stateSkillAbilityAndShoot too long", robo.model->toString());
            walkHome(robo);
        }
        return;
    }
    SectionSprite* target = robo.getSkillTarget();
    // The shot is kept as a closure because it runs either at once or after the ability pose.
    auto shot = [&robo, target] {
        shootPose(
            robo,
            [&robo](SectionSprite& aimed) {
                SectionSprite* target = &aimed;
                const int64_t flight = shellTo(robo, *target);
                robo.playSkillSound();
                // Outside a column there is one hit, 100 ms before the flight ends. A column is
                // struck at the flight's end, then one and two cells further back at 200 ms steps.
                // These hits use phase 1, as phase 0 belongs to the pose before the shot.
                if (skill(robo).extent != SkillDef::EXTENT_COLUMN) {
                    robo.addStateCallback(flight - 100, [&robo, target] {
                        hit(robo, target, 1);
                        hitCheck(robo);
                        walkHome(robo, 200);
                    });
                    return;
                }
                robo.addStateCallback(flight, [&robo, target] {
                    robo.playSkillSound();
                    hit(robo, target, 1);
                });
                robo.addStateCallback(flight + 200, [&robo, target] { hitBehind(robo, target, 1, 1); });
                robo.addStateCallback(flight + 400, [&robo, target] { hitBehind(robo, target, 2, 1); });
                robo.addStateCallback(flight + 500, [&robo] {
                    hitCheck(robo);
                    walkHome(robo, 200);
                });
            },
            target);
    };
    if (!robo.hasAbilityPhase(0)) {
        shot();
        return;
    }
    robo.playAnime("psych_start", -1, "psych_loop");
    robo.addStateCallback(300, [&robo] { skillEffect(robo); });
    // With a buffDelay of 100 and a buffDuration of 500, the abilities apply at 700 ms,
    // psych_finish plays at 1050 and the shot starts at 1200.
    robo.addStateCallback(600 + int64_t(def(robo).buffDelay), [&robo, target, shot] {
        if (target)
            robo.applyAbilitiesForSkillTarget(target, false, 0);
        const int32_t duration = def(robo).buffDuration;
        robo.addStateCallback(std::max(0, duration - 150), [&robo] { robo.playAnime("psych_finish"); });
        robo.addStateCallback(duration, shot);
    });
}

void SkillMoves::stateSkillExplodeLine(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnime("extra_start");
    SectionSprite* target = robo.getSkillTarget();
    const int64_t e = rsrc(robo).extraDelay;
    robo.addStateCallback(std::max<int64_t>(0, e - 100), [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(e, [&robo] { robo.playSkillSound(); });
    // Without a target the move keeps its full length and goes home at the same moment as after a
    // real explosion.
    if (!target) {
        robo.addStateCallback(e + 1130, [&robo] { walkHome(robo, rsrc(robo).extraDuration); });
        return;
    }
    // Lanes 2, 1 and 0 of the target's depth line.
    std::array<SectionSprite*, 3> line{};
    for (int32_t i = 0; i < 3; ++i)
        line[size_t(i)] = target->group->getSection(int32_t(target->ix), 2 - i);
    robo.addStateCallback(e + 600, [&robo, first = line[0]] {
        robo.view().effect("exp_" + skill(robo).shell, cellCentre(*first));
        robo.sort();
    });
    auto struck = std::make_shared<std::array<SectionSprite*, 3>>();
    // Each robo twice at half the power: first kept as a target and without knockback, then with
    // its abilities, knockback and removal.
    auto half = [&robo, struck](size_t i, bool second) {
        // The entries start as null and are filled at e + 730, so a cell that could not be struck
        // then is skipped in both halves, as is one whose robo has died since.
        SectionSprite* cell = (*struck)[i];
        if (!cell || !cell->isRoboAlive())
            return;
        RoboSprite* victim = cell->getRobo();
        // The second half may remove the robo, so it is held until this call ends.
        const std::shared_ptr<FieldEntity> hold = victim->shared_from_this();
        robo.generateSkillImpactSprite(*victim);
        if (second)
            robo.applyAbilitiesForSkillTarget(cell);
        robo.applyDamageForSkillTarget(cell, -1, !second, 50, !second);
    };
    // The halves overlap along the line: lane 2 at 730 and 860, lane 1 at 860 and 990, lane 0 at
    // 990 and 1130, all after e. Which cells take part is settled here for all three lanes, before
    // the first damage.
    robo.addStateCallback(e + 730, [&robo, line, struck, half] {
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] && line[i]->isRoboSkillTargetable()) {
                robo.addSkillTarget(line[i]);
                (*struck)[i] = line[i];
            }
        robo.view().sound("explode");
        half(0, false);
    });
    robo.addStateCallback(e + 860, [&robo, half] {
        robo.view().sound("explode");
        half(0, true);
        half(1, false);
    });
    robo.addStateCallback(e + 990, [&robo, half] {
        robo.view().sound("explode");
        half(1, true);
        half(2, false);
    });
    // hitCheck and the walk home must follow the last half, or its damage would come after the
    // move was closed.
    robo.addStateCallback(e + 1130, [&robo, half] {
        robo.view().sound("explode");
        half(2, true);
        hitCheck(robo);
        walkHome(robo, rsrc(robo).extraDuration);
    });
}

void SkillMoves::stateSkillReplacement(RoboSprite& robo, int32_t currentTime, int32_t lastTime)
{
    if (lastTime == 0)
        robo.playAnime("extra_start");
    // True in the one call that crosses 300 ms: a step from 280 to 310 passes, and the next, from
    // 310, does not. The swap must not run twice, as a second one could undo it.
    if (!(currentTime > 300 && lastTime <= 300))
        return;
    robo.replaceForSkillTarget();
    // The swap comes first so that the view is refreshed with the new cells.
    robo.manager().modeView().updateUI();
    // A swap of the user itself sends it home; a swap of the others leaves it standing.
    if (robo.state == RoboSprite::STATE_SKILL)
        walkHome(robo, rsrc(robo).extraDuration);
}

void SkillMoves::stateSkillDisturb(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime == 0) {
        robo.playAnime("extra_start");
        SectionSprite* target = robo.getSkillTarget();
        if (def(robo).type != RoboDef::TYPE_BOSS) {
            // A hop backward in three bounds: (backward px, height px, speed px/s) from the centre.
            static constexpr std::array<std::array<double, 3>, 9> HOP = {{{5, 0, 50},
                                                                          {10, 30, 260},
                                                                          {10, 0, 190},
                                                                          {12, 0, 40},
                                                                          {15, 30, 260},
                                                                          {20, 0, 190},
                                                                          {22, 0, 40},
                                                                          {25, 55, 300},
                                                                          {25, 0, 200}}};
            const double cx = robo.centerX();
            const double cy = robo.centerY();
            robo.clearPath();
            // From a centre of 500, 300 and a backward of 1, the nodes begin 505, 300 and 510, 270
            // and end at 525, 300: back on the ground, 25 px behind the start.
            for (const auto& [back, up, speed] : HOP)
                robo.addPathNode(cx + backward(robo) * back, cy - up, speed);
            robo.followPath();
        } else if (skill(robo).extent == SkillDef::EXTENT_ALL && target) {
            // A boss does not hop; when its skill covers the whole field, the living robos of the
            // target's group are put into STATE_MOVEON instead.
            for (SectionSprite* cell : target->group->getAll())
                if (RoboSprite* other = cell->getRobo(); other && cell->isRoboAlive())
                    other->changeState(RoboSprite::STATE_MOVEON);
        }
    }
    // A path speed other than 0 means the hop is still under way, so the disturbance waits for
    // landing. A boss gets no path here and need not wait for one.
    if (robo.pathSpeed != 0)
        return;
    robo.velocity = {};
    robo.disturbForSkillTarget();
    robo.manager().modeView().updateUI();
    // The delay is taken off the duration: 800 and 300 leave 500 ms for the walk home.
    walkHome(robo, int64_t(rsrc(robo).extraDuration) - rsrc(robo).extraDelay);
}

} // namespace tav
