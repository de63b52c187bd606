// The slash variants: the stealth strike from behind or in front of the target, the lane run with
// a strike over the target's extent, the dive along a diagonal, the pull of a lane, and the two
// wide slashes beside the centre of the target's line. Unlike the basic slash they ask for no
// depth sort while they travel.
#include "tav/battle/skill/SkillMoves.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tav {

using zokr::ZoNumber;

namespace {

using R = RoboSprite;

constexpr double PI = 3.14159265358979323846;
// The last stretch of the lane run is slid so that it takes this many ms per ms of B.
constexpr double SLIDE_WORK = 152000;
// A speed at which any stretch is done within one frame.
constexpr double AT_ONCE = 1e9;

// Multiplied into an x offset, this points it towards the robo's own rear: +1 for the player side,
// which stands to the right of its targets, and -1 for the other. Subtracting the product
// therefore moves the robo forward.
double sideSign(const RoboSprite& robo)
{
    return robo.playerSide() ? 1 : -1;
}

// True when the rule flag ties the later abilities to a hit and this move has hit nothing. Without
// the flag the answer is false whatever the hit count, so the abilities go ahead even after a
// miss.
bool abilitiesNeedAHit(const RoboSprite& robo)
{
    return GameSetting::hasRuleFlag(RuleDef::RULEFLAG_AMEND_ABILITY_HIT) && robo.skillTargetHit <= 0;
}

void hideOverlays(RoboSprite& robo, bool withPopups = true)
{
    robo.view().cue(robo, RoboCue::OverlaysHidden, withPopups ? 1 : 0);
}

void showOverlays(RoboSprite& robo, bool withPopups = true)
{
    robo.view().cue(robo, RoboCue::OverlaysShown, withPopups ? 1 : 0);
}

// The strike of these moves on a list of cells: the phase-0 abilities and the full damage on each;
// the skill sound once when anything was damaged, the card step after a hit. Answers how many
// cells took damage.
int32_t strikeList(RoboSprite& robo, const SectionList& cells, bool keep = false, const SectionSprite* target = nullptr)
{
    int32_t damaged = 0;
    // With a null target each cell in the list is struck unchecked, so such callers must pass a
    // list that is already fit to strike. With a target given, that one cell skips the check and
    // the others must pass it.
    for (SectionSprite* cell : cells) {
        // The wide slashes pass over extra cells that cannot be struck now.
        if (target && cell != target && !cell->isRoboSkillTargetable())
            continue;
        robo.applyAbilitiesForSkillTarget(cell, false, 0);
        if (robo.applyDamageForSkillTarget(cell, -1, keep) > 0)
            ++damaged;
    }
    if (damaged > 0)
        robo.playSkillSound();
    // This tests the robo's own hit count, not the local damaged, so the card step does not depend
    // on the same number as the sound above.
    if (robo.skillTargetHit > 0)
        robo.affectPlayer();
    return damaged;
}

// The run of the lane moves to the stand point beside the cell, on its side facing the robo's own
// grid; answers the arrival time.
int64_t laneRun(RoboSprite& robo, const SectionSprite& stand)
{
    robo.playAnime("forward_start");
    robo.showSmoke();
    robo.clearPath();
    // A lower ix is nearer the front. When an own robo stands ahead of this one, the path first
    // bends through that robo's x, 10 px off this robo's centre line, before it heads for the
    // target.
    if (const RoboSprite* front = robo.ownGroup().getMostFrontRobo();
        front && front->getSection().ix < robo.getSection().ix)
        robo.addPathNode(front->getSection().x, robo.centerY() - 10);
    // Path nodes are centre points, so half the robo's width is added to make the edges touch. For
    // a cell at x 300, 80 wide, and a robo 60 wide, the player side stops at 410 (its left edge at
    // 380) and the other side at 270 (its right edge at 300).
    const double x = robo.playerSide() ? stand.x + stand.width + robo.width / 2 : stand.x - robo.width / 2;
    robo.addPathNode(x, stand.y + stand.height / 2 + 1);
    robo.followPath(760);
    return robo.calculatePathArrivalTime();
}

// The finish of the lane moves: the hop and pose with the phase's abilities, or the jump home.
void laneFinish(RoboSprite& robo, int32_t phase, SectionSprite* target, bool pose)
{
    // The phase is the caller's choice: the plain lane slash passes 1, the wide one its count of
    // damaged cells. Three damaged cells thus ask for the phase-3 abilities, and if the robo has
    // none for that phase it just jumps home.
    const RoboDef& def = *robo.model->def;
    if (pose && robo.hasAbilityPhase(phase))
        SkillMoves::hopHomeAndPose(robo, def.slashDuration, phase, target, def);
    else
        robo.changeState(R::STATE_JUMPHOMING, def.slashDuration);
}

} // namespace

