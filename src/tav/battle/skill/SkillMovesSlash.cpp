// The slashes: the basic slash and its six relatives, in which the robo runs or flies beside its
// target, strikes it (or its lane, line or extent) and goes home, some by a hop and a buff pose in
// which the skill's later abilities are applied. Also the hop, the pose and the approach that the
// family shares.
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

// Offsets in this file are built as if for the player's side, where "back" is a larger x, and
// mirrored for the other side by this sign.
double sideSign(const RoboSprite& robo)
{
    return robo.playerSide() ? 1 : -1;
}

// The centre of the cell's robo, or of the cell when its robo has gone.
FieldPoint victimCentre(const SectionSprite& cell)
{
    if (const RoboSprite* victim = cell.getRobo())
        return {victim->centerX(), victim->centerY()};
    return {cell.x + cell.width / 2, cell.y + cell.height / 2};
}

// Unlike victimCentre, this ignores where the robo on the cell is drawn at the moment and gives
// the fixed middle of the cell.
FieldPoint cellCentre(const SectionSprite& cell)
{
    return {cell.x + cell.width / 2, cell.y + cell.height / 2};
}

// Points away from the robo's own side, and so takes something off the distance that
// approachTarget adds. For a robo 100 px wide, 80 - 20 leaves it 60 px from the target's centre,
// or 40 px for a large target.
double standardSideOffset(const RoboSprite& robo, const SectionSprite& target)
{
    return -sideSign(robo) * (target.isLargeRobo() ? 40 : 20);
}

// The power of a strike fixed when the move begins: the skill's power at the target's rate, none
// for a rate below 0.
int32_t fixedPower(RoboSprite& robo, SectionSprite& target)
{
    // A power of 500 at a rate of 120 gives 600; a rate of -50 is raised to 0 and gives no power.
    const int32_t rate = target.getSkillTargetRate(robo.getSection());
    return ZoNumber::toInt32(double(robo.model->getSkillPower()) * std::max(0, rate) / 100);
}

// True when the abilities are to be withheld: the rule flag is set and no hit has been counted.
// The answer depends on the moment, so ask after the strikes have landed.
bool abilitiesNeedAHit(const RoboSprite& robo)
{
    return GameSetting::hasRuleFlag(RuleDef::RULEFLAG_AMEND_ABILITY_HIT) && robo.skillTargetHit <= 0;
}

// The common strike of the entangling family on a list of cells: abilities of the phase on each
// cell, then its damage; the skill sound once when any damage was done; the card step after a hit.
void strikeCells(RoboSprite& robo, const SectionList& cells, int32_t phase, int32_t rate = -1, bool keep = false)
{
    bool damaged = false;
    for (SectionSprite* cell : cells) {
        robo.applyAbilitiesForSkillTarget(cell, false, phase);
        // The damage call stands left of the || on purpose. The other way round, the first damaged
        // cell would short-circuit the call and leave the remaining cells unstruck. With keep set,
        // the cells stay listed for a later pass.
        damaged = robo.applyDamageForSkillTarget(cell, -1, keep, rate) > 0 || damaged;
    }
    if (damaged)
        robo.playSkillSound();
    if (robo.skillTargetHit > 0)
        robo.affectPlayer();
}