// ---- stealth ----

namespace {

// Settings of one stealth strike. The callbacks hold it through a shared pointer because they run
// long after the state method that filled it has returned.
struct Stealth {
    SectionSprite* target = nullptr;
    bool behind = true;
    int32_t hits = 1;
    int32_t spacing = 500;
};

// Runs once the robo is back on its own cell after a strike from behind. Without phase-1 abilities
// it returns to normal at once; otherwise it waits 500 ms and then poses, or gives up the pose if
// the rule demands a hit and there was none.
void stealthRearFinish(RoboSprite& robo, std::shared_ptr<const Stealth> move)
{
    if (!robo.hasAbilityPhase(1)) {
        robo.homingReturn();
        return;
    }
    robo.addStateCallback(500, [&robo, move] {
        const RoboDef& rsrc = *robo.model->rsrcDef;
        if (abilitiesNeedAHit(robo)) {
            robo.homingReturn(rsrc.extraDuration);
            return;
        }
        const RoboDef& def = *robo.model->def;
        SkillMoves::BuffPose pose;
        pose.wait = 200 + int64_t(def.buffDelay);
        pose.abilityDelay = 600 + int64_t(def.extraDelay);
        // The abilities go to the cell targeted at the start, held in move, and are applied from
        // within the pose. Homing waits for the pose's end callback.
        pose.abilities = [&robo, move] { robo.applyAbilitiesForSkillTarget(move->target, false, 1); };
        pose.finish = rsrc.extraDuration;
        pose.end = [&robo] { robo.homingReturn(); };
        SkillMoves::buffPose(robo, std::move(pose));
    });
}

// Leaves the target. From the front the robo simply hops or jumps home; from behind it vanishes,
// slips round to its own cell and fades in there, which also means undoing the turn, the hidden
// overlays and the floating state.
void stealthWithdraw(RoboSprite& robo, std::shared_ptr<const Stealth> move)
{
    if (!move->behind) {
        if (robo.hasAbilityPhase(1))
            SkillMoves::hopHomeAndPose(robo, 0, 1, move->target, *robo.model->def);
        else
            robo.changeState(R::STATE_JUMPHOMING);
        return;
    }
    robo.playAnimeEither("dash_start", "forward_start");
    robo.addStateCallback(100, [&robo, move] {
        robo.hideSmoke();
        hideOverlays(robo);
        robo.view().sound("arrow", 0.3);
        robo.fade(100, 0);
        // The turn back waits for the 100 ms fade-out to finish, so the robo is not seen flipping.
        robo.addStateCallback(100, [&robo] { robo.view().cue(robo, RoboCue::TurnedRound, 0); });
        const SectionSprite& home = robo.getSection();
        const double cx = home.x + home.width / 2;
        const double cy = home.y + home.height / 2;
        robo.clearPath();
        // The path first goes to the rear edge of the home cell at speed 2000, then covers the
        // last half cell to the centre at 400, so the robo reappears while stepping slowly in from
        // behind.
        robo.addPathNode(cx + sideSign(robo) * home.width / 2, cy, 2000);
        robo.addPathNode(cx, cy, 400);
        robo.followPath();
        const int64_t t = robo.calculatePathArrivalTime();
        robo.addStateCallback(t - 100, [&robo] {
            robo.showSmoke();
            robo.fade(100, 1);
            robo.addStateCallback(100, [&robo] {
                showOverlays(robo);
                robo.becomeFloating(false);
            });
        });
        robo.addStateCallback(t, [&robo, move] {
            robo.hideSmoke();
            stealthRearFinish(robo, move);
        });
    });
}

} // namespace

void SkillMoves::stateSkillSlashStealth(RoboSprite& robo, int32_t, int32_t lastTime)
{
    // All the work is set up on the call with lastTime 0. Later calls do nothing, and the nested
    // state callbacks carry the move on.
    if (lastTime != 0)
        return;
    auto move = std::make_shared<Stealth>();
    const SkillDef& skill = *robo.model->skilldef;
    // At least one hit is forced because the count later divides 100 and also picks out the last
    // hit.
    move->hits = std::max(1, skill.param(0, 1));
    move->spacing = skill.param(1, 500);
    // Any value other than the front constant counts as rear, and so does a missing parameter.
    move->behind = skill.param(2, SkillDef::TYPE_POSITION_REAR) != SkillDef::TYPE_POSITION_FRONT;
    move->target = robo.getSkillTarget();
    robo.playAnimeEither("dash_start", "forward_start");
    robo.becomeFloating(true);
    robo.showSmoke();
    robo.addStateCallback(200, [&robo, move] {
        robo.hideSmoke();
        hideOverlays(robo);
        robo.view().sound("arrow", 0.3);
        robo.fade(100, 0);
        if (move->behind)
            robo.addStateCallback(100, [&robo] { robo.view().cue(robo, RoboCue::TurnedRound, 1); });
        // The target robo's box, or its cell's when it has gone.
        const SectionSprite* cell = move->target;
        const RoboSprite* victim = cell ? cell->getRobo() : nullptr;
        const double left = victim ? victim->x : cell ? cell->x : robo.x;
        const double width = victim ? victim->width : cell ? cell->width : robo.width;
        const double y = victim ? victim->y + victim->height / 2 : cell ? cell->y + cell->height / 2 : robo.centerY();
        const bool player = robo.playerSide();
        // Behind: the side away from the attacker; in front: the side facing it.
        const bool rightEdge = move->behind != player;
        // The four cases reduce to one comparison. A player striking from behind gets the left
        // edge: for a victim at x 300 and a home cell 80 wide, the path runs to 260 and then
        // slowly back to 300. From the front it takes the right edge and closes in from the other
        // direction.
        const double edge = rightEdge ? left + width : left;
        const double beyond = (rightEdge ? 1 : -1) * robo.getSection().width / 2;
        robo.clearPath();
        robo.addPathNode(edge + beyond, y, 2000);
        robo.addPathNode(edge, y, 400);
        robo.followPath();
        const int64_t t = robo.calculatePathArrivalTime();
        const int64_t b = robo.model->rsrcDef->slashBeginOffset;
        robo.addStateCallback(std::max<int64_t>(0, t - b - 100), [&robo] { robo.playFireVoice(); });
        // The swing starts b before arrival so that animation and run end together. With t 600 and
        // b 200, the voice comes at 300, the swing at 400 and the first hit at 400 + 200 + 150 =
        // 750. The clamps keep the delays from going negative on a short path.
        robo.addStateCallback(std::max<int64_t>(0, t - b), [&robo, move, b] {
            robo.playAnime("fight_start");
            robo.fade(100, 1);
            robo.addStateCallback(100, [&robo] { showOverlays(robo); });
            robo.addStateCallback(b + 150, [&robo, move] {
                // Whole division: three hits carry 33 each, 99 together, while one hit carries the
                // full 100.
                const int32_t share = 100 / move->hits;
                for (int32_t i = 0; i < move->hits; ++i) {
                    const bool last = i == move->hits - 1;
                    robo.addStateCallback(int64_t(i) * move->spacing, [&robo, move, share, last] {
                        if (last)
                            robo.applyAbilitiesForSkillTarget(move->target, false, 0);
                        // Only the last hit lets go of the target and may knock it back.
                        if (robo.applyDamageForSkillTarget(nullptr, -1, !last, share, !last) > 0)
                            robo.playSkillSound();
                        if (last && robo.skillTargetHit > 0)
                            robo.affectPlayer();
                    });
                }
                // Timed from the first hit, not the last. Three hits spaced 500 apart end at 1000,
                // so slashDuration has to be longer than that for the withdrawal to follow the
                // final hit.
                robo.addStateCallback(robo.model->rsrcDef->slashDuration,
                                      [&robo, move] { stealthWithdraw(robo, move); });
            });
        });
    });
}