// The approach of the entangling family: a ground run with its detour for every robo, unless the
// move flies; the voice before, "fight_start" and the slower last stretch at A - B, and `strike`
// the robo definition's slash duration plus 150 ms after that.
void entangleApproach(RoboSprite& robo, SectionSprite& target, bool air, double sideOffset,
                      std::function<void()> strike, bool fightFallback = false)
{
    // With an arrival at 1000 ms, a slashBeginOffset of 300 and a slashDuration of 250, the voice
    // comes at 600, "fight_start" at 700 and the strike at 1100. The strike callback must change
    // the state or schedule what does, since nothing here sends the robo home.
    robo.playAnime("forward_start");
    robo.showSmoke();
    robo.clearPath();
    // The flight of the targetable-ability slash keeps the robo's shadow.
    const double rest = SkillMoves::approachTarget(robo, target, air, sideOffset, false);
    // The arrival time can be asked for only now, when approachTarget has laid the path and set
    // the robo moving.
    const int64_t a = robo.calculatePathArrivalTime();
    const int64_t b = robo.model->rsrcDef->slashBeginOffset;
    robo.addStateCallback(std::max<int64_t>(0, a - b - 100), [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(std::max<int64_t>(0, a - b), [&robo, rest, strike = std::move(strike), fightFallback] {
        if (!robo.playAnime("fight_start") && fightFallback)
            robo.playAnime("extra_start", -1, "extra_skill");
        // On a short way the robo may have arrived already, and then there is no motion left to
        // slow down.
        if (robo.existsPathMotion())
            robo.pathSpeed = rest;
        robo.addStateCallback(int64_t(robo.model->rsrcDef->slashDuration) + 150, strike);
    });
}

// The slashes that sort their robo every frame and act once, on their first frame, at the target
// (without one the robo jumps home); null on later frames.
SectionSprite* slashOpening(RoboSprite& robo, int32_t lastTime)
{
    // Runs on every frame, before the test, because a moving robo keeps changing its place in the
    // drawing order. Callers must therefore call this on each frame and return on null.
    robo.sort();
    return lastTime == 0 ? SkillMoves::takeTarget(robo, R::STATE_JUMPHOMING) : nullptr;
}

} // namespace

// ---- shared steps ----

SectionSprite* SkillMoves::takeTarget(RoboSprite& robo, uint32_t homeState)
{
    // On null the change of state has been made already, so the caller has only to return.
    SectionSprite* target = robo.getSkillTarget();
    if (!target)
        robo.changeState(homeState);
    return target;
}

// Adds nodes to the path without clearing it, so the caller clears first. It starts the movement
// and returns the slower speed that the caller sets when the fighting animation begins: 500 in
// flight, 400 on the ground.
double SkillMoves::approachTarget(RoboSprite& robo, SectionSprite& target, bool air, double sideOffset, bool floats)
{
    const double s = sideSign(robo);
    const FieldPoint t = victimCentre(target);
    // With a width of 100, a target centre at 200 and the standard offset, the player's robo stops
    // at 200 - 20 + 80 = 260 and an enemy at 200 + 20 - 80 = 140, each on its own side of the
    // target.
    const double beside = t.x + sideOffset + s * 0.8 * robo.width;
    if (air) {
        // The flight first draws back and up at a low speed, then dives at the target. Each node
        // has its own speed, so followPath is called without one.
        robo.addPathNode(robo.centerX() + sideOffset + s * 60, robo.centerY() - 100, 360);
        robo.addPathNode(beside, t.y - 5, 1040);
        if (floats)
            robo.becomeFloating(true);
        robo.followPath();
        return 500;
    }
    // Round the own grid's front robo when it stands ahead of this one.
    if (const RoboSprite* front = robo.ownGroup().getMostFrontRobo();
        front && front->getSection().ix < robo.getSection().ix)
        robo.addPathNode(front->getSection().x, robo.centerY() - 10);
    robo.addPathNode(beside, t.y + 1);
    robo.followPath(760);
    return 400;
}

// Flies the robo from wherever it stands to its own cell and then calls landed. It does not change
// the state, so landed has to lead to a state change; an empty one is allowed.
void SkillMoves::hopHome(RoboSprite& robo, std::function<void()> landed)
{
    const SectionSprite& cell = robo.getSection();
    const int32_t dx = ZoNumber::toInt32(cell.x + cell.width / 2 - robo.centerX());
    const int32_t dy = ZoNumber::toInt32(cell.y + cell.height / 2 - robo.centerY());
    const int32_t d = ZoNumber::toInt32(std::sqrt(double(dx) * dx + double(dy) * dy));
    // Up to 200 px k is 0 and the hop has its base values. Beyond that speed and height grow with
    // the distance: 600 px gives k = 2, a speed of 760 + 228 = 988 and a height of -35 - 70 =
    // -105.
    const double k = std::max(0.0, d / 200.0 - 1);
    robo.clearPath();
    robo.addPathNode(cell.x + cell.width / 2, cell.y + cell.height / 2);
    robo.followPath(760 + ZoNumber::toInt32(114 * k));
    // Taken after followPath, because it depends on the path and its speed. Arc and landing use
    // the same time, so the robo touches down as it reaches the cell.
    const int32_t flight = robo.calculatePathArrivalTime();
    robo.view().affect(robo, Affection::ParabolaYLow, flight, -35 + ZoNumber::toInt32(-35 * k));
    robo.becomeFloating(true);
    robo.addStateCallback(flight, [&robo, landed = std::move(landed)] {
        robo.stopFollowingPath();
        // Sets the robo exactly on its home position, whatever small distance the end of the path
        // left.
        const FieldPoint home = robo.homePosition();
        robo.make(home.x, home.y);
        robo.playAnimeEither("land_start", "back_finish");
        robo.becomeFloating(false);
        if (landed)
            landed();
    });
}

void SkillMoves::buffPose(RoboSprite& robo, BuffPose pose)
{
    // A pose without an end of its own walks the robo home, so callers set one only for another
    // ending.
    std::function<void()> end = pose.end;
    if (!end)
        end = [&robo] { robo.changeState(R::STATE_WALKHOMING); };
    // The pose and its abilities are left out when a hit was needed and none was made. The end
    // still comes, after the pose's finish time, or the robo would stay in its state.
    if (abilitiesNeedAHit(robo)) {
        robo.addStateCallback(pose.finish, std::move(end));
        return;
    }
    // Each delay counts from the step before it. With wait 200, abilityDelay 600 and finish 800
    // the pose starts at 200 ms, the abilities come at 800, the closing animation at 1450 and the
    // end at 1600.
    robo.addStateCallback(pose.wait, [&robo, pose = std::move(pose), end = std::move(end)] {
        if (pose.psych)
            robo.playAnime("psych_start", -1, "psych_loop");
        else
            robo.playAnimeEither("extra_start", "psych_start");
        const std::string& effect = robo.model->skilldef->effect;
        // The callback takes a copy of the effect's name and does not lean on the local reference.
        if (!effect.empty())
            robo.addStateCallback(300, [&robo, effect] {
                robo.view().effect(effect, robo.getPosWithOffset(), robo.playerSide() ? 1 : -1);
            });
        robo.addStateCallback(pose.abilityDelay, [&robo, pose, end] {
            if (pose.abilities)
                pose.abilities();
            const bool psych = pose.psych;
            robo.addStateCallback(std::max<int64_t>(0, pose.finish - 150), [&robo, psych] {
                if (psych)
                    robo.playAnime("psych_finish");
                else
                    robo.playAnimeEither("extra_finish", "psych_finish");
            });
            robo.addStateCallback(pose.finish, end);
        });
    });
}

void SkillMoves::hopHomeAndPose(RoboSprite& robo, int64_t wait, int32_t phase, SectionSprite* cell,
                                const RoboDef& timing)
{
    // Read now and passed on by value, so the callbacks do not hold on to timing. The other delays
    // come from the robo's own def when it lands.
    const int64_t finish = timing.extraDuration;
    robo.addStateCallback(wait, [&robo, phase, cell, finish] {
        hopHome(robo, [&robo, phase, cell, finish] {
            if (abilitiesNeedAHit(robo)) {
                robo.changeState(R::STATE_WALKHOMING, finish);
                return;
            }
            const RoboDef& def = *robo.model->def;
            BuffPose pose;
            pose.wait = 200 + int64_t(def.buffDelay);
            pose.abilityDelay = 600 + int64_t(def.extraDelay);
            pose.abilities = [&robo, phase, cell] { robo.applyAbilitiesForSkillTarget(cell, false, phase); };
            pose.finish = finish;
            buffPose(robo, std::move(pose));
        });
    });
}

// ---- the basic slash ----

void SkillMoves::stateSkillSlash(RoboSprite& robo, int32_t currentTime, int32_t lastTime)
{
    // Holds on the one frame in which the move passes 200 ms, so the slash is set up once, after a
    // short pause.
    if (R::isPassed(200, currentTime, lastTime)) {
        robo.playAnime("forward_start");
        robo.showSmoke();
        robo.clearPath();
        SectionSprite* target = robo.getSkillTarget();
        // Without a target no path nodes are added and this speed stands, but the callbacks below
        // are still scheduled, and the last of them sends the robo home.
        double rest = 400;
        if (target)
            rest = approachTarget(robo, *target, robo.model->isAirRobo(), standardSideOffset(robo, *target));
        const int64_t a = robo.calculatePathArrivalTime();
        const int64_t b = robo.model->rsrcDef->slashBeginOffset;
        robo.addStateCallback(std::max<int64_t>(0, a - b - 100), [&robo] { robo.playFireVoice(); });
        // Kept to two words, so the callback holds them itself and allocates nothing: the offset
        // is read again from the robo's art.
        robo.addStateCallback(std::max<int64_t>(0, a - b), [&robo, rest] {
            robo.playAnime("fight_start");
            if (robo.existsPathMotion())
                robo.pathSpeed = rest;
            // For an arrival at 1000 ms and an offset of 300, the voice comes at 600, the
            // animation at 700, the strike at 1150 and the jump home at 1650.
            robo.addStateCallback(int64_t(robo.model->rsrcDef->slashBeginOffset) + 150, [&robo] {
                // Before the damage, which takes the struck cells off the list this call works
                // from.
                robo.applyAbilitiesForSkillTarget();
                if (robo.applyDamageForSkillTarget() > 0)
                    robo.playSkillSound();
                if (robo.skillTargetHit > 0)
                    robo.affectPlayer();
                robo.changeState(R::STATE_JUMPHOMING, 500);
            });
        });
    }
    if (currentTime > 200)
        robo.sort();
}

// ---- penetration ----

void SkillMoves::stateSkillSlashPenetration(RoboSprite& robo, int32_t, int32_t lastTime)
{
    SectionSprite* target = slashOpening(robo, lastTime);
    if (!target)
        return;
    robo.sortOffset = 30;
    // Worked out once from the target's rate and used for all three cells of the lane, whatever
    // their own rates would be.
    const int32_t power = fixedPower(robo, *target);
    SectionGroup& grid = *target->group;
    const int32_t lane = int32_t(target->iy);
    // Front to rear by ix. The slash begins at the front cell even when the target stands further
    // back.
    SectionSprite* lanes[3] = {grid.getSection(0, lane), grid.getSection(1, lane), grid.getSection(2, lane)};
    const double s = sideSign(robo);
    const double w = robo.width;
    const SectionSprite& front = *lanes[0];
    const double x1 = front.x + front.width / 2 + s * w;
    const double y1 = front.y + 60;
    robo.playAnime("forward_start");
    robo.clearPath();
    robo.addPathNode(x1, y1, 800, [&robo, lanes, target, power, x1, y1, s] {
        // The callbacks on path nodes test the state first, so that a robo that has left the skill
        // in the meantime strikes nothing and lays no new path.
        if (robo.state != R::STATE_SKILL)
            return;
        robo.playAnime("fight_start");
        // Which cells can be struck is settled once, on arrival, and shared with the later
        // strikes. The target is on the list from the start, so only the other cells are added to
        // it.
        auto struck = std::make_shared<std::array<bool, 3>>();
        for (size_t i = 0; i < 3; ++i) {
            (*struck)[i] = lanes[i]->isRoboSkillTargetable();
            if ((*struck)[i] && lanes[i] != target)
                robo.addSkillTarget(lanes[i]);
        }
        auto damaged = std::make_shared<int32_t>(0);
        auto strike = [&robo, lanes, struck, damaged, power](size_t i) {
            SectionSprite* cell = lanes[i];
            // The second test is for a robo destroyed between the arrival and its own strike.
            if (!(*struck)[i] || !cell->isRoboAlive())
                return;
            // The cells stay listed for the abilities that follow, unless the strike did nothing.
            if (robo.applyDamageForSkillTarget(cell, power, true) == 0)
                robo.removeSkillTarget(cell);
            else
                ++*damaged;
        };
        const SectionSprite& rear = *lanes[2];
        robo.clearPath();
        // A crawl of 4 px backwards at speed 18, which holds the robo almost still before the
        // dash. The front cell is struck at its end, and the two behind it 150 ms later, while the
        // robo is passing through the lane.
        robo.addPathNode(x1 + 4 * s, y1, 18, [&robo, strike, damaged] {
            if (robo.state != R::STATE_SKILL)
                return;
            strike(0);
            robo.addStateCallback(150, [strike] {
                strike(1);
                strike(2);
            });
            // Comes 50 ms after the last strikes, when the list holds just the cells that were
            // damaged. Without any damage no abilities are applied.
            robo.addStateCallback(200, [&robo, damaged] {
                if (*damaged > 0)
                    robo.applyAbilitiesForSkillTarget(std::span<SectionSprite* const>(robo.skillTargets), *damaged);
            });
            robo.affectPlayer();
        });
        // The dash ends beyond the rear cell, on the side away from the robo's own, and a last
        // slow node of 4 px leads to the jump home.
        robo.addPathNode(rear.x - 20 * s, rear.y + 60, 1300);
        robo.addPathNode(rear.x - 24 * s, rear.y + 60, 20, [&robo] {
            if (robo.state != R::STATE_SKILL)
                return;
            robo.callStateCallback(true);
            robo.changeState(R::STATE_JUMPHOMING, 100);
        });
        robo.followPath();
    });
    robo.followPath(800);
    robo.addStateCallback(std::max<int64_t>(0, int64_t(robo.calculatePathArrivalTime()) - 100),
                          [&robo] { robo.playFireVoice(); });
}

// ---- the line slash ----

namespace {

// The fixed values of one line slash, read by all its callbacks through a shared pointer. The
// power is that of the first target and serves for the further robos too.
struct LineSlash {
    int32_t strikes = 1;
    int32_t interval = 100;
    int32_t power = 0;
    // The further robos' cells in their order; null when none.
    SectionSprite* next[2] = {nullptr, nullptr};
};

// The slash return: the hop home and the pose with the phase's abilities when the skill has
// any, else the jump home.
void slashReturn(RoboSprite& robo, SectionSprite* target, int32_t phase)
{
    robo.hideSmoke();
    const RoboDef& def = *robo.model->def;
    // Counted from the moment the last slash lays out its strikes, not from the last of them.
    const int64_t wait = 400 + int64_t(def.slashDuration);
    if (!robo.hasAbilityPhase(phase)) {
        // A step, not a delayed state: the strikes of the last slash are still to land.
        robo.addStateCallback(wait, [&robo] { robo.changeState(R::STATE_JUMPHOMING); });
        return;
    }
    // The pose must wait for the landing, so it is built in the hop's callback. Its times come
    // from the three buff fields of the robo's def.
    robo.addStateCallback(wait, [&robo, target, phase] {
        SkillMoves::hopHome(robo, [&robo, target, phase] {
            const RoboDef& d = *robo.model->def;
            SkillMoves::BuffPose pose;
            pose.wait = 200 + int64_t(d.buffInterval);
            pose.psych = true;
            pose.abilityDelay = 600 + int64_t(d.buffDelay);
            pose.abilities = [&robo, target, phase] { robo.applyAbilitiesForSkillTarget(target, false, phase); };
            pose.finish = d.buffDuration;
            SkillMoves::buffPose(robo, std::move(pose));
        });
    });
}

// Lays out the strikes of one slash on a cell; the cell stays listed until its last strike.
void layOutLineStrikes(RoboSprite& robo, SectionSprite* cell, const LineSlash& slash, bool last)
{
    for (int32_t i = 0; i < slash.strikes; ++i) {
        // With 3 strikes and an interval of 100 the cell is struck at 0, 100 and 200 ms. The first
        // two keep it on the target list and the third lets it go, since the abilities before each
        // strike need it listed.
        const bool final = i == slash.strikes - 1;
        robo.addStateCallback(int64_t(slash.interval) * i, [&robo, cell, power = slash.power, final] {
            robo.applyAbilitiesForSkillTarget(cell, false, 0);
            if (robo.applyDamageForSkillTarget(cell, power, !final) > 0)
                robo.playSkillSound();
        });
    }
    // Card step once for the whole move, at the time of the last strike on the last cell, so that
    // hits on earlier cells count as well.
    if (last)
        robo.addStateCallback(int64_t(slash.interval) * (slash.strikes - 1), [&robo] {
            if (robo.skillTargetHit > 0)
                robo.affectPlayer();
        });
}

// Declared ahead because it and lineStrikes call each other: strikes lead to the next leap, and
// the leap ends in strikes.
void nextLineSlash(RoboSprite& robo, SectionSprite* target, std::shared_ptr<const LineSlash> slash, size_t index);

// The strikes of slash `index` (0 the target) are laid out now; then the next slash or the return.
void lineStrikes(RoboSprite& robo, SectionSprite* target, std::shared_ptr<const LineSlash> slash, size_t index,
                 SectionSprite* cell)
{
    // The index test must come first, since next has two entries and index 2 would read past them.
    // Index 0 is the target, so next[index] is the cell after the current one.
    const bool last = index >= 2 || !slash->next[index];
    layOutLineStrikes(robo, cell, *slash, last);
    if (last) {
        slashReturn(robo, target, 1);
        return;
    }
    robo.addStateCallback(200 + int64_t(robo.model->def->slashDuration),
                          [&robo, target, slash, index] { nextLineSlash(robo, target, slash, index + 1); });
}

// The index is at least 1 here, and lineStrikes has made sure that the entry is not null.
void nextLineSlash(RoboSprite& robo, SectionSprite* target, std::shared_ptr<const LineSlash> slash, size_t index)
{
    SectionSprite* cell = slash->next[index - 1];
    robo.playAnime("jump_start");
    robo.clearPath();
    const FieldPoint c = cellCentre(*cell);
    robo.addPathNode(c.x + sideSign(robo) * 0.5 * robo.width, c.y + 3, 400, [&robo, target, slash, index, cell] {
        if (robo.state != R::STATE_SKILL)
            return;
        // The first leap uses "extra_start", the second "extra_start2", and a robo without the
        // animation in question falls back to "fight_start". The strikes follow 200 ms later.
        if (!robo.playAnime(index == 1 ? "extra_start" : "extra_start2"))
            robo.playAnime("fight_start");
        robo.addStateCallback(200, [&robo, target, slash, index, cell] { lineStrikes(robo, target, slash, index, cell); });
    });
    robo.followPath(400);
    robo.addStateCallback(std::max<int64_t>(0, int64_t(robo.calculatePathArrivalTime()) - 100),
                          [&robo] { robo.playFireVoice(); });
}

} // namespace

void SkillMoves::stateSkillSlashLine(RoboSprite& robo, int32_t, int32_t lastTime)
{
    SectionSprite* target = slashOpening(robo, lastTime);
    if (!target)
        return;
    robo.sortOffset = 20;
    const SkillDef& skill = *robo.model->skilldef;
    auto slash = std::make_shared<LineSlash>();
    // At least one strike, because the final one is what takes the cell off the target list.
    slash->strikes = std::max(1, skill.param(0, 1));
    slash->interval = skill.param(1, 100);
    slash->power = fixedPower(robo, *target);
    // The further robos along the line, towards the higher lanes, skipping an empty cell.
    SectionGroup& grid = *target->group;
    // With the target in lane 0 and targetable robos in lanes 1 and 2, next becomes lanes 1 and 2.
    // If the robo in lane 1 is not targetable it is passed over, and next is lane 2 and null.
    RoboSprite* first = grid.getFarRobo(*target, true);
    RoboSprite* second = nullptr;
    if (first && first->getSection().isRoboSkillTargetable()) {
        robo.addSkillTarget(&first->getSection());
        second = grid.getFarRobo(first->getSection(), true);
    } else if (first) {
        first = grid.getFarRobo(first->getSection(), true);
        if (first && first->getSection().isRoboSkillTargetable())
            robo.addSkillTarget(&first->getSection());
    }
    if (second && second->getSection().isRoboSkillTargetable())
        robo.addSkillTarget(&second->getSection());
    slash->next[0] = first ? &first->getSection() : nullptr;
    slash->next[1] = second ? &second->getSection() : nullptr;

    robo.playAnime("forward_start");
    robo.showSmoke();
    robo.clearPath();
    const double s = sideSign(robo);
    const FieldPoint t = victimCentre(*target);
    const double w = robo.width;
    if (robo.model->isAirRobo()) {
        robo.addPathNode(robo.centerX() + s * 60, robo.centerY() - 100, 180);
        // The strike hangs on the arrival at this node, so the flight needs no timing of its own.
        robo.addPathNode(t.x + s * 0.4 * w, t.y - 5, 500, [&robo, target, slash] {
            if (robo.state != R::STATE_SKILL)
                return;
            robo.playAnimeEither("extra_start", "fight_start");
            if (robo.applyDamageForSkillTarget(target, slash->power) > 0)
                robo.playSkillSound();
            // The flight strikes once; it goes home as the run does.
            slashReturn(robo, target, 1);
        });
        robo.becomeFloating(true);
        robo.followPath();
        return;
    }
    if (const RoboSprite* front = robo.ownGroup().getMostFrontRobo();
        front && front->getSection().ix < robo.getSection().ix)
        robo.addPathNode(front->getSection().x, robo.centerY() - 10, 760);
    robo.addPathNode(t.x + s * 0.5 * w, t.y, 0, [&robo, target, slash] {
        if (robo.state != R::STATE_SKILL)
            return;
        // Lets the animation run for 200 ms before the first strike. It starts slashBeginOffset
        // before the arrival, so with 150 there are 50 ms left to wait, and with 200 or more none.
        const int64_t wait = std::max<int64_t>(0, 200 - int64_t(robo.model->def->slashBeginOffset));
        robo.addStateCallback(wait, [&robo, target, slash] { lineStrikes(robo, target, slash, 0, target); });
    });
    robo.followPath(760);
    const int64_t a = robo.calculatePathArrivalTime();
    const int64_t b = robo.model->def->slashBeginOffset;
    robo.addStateCallback(std::max<int64_t>(0, a - b - 100), [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(std::max<int64_t>(0, a - b), [&robo] { robo.playAnime("fight_start"); });
}

// ---- entangle, ability, targetable ability ----

void SkillMoves::stateSkillSlashEntangle(RoboSprite& robo, int32_t, int32_t lastTime)
{
    SectionSprite* target = slashOpening(robo, lastTime);
    if (!target)
        return;
    entangleApproach(robo, *target, false, standardSideOffset(robo, *target), [&robo, target] {
        // The cells of the extent are gathered at the moment of the strike, not at the start of
        // the run.
        strikeCells(robo, robo.getEntangleSkillTargets(robo.model->skilldef->extent, *target), -1);
        robo.changeState(R::STATE_JUMPHOMING, 500);
    });
}

void SkillMoves::stateSkillSlashAbility(RoboSprite& robo, int32_t, int32_t lastTime)
{
    SectionSprite* target = slashOpening(robo, lastTime);
    if (!target)
        return;
    entangleApproach(robo, *target, false, standardSideOffset(robo, *target), [&robo] {
        // This strike does damage only; the skill's abilities wait until the robo is back on its
        // own cell.
        robo.hideSmoke();
        if (robo.applyDamageForSkillTarget() > 0)
            robo.playSkillSound();
        if (robo.skillTargetHit > 0)
            robo.affectPlayer();
        robo.addStateCallback(500, [&robo] {
            hopHome(robo, [&robo] {
                BuffPose pose;
                pose.wait = 200;
                pose.abilityDelay = 600 + int64_t(robo.model->def->extraDelay);
                // Around the robo's own cell, on its own grid: the strike emptied the list.
                pose.abilities = [&robo] {
                    robo.addSkillTarget(&robo.getSection());
                    robo.applyAbilitiesForSkillTarget(nullptr, robo.model->skilldef->position != 0);
                };
                pose.finish = robo.model->rsrcDef->extraDuration;
                buffPose(robo, std::move(pose));
            });
        });
    });
}

namespace {

// One of several passes over the same cells, with the pass number used as the ability phase. It
// schedules its successor: with 3 passes and an interval of 200 they come at 0, 200 and 400 ms.
void targetablePass(RoboSprite& robo, SectionSprite* target, int32_t pass, int32_t passes, int64_t interval)
{
    // Integer division: 1 pass strikes at a rate of 100, 2 at 50 and 3 at 33. It needs passes to
    // be at least 1, which the caller sees to.
    const int32_t share = 100 / passes;
    // Each pass but the last keeps the cells on the target list, so that the next can strike them
    // again.
    strikeCells(robo, robo.getEntangleSkillTargets(robo.model->skilldef->extent, *target), pass, share,
                pass < passes - 1);
    if (pass < passes - 1) {
        robo.addStateCallback(interval, [&robo, target, pass, passes, interval] {
            targetablePass(robo, target, pass + 1, passes, interval);
        });
        return;
    }
    const RoboDef& rsrc = *robo.model->rsrcDef;
    // The passes used phases 0 to passes - 1, so the number of passes is itself the first phase
    // left for the pose.
    if (!robo.hasAbilityPhase(passes)) {
        robo.changeState(R::STATE_JUMPHOMING, rsrc.extraDuration);
        return;
    }
    robo.addStateCallback(std::max<int64_t>(0, 500 - int64_t(rsrc.backBeginOffset)), [&robo, target, passes] {
        SkillMoves::hopHome(robo, [&robo, target, passes] {
            const RoboDef& def = *robo.model->def;
            SkillMoves::BuffPose pose;
            pose.wait = 200 + int64_t(def.buffDelay);
            pose.abilityDelay = 600 + int64_t(def.extraDelay);
            pose.abilities = [&robo, target, passes] { robo.applyAbilitiesForSkillTarget(target, false, passes); };
            pose.finish = robo.model->rsrcDef->extraDuration;
            SkillMoves::buffPose(robo, std::move(pose));
        });
    });
}

// A missing list and one that is too short both give the fallback, so a robo may define just the
// first few values.
int32_t skillParamAt(const RoboDef& def, size_t index, int32_t fallback)
{
    return def.skillParam && def.skillParam->size() > index ? (*def.skillParam)[index] : fallback;
}

} // namespace

void SkillMoves::stateSkillSlashTargetableAbility(RoboSprite& robo, int32_t, int32_t lastTime)
{
    SectionSprite* target = slashOpening(robo, lastTime);
    if (!target)
        return;
    const RoboDef& def = *robo.model->def;
    const int32_t passes = std::max(1, robo.model->skilldef->param(0, 1));
    const int64_t interval = skillParamAt(def, 0, 200);
    // A large target moves the offset 20 px further from zero in its own direction: 20 becomes 40
    // and -20 becomes -40. After the mirroring below, the default gives the same place as
    // standardSideOffset.
    double offset = skillParamAt(def, 1, 20);
    if (target->isLargeRobo())
        offset += offset >= 0 ? 20 : -20;
    offset = -sideSign(robo) * offset;
    // An air robo flies only if its third parameter is 1; otherwise it runs like the rest.
    const bool air = robo.model->isAirRobo() && skillParamAt(def, 2, 0) == 1;
    entangleApproach(
        robo, *target, air, offset,
        [&robo, target, passes, interval] {
            robo.hideSmoke();
            targetablePass(robo, target, 0, passes, interval);
        },
        true);
}

// ---- slash shoot ----

void SkillMoves::stateSkillSlashShoot(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    SectionSprite* target = robo.getSkillTarget();
    robo.playAnimeEither("fight_start", "extra_start");
    robo.playFireVoice();
    const RoboDef& rsrc = *robo.model->rsrcDef;
    // The robo strikes from its own cell. With a slashBeginOffset of 300 the muzzle effect comes
    // at 700 ms, and the hit slashDuration later.
    robo.addStateCallback(std::max<int64_t>(0, 1000 - int64_t(rsrc.slashBeginOffset)), [&robo, target] {
        const SkillDef& skill = *robo.model->skilldef;
        robo.generateSkillMuzzleSprite(skill.muzzle, skill.muzzleBoneAt(0));
        robo.playAnime("extra_skill");
        robo.addStateCallback(robo.model->rsrcDef->slashDuration, [&robo, target] {
            // Asked for again at the strike, and possibly null by now. The target from the start
            // is kept beside it for the pose, because the strike takes the cell off the list.
            SectionSprite* struck = robo.getSkillTarget();
            robo.applyAbilitiesForSkillTarget(struck, false, 0);
            if (robo.applyDamageForSkillTarget(struck) > 0) {
                if (RoboSprite* victim = struck ? struck->getRobo() : nullptr)
                    robo.generateSkillImpactSprite(*victim);
                robo.playSkillSound();
            }
            if (robo.skillTargetHit > 0)
                robo.affectPlayer();
            const int64_t length = robo.model->rsrcDef->extraDuration;
            if (!robo.hasAbilityPhase(1)) {
                robo.changeState(R::STATE_WALKHOMING, length);
                return;
            }
            // The robo has not left its cell, so the pose follows without a hop home, and its
            // default end walks the robo home.
            const RoboDef& def = *robo.model->def;
            BuffPose pose;
            pose.wait = 200 + int64_t(def.buffDelay);
            pose.abilityDelay = 600 + int64_t(def.extraDelay);
            pose.abilities = [&robo, target] { robo.applyAbilitiesForSkillTarget(target, false, 1); };
            pose.finish = length;
            buffPose(robo, std::move(pose));
        });
    });
}

} // namespace tav