// ---- lane slash with abilities, wide slash at the same time ----

namespace {

// Shared body of the plain and the wide lane slash. They differ in the stand cell, in the filter
// on struck cells, in the extended sound and in how the ability phase is chosen.
void laneStrikeMove(RoboSprite& robo, bool wide)
{
    SectionSprite* target = SkillMoves::takeTarget(robo, R::STATE_JUMPHOMING);
    if (!target)
        return;
    SectionSprite* stand = wide ? target->getCenter() : target->getMostFront();
    const int64_t t = laneRun(robo, stand ? *stand : *target);
    // Time from the planned arrival to the strike. A begin offset of 400 leaves b at 400; offsets
    // of 800 or more leave 0, and the strike then falls right on arrival.
    const int64_t b = std::max<int64_t>(0, 800 - int64_t(robo.model->def->slashBeginOffset));
    // Changing the speed does not move the strike, since t was fixed from the run at 760. A b of
    // 400 gives speed 380, half the run; 200 gives 760, the same; 800 gives 190. The zero case is
    // split off to avoid dividing by it.
    robo.addStateCallback(t - 100, [&robo, b] {
        // A long begin offset leaves no stretch to slide: the robo is there at once.
        if (robo.existsPathMotion())
            robo.pathSpeed = b == 0 ? AT_ONCE : std::floor(SLIDE_WORK / double(b) + 0.5);
        robo.playFireVoice();
    });
    robo.addStateCallback(t, [&robo, b, target, wide] {
        robo.playAnime("fight_start");
        robo.hideSmoke();
        robo.addStateCallback(b, [&robo, target, wide] {
            const SkillDef& skill = *robo.model->skilldef;
            // The extent is worked out at the moment of the strike and not when the run begins.
            const SectionList cells = robo.getEntangleSkillTargets(skill.extent, *target);
            if (!wide) {
                strikeList(robo, cells);
                laneFinish(robo, 1, target, true);
                return;
            }
            robo.playSkillExtendedSound();
            const int32_t hits = strikeList(robo, cells, false, target);
            laneFinish(robo, hits, target, hits > 0);
        });
    });
}

} // namespace

void SkillMoves::stateSkillSlashTargetableAbilityMove(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime == 0)
        laneStrikeMove(robo, false);
}

void SkillMoves::stateSkillSlashWideSametime(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime == 0)
        laneStrikeMove(robo, true);
}

// ---- wide slash one cut after another ----

namespace {

// State of one series of cuts, shared by the chain of callbacks. hits counts the cells that took
// damage and later serves as the ability phase.
struct Cuts {
    SectionSprite* target = nullptr;
    std::vector<SectionSprite*> cells;
    int64_t delay = 200;
    int32_t hits = 0;
};

void cutsDone(RoboSprite& robo, const std::shared_ptr<Cuts>& cuts)
{
    if (robo.skillTargetHit > 0)
        robo.affectPlayer();
    const RoboDef& def = *robo.model->def;
    if (cuts->hits > 0 && robo.hasAbilityPhase(cuts->hits)) {
        SkillMoves::hopHomeAndPose(robo, def.slashDuration, cuts->hits, cuts->target, def);
        return;
    }
    // The finishing animation starts 100 ms before slashDuration is up, and the remaining 100 is
    // handed to the state change: 600 splits into 500 and 100.
    robo.addStateCallback(int64_t(def.slashDuration) - 100, [&robo] {
        robo.playAnime("psych_finish");
        robo.changeState(R::STATE_JUMPHOMING, 100);
    });
}

// Makes one cut and schedules the next, so the series is a chain of callbacks and not a loop. Each
// cell is checked when its turn comes. With a delay of 200, three cells are cut at 200, 400 and
// 600; if the middle one is skipped, the cuts fall at 200 and 400.
void cutFrom(RoboSprite& robo, const std::shared_ptr<Cuts>& cuts, size_t index)
{
    // Cells that cannot be struck now take no time.
    while (index < cuts->cells.size() && cuts->cells[index] != cuts->target
           && !cuts->cells[index]->isRoboSkillTargetable())
        ++index;
    if (index >= cuts->cells.size()) {
        cutsDone(robo, cuts);
        return;
    }
    SectionSprite* cell = cuts->cells[index];
    // The impact shows at the start of the delay and the damage follows at its end. The callback
    // keeps the cell, not the victim, so it does not hold a robo pointer across the wait.
    if (RoboSprite* victim = cell->getRobo())
        robo.generateSkillImpactSprite(*victim);
    robo.addStateCallback(cuts->delay, [&robo, cuts, index, cell] {
        robo.applyAbilitiesForSkillTarget(cell, false, 0);
        if (robo.applyDamageForSkillTarget(cell) > 0) {
            robo.playSkillSound();
            ++cuts->hits;
        }
        cutFrom(robo, cuts, index + 1);
    });
}

} // namespace

void SkillMoves::stateSkillSlashWideDelay(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    SectionSprite* target = SkillMoves::takeTarget(robo, R::STATE_JUMPHOMING);
    if (!target)
        return;
    auto cuts = std::make_shared<Cuts>();
    cuts->target = target;
    cuts->delay = robo.model->skilldef->param(0, 200);
    SectionSprite* stand = target->getCenter();
    const int64_t t = laneRun(robo, stand ? *stand : *target);
    robo.addStateCallback(t, [&robo, cuts] {
        robo.playAnime("psych_start", -1, "psych_loop");
        robo.playFireVoice();
        robo.hideSmoke();
        robo.addStateCallback(200, [&robo] { robo.playSkillExtendedSound(); });
        const int64_t begin = std::max<int64_t>(0, 800 - int64_t(robo.model->rsrcDef->slashBeginOffset));
        robo.addStateCallback(begin, [&robo, cuts] {
            const SectionList cells = robo.getEntangleSkillTargets(robo.model->skilldef->extent, *cuts->target);
            // Copied into the shared state because the local list ends with this callback while
            // the cuts go on.
            cuts->cells.assign(cells.begin(), cells.end());
            cutFrom(robo, cuts, 0);
        });
    });
}

// ---- the pull ----

namespace {

void pullLane(RoboSprite& robo, SectionSprite* target)
{
    robo.playSkillExtendedSound();
    SectionGroup& grid = *target->group;
    const SectionList lane = grid.getColumn(int32_t(target->iy));
    // The order of the lane matters. Taken from the front, robos at ix 1 and 2 with ix 0 free move
    // to 0 and then to 1, as the first can clear its cell for the second. The inner search
    // likewise takes the first fitting cell it meets.
    for (SectionSprite* cell : lane) {
        if (cell != target) {
            if (!cell->isRoboSkillTargetable())
                continue;
            // Cells other than the target are entered as skill targets once, even if their robo
            // turns out to be immovable and stays put.
            if (!robo.containsSkillTarget(cell))
                robo.addSkillTarget(cell);
        }
        RoboSprite* pulled = cell->getRobo();
        if (!cell->isRoboAlive() || !pulled || pulled->model->def->immovable)
            continue;
        SectionSprite* to = nullptr;
        for (SectionSprite* ahead : lane)
            if (ahead->ix < cell->ix && ahead->isRoboPlaceable(*pulled)) {
                to = ahead;
                break;
            }
        if (!to) {
            // No room ahead: it stumbles where it stands.
            pulled->changeState(R::STATE_KNOCKBACK_MOST_FRONT);
            continue;
        }
        // The last argument is the number of cells moved: from ix 2 to ix 0 it is 2.
        pulled->changeState(R::STATE_KNOCKBACK_MOST_FRONT, 0, int32_t(cell->ix - to->ix));
        cell->replaceRobo(*to);
    }
}

} // namespace

void SkillMoves::stateSkillSlashAttract(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    SectionSprite* target = robo.getSkillTarget();
    SectionSprite* front = target ? target->getMostFront() : nullptr;
    if (!front) {
        robo.changeState(R::STATE_JUMPHOMING);
        return;
    }
    const int64_t t = laneRun(robo, *front);
    robo.addStateCallback(t - 100, [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(t, [&robo, target, front] {
        robo.playAnime("psych_start", -1, "psych_loop");
        robo.hideSmoke();
        robo.addStateCallback(400 - int64_t(robo.model->def->slashBeginOffset), [&robo, target, front] {
            pullLane(robo, target);
            robo.addStateCallback(1350, [&robo] { robo.playAnime("psych_finish"); });
            // Counted from the pull: the pose ends at 1350, the swing starts at 1500 and the
            // strike lands at 1650 plus slashDuration, so 2150 for a duration of 500.
            robo.addStateCallback(1500, [&robo, front] {
                robo.playAnime("fight_start");
                robo.addStateCallback(int64_t(robo.model->rsrcDef->slashDuration) + 150, [&robo, front] {
                    // The extent counts from the lane's front cell, where the pull has brought the target.
                    strikeList(robo, robo.getEntangleSkillTargets(robo.model->skilldef->extent, *front), true);
                    // A copy is walked because removeSkillTarget changes the robo's own list. The
                    // strike was told to keep its targets; this drops all but the front cell,
                    // which the closing pose uses.
                    const std::vector<SectionSprite*> listed = robo.skillTargets;
                    for (SectionSprite* cell : listed)
                        if (cell != front)
                            robo.removeSkillTarget(cell);
                    const RoboDef& rsrc = *robo.model->rsrcDef;
                    if (robo.hasAbilityPhase(1))
                        SkillMoves::hopHomeAndPose(robo, 500, 1, front, rsrc);
                    else
                        robo.changeState(R::STATE_JUMPHOMING, rsrc.extraDuration);
                });
            });
        });
    });
}

// ---- the slant ----

namespace {

struct Slant {
    std::vector<SectionSprite*> cells;
    // The centre of the diagonal's first cell, and where the dive leaves the field.
    FieldPoint dive;
    FieldPoint exit;
};

// Brings the robo in from its own rear and slows it in steps. For a player home centre of (1000,
// 500) it starts at (1800, 100) and passes (1200, 425), (1100, 475) and (1025, 500) before
// landing.
void slantReturn(RoboSprite& robo)
{
    robo.playAnime("land_start");
    robo.view().cue(robo, RoboCue::Angle, 0);
    const SectionSprite& home = robo.getSection();
    const double s = sideSign(robo);
    const double hx = home.x + home.width / 2;
    const double hy = home.y + home.height / 2;
    robo.make(hx + 800 * s - robo.width / 2, hy - 400 - robo.height / 2);
    robo.clearPath();
    robo.addPathNode(hx + 200 * s, hy - 75, 2000);
    robo.addPathNode(hx + 100 * s, hy - 25, 1125);
    robo.addPathNode(hx + 25 * s, hy, 750);
    robo.addPathNode(hx, hy, 375);
    robo.followPath();
    const int64_t t = robo.calculatePathArrivalTime();
    // Undoes what the slant set at its start: floating, the disabled target marker and the hidden
    // overlays.
    robo.addStateCallback(t - 100, [&robo] {
        robo.becomeFloating(false);
        robo.view().cellCue(robo.getSection(), CellCue::TargetMarkerEnabled);
        showOverlays(robo, false);
    });
    robo.addStateCallback(t, [&robo] { robo.changeState(R::STATE_WALKHOMING); });
}

} // namespace

void SkillMoves::stateSkillSlashSlant(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    SectionSprite* target = SkillMoves::takeTarget(robo, R::STATE_WALKHOMING);
    if (!target)
        return;
    robo.playAnime("fight_start");
    robo.becomeFloating(true);
    robo.view().cellCue(robo.getSection(), CellCue::TargetMarkerDisabled);
    hideOverlays(robo, false);
    const bool right = robo.model->skilldef->param(0, 0) == 1;
    SectionGroup& grid = *target->group;
    SectionSprite* first = right ? grid.getMostFrontLeft(*target) : grid.getMostFrontRight(*target);
    if (!first)
        first = target;
    auto slant = std::make_shared<Slant>();
    slant->cells.push_back(target);
    // Collects the diagonal without duplicates. The target is already first in the list, so it is
    // passed over when the walk from front to rear reaches it.
    auto take = [&](SectionSprite* cell) {
        if (cell && cell != target && cell->isRoboSkillTargetable()) {
            slant->cells.push_back(cell);
            robo.addSkillTarget(cell);
        }
    };
    take(first);
    for (SectionSprite* cell = right ? grid.getRearRight(*first) : grid.getRearLeft(*first); cell;
         cell = right ? grid.getRearRight(*cell) : grid.getRearLeft(*cell))
        take(cell);
    // The centre of the first cell as the robo stands centred on it, its corner cut to whole px.
    const double px = double(ZoNumber::toInt32(first->x + first->width / 2 - robo.width / 2)) + robo.width / 2;
    // For a cell at y 100, 50 high, and a robo 75 high, the corner 87.5 is cut to 87 and the
    // centre becomes 124.5.
    const double py = double(ZoNumber::toInt32(first->y + first->height / 2 - robo.height / 2)) + robo.height / 2;
    const bool player = robo.playerSide();
    // Offsets from the dive point. The chosen diagonal flips the sign of y and the side mirrors
    // both axes, so the robo enters from its own side and leaves beyond the target's.
    const FieldPoint entry = !right ? (player ? FieldPoint{800, -600} : FieldPoint{-800, 600})
                                    : (player ? FieldPoint{800, 600} : FieldPoint{-800, -600});
    const FieldPoint exit = !right ? (player ? FieldPoint{-900, 600} : FieldPoint{700, -600})
                                   : (player ? FieldPoint{-700, -600} : FieldPoint{900, 600});
    slant->dive = {px, py};
    slant->exit = {px + exit.x, py + exit.y};

    const double s = sideSign(robo);
    const double x0 = robo.centerX();
    const double y0 = robo.centerY();
    // The take-off is the landing in reverse: short, nearly level steps that speed up from 560 to
    // 2000 until the robo is 1000 px ahead.
    robo.clearPath();
    robo.addPathNode(x0 - 25 * s, y0, 560);
    robo.addPathNode(x0 - 100 * s, y0 - 25, 1125);
    robo.addPathNode(x0 - 200 * s, y0 - 75, 1680);
    robo.addPathNode(x0 - 1000 * s, y0 - 800, 2000, [&robo, slant, entry] {
        // This runs from a path node, so it checks that the robo is still in the skill state;
        // otherwise a robo that has moved on would be thrown into the dive.
        if (robo.state != R::STATE_SKILL)
            return;
        robo.playAnime("extra_skill");
        const FieldPoint p = slant->dive;
        robo.make(p.x + entry.x - robo.width / 2, p.y + entry.y - robo.height / 2);
        // Only the slope counts, so both sides get the same lean for the same diagonal: about -37
        // degrees for the left one and +37 for the right.
        robo.view().cue(robo, RoboCue::Angle, std::atan(-entry.y / -entry.x) * 180 / PI);
        robo.clearPath();
        robo.addPathNode(p.x, p.y, 2200);
        robo.followPath();
        const int64_t t2 = robo.calculatePathArrivalTime();
        // The path is replaced 50 ms before it ends, so the robo sweeps through the first cell
        // without stopping. The strike, 50 ms later, still falls at the planned arrival t2.
        robo.addStateCallback(t2 - 50, [&robo, slant] {
            robo.clearPath();
            robo.addPathNode(slant->exit.x, slant->exit.y, 2200);
            robo.followPath();
            robo.playFireVoice();
            const int64_t t3 = robo.calculatePathArrivalTime();
            robo.addStateCallback(50, [&robo, slant] {
                // The cells were gathered before take-off, so those whose robo has died since are
                // dropped here; strikeList gets no target and would not check them.
                SectionList live;
                for (SectionSprite* cell : slant->cells)
                    if (cell->isRoboAlive())
                        live.add(cell);
                strikeList(robo, live);
            });
            robo.addStateCallback(t3, [&robo] { slantReturn(robo); });
        });
    });
    robo.followPath();
}

} // namespace tav
