// The beams and the moves that fire several kinds of shell: the laser down a lane, the laser
// fired from the front of the enemy lane, the laser at air robos, the cross of explosions, the
// shell with sub-shells around its target and the shells that share one damage.
#include "tav/battle/skill/SkillMoves.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/skill/SkillMovesInternal.h"
#include "tav/battle/skill/SkillShellLaunch.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace tav {

using namespace skillmove;

namespace {

// The beam's firing pose, from the moment it starts: the beam, the voice and the recoil.
void laserPose(RoboSprite& robo, int64_t start)
{
    // The times count from `start`: with 0 the beam shows at 700, the voice comes at 1350 and the
    // recoil at 1450, which is 150 ms before the callers deal their first damage at 1600.
    robo.addStateCallback(start + 700, [&robo] { beam(robo); });
    robo.addStateCallback(start + 1350, [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(start + 1450, [&robo] {
        robo.playAnime("extra_skill");
        recoil(robo, 200);
    });
}

// One pass of the moving laser over the cells: the last pass applies the abilities, takes the
// cells off the skill targets and may knock back.
void laserPass(RoboSprite& robo, const std::vector<SectionSprite*>& cells, bool abilities, int32_t rate)
{
    for (SectionSprite* cell : cells) {
        // Looked up anew in each pass, because the list of cells stays the same while a robo on
        // them may have died or left since the pass before.
        RoboSprite* victim = cell->getRobo();
        if (!cell->isRoboAlive() || !victim)
            continue;
        // Keeps the victim alive to the end of this turn of the loop, whatever the abilities and
        // the damage do to it.
        const std::shared_ptr<FieldEntity> hold = victim->shared_from_this();
        robo.generateSkillImpactSprite(*victim);
        if (abilities)
            robo.applyAbilitiesForSkillTarget(cell);
        // Both flags are true in the early passes and false in the last, the one that also applies
        // the abilities.
        robo.applyDamageForSkillTarget(cell, -1, !abilities, rate, !abilities);
    }
}

// What a shell move that fires several shells waits for before its finish.
struct Volley {
    // Set when the main shell strikes, which may be before or after the sub-shells are launched.
    bool mainLanded = false;
    // Set once all sub-shells are on their way. Without it, a main shell landing first would find
    // inFlight at 0 and end the move before any of them flew.
    bool launched = false;
    // Raised at each sub-shell's launch and lowered at its landing, whether it struck something or
    // not.
    int32_t inFlight = 0;
    bool finished = false;
    // With three sub-shells and an early main shell, the landing finds `launched` false; the
    // launch then leaves inFlight at 3, and the third landing brings it to 0 and makes this true.
    bool ready() const { return mainLanded && launched && inFlight == 0 && !finished; }
};

// The shell of index i of a skill that names several, at a cell.
int32_t shellOfIndex(RoboSprite& robo, SectionSprite& cell, size_t i, double spread = 0)
{
    const SkillDef& s = skill(robo);
    return SkillShellLaunch::startShootFromRobo(robo, cell, SkillShellLaunch::nameAt(s.shell, i),
                                                SkillShellLaunch::shellMotion(s, i), SkillShellLaunch::nameAt(s.muzzle, i),
                                                SkillShellLaunch::muzzleBoneIndex(s, i), SkillShellLaunch::DEFAULT_SPEED,
                                                spread);
}

// The count of the first parameter, at least 1, and the second parameter.
int32_t shellCount(const SkillDef& s)
{
    // The floor of 1 matters to both callers: stateSkillShootMultiple divides by the count, and
    // with no shell at all its finish, which hangs on the last landing, would never come.
    return std::max(1, s.param(0, 1));
}

int32_t secondParam(const SkillDef& s, int32_t fallback)
{
    // The list may be absent or too short, hence both tests. The callers read the value
    // differently: as a damage rate with 100 as fallback, or as a spread with 0.
    return s.typeParam && s.typeParam->size() > 1 ? (*s.typeParam)[1] : fallback;
}

void shootAroundFinish(RoboSprite& robo, SectionSprite* target)
{
    const RoboDef& own = def(robo);
    // Phase 2 belongs to this finish; the main shell has used phase 0 and the sub-shells phase 1.
    // With both delays 0, the pose starts after 200 ms and the abilities follow 600 ms later.
    finishWithAbilities(robo, target, {200 + int64_t(own.buffDelay), 600 + int64_t(own.extraDelay), rsrc(robo).extraDuration, 2},
                        200);
}

void checkAroundFinish(RoboSprite& robo, SectionSprite* target, Volley& volley)
{
    // Called at every event that could complete the volley: the main landing, the end of the
    // launching and each sub-shell's landing. Whichever comes last gets through.
    if (!volley.ready())
        return;
    // Set before the finish is scheduled, so that a further call cannot schedule it again.
    volley.finished = true;
    shootAroundFinish(robo, target);
}

void launchSubShell(RoboSprite& robo, SectionSprite* target, SectionSprite* cell, int32_t rate,
                    const std::shared_ptr<Volley>& volley)
{
    ++volley->inFlight;
    // Every sub-shell uses index 1, the second entry of the skill's lists; index 0 is the main
    // shell's.
    const int32_t flight = shellOfIndex(robo, *cell, 1);
    // The strike comes 100 ms before the flight ends: a flight of 900 ms strikes at 800.
    robo.addStateCallback(int64_t(flight) - 100, [&robo, target, cell, rate, volley] {
        // Judged at the landing and not at the launch, so a robo that has come onto an empty cell
        // in the meantime is struck, and one that has left is not.
        if (cell->isRoboSkillTargetable()) {
            robo.applyAbilitiesForSkillTarget(cell, false, 1);
            robo.applyDamageForSkillTarget(cell, -1, false, rate);
        }
        // Outside the test, since a shell that hits nothing must also be counted off or the volley
        // would never finish.
        --volley->inFlight;
        checkAroundFinish(robo, target, *volley);
    });
}

} // namespace

void SkillMoves::stateSkillShootLaser(RoboSprite& robo, int32_t, int32_t lastTime)
{
    // Only the call with lastTime 0 sets the move up; the callbacks do the rest. Running past this
    // line again would schedule every step a second time. The other moves here begin the same way.
    if (lastTime != 0)
        return;
    robo.playAnime("extra_start", -1, "extra_loop");
    laserPose(robo, 0);
    robo.addStateCallback(1600, [&robo] {
        // The target is read at the strike. Without one only the damage is left out; the closing
        // pose and the walk home are scheduled separately and still come.
        SectionSprite* target = robo.getSkillTarget();
        if (!target)
            return;
        if (target->isRoboAlive())
            hitWithImpact(robo, *target);
        // Picked after the target has been hit, so the choice reflects the lane as that hit left
        // it.
        for (SectionSprite* cell : laneFollowUp(*target)) {
            // Tested again although the pick did so already, because the hit on the first picked
            // cell may have changed the second.
            if (!cell->isRoboSkillTargetable())
                continue;
            robo.addSkillTarget(cell);
            hitWithImpact(robo, *cell);
        }
        // Once, after all the hits, so the card loss is not repeated for each robo struck.
        hitCheck(robo);
    });
    robo.addStateCallback(2600, [&robo] { robo.playAnime("extra_finish"); });
    robo.addStateCallback(2800, [&robo] { walkHome(robo, 500); });
}

void SkillMoves::stateSkillShootLaserMove(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnime("forward_start");
    SectionSprite* target = targetOrHome(robo);
    if (!target)
        return;
    SectionGroup& grid = *target->group;
    // Columns 0 and 1 of the target's own lane. Both are dereferenced unchecked, so the grid must
    // have them.
    const SectionSprite& front = *grid.getSection(0, int32_t(target->iy));
    const SectionSprite& middle = *grid.getSection(1, int32_t(target->iy));
    const double size = target->isLargeRobo() ? 40 : 20;
    // Mirrored for the two sides. With a width of 50 and a normal target, a player's robo stops 20
    // px to the +x side of the front cell's centre (-20 + 40) and an enemy's 20 px to the other;
    // for a large target both offsets are 0.
    const double toward = robo.playerSide() ? -size + 0.8 * robo.width : size - 0.8 * robo.width;
    robo.clearPath();
    addDetour(robo);
    robo.addPathNode(cellCentre(front).x + toward, cellCentre(middle).y + 1, 0, [&robo, target] {
        // The robo may have left the skill state by the time the run ends; the firing sequence
        // must not start in another one.
        if (robo.state != RoboSprite::STATE_SKILL)
            return;
        // The firing sequence starts where the run ends.
        robo.playAnime("extra_start", -1, "extra_loop");
        laserPose(robo, 0);
        // Shared by the three passes: the first fills it and the other two strike the same cells,
        // wherever the lane's robos have gone since.
        auto passed = std::make_shared<std::vector<SectionSprite*>>();
        robo.addStateCallback(1600, [&robo, target, passed] {
            passed->push_back(target);
            for (SectionSprite* cell : laneFollowUp(*target, true)) {
                robo.addSkillTarget(cell);
                passed->push_back(cell);
            }
            // The rates of the passes are 30, 30 and 40, which make up 100 for a robo that stays
            // through all three.
            laserPass(robo, *passed, false, 30);
        });
        robo.addStateCallback(1800, [&robo, passed] { laserPass(robo, *passed, false, 30); });
        robo.addStateCallback(2000, [&robo, passed] {
            laserPass(robo, *passed, true, 40);
            // Left to the last pass, so that the cards are affected once and not three times.
            hitCheck(robo);
        });
        robo.addStateCallback(2600, [&robo] { robo.playAnime("extra_finish"); });
        robo.addStateCallback(2800, [&robo] { robo.changeState(RoboSprite::STATE_JUMPHOMING, 500); });
    });
    // Last, when the detour and the goal are both on the path.
    robo.followPath(760);
}

void SkillMoves::stateSkillShootLaserAir(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnime("extra_start");
    SectionSprite* target = robo.getSkillTarget();
    auto targets = std::make_shared<std::vector<SectionSprite*>>();
    robo.addStateCallback(800, [&robo] { robo.playAnime("extra_skill1"); });
    robo.addStateCallback(1200, [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(1300, [&robo, target, targets] {
        robo.playAnime("extra_skill");
        robo.view().shake(150, 5);
        robo.playSkillSound();
        robo.generateSkillMuzzleSprite(skill(robo).muzzle, 2);
        // The list then stays empty and the later steps find nothing to strike, but the robo still
        // walks home at 2550.
        if (!target)
            return;
        for (SectionSprite* cell : target->group->getAll()) {
            const RoboSprite* air = cell->getRobo();
            if (cell->isRoboSkillTargetable() && air && air->model->rsrcDef->type == RoboDef::TYPE_AIR) {
                robo.addSkillTarget(cell);
                targets->push_back(cell);
            }
        }
    });
    robo.addStateCallback(1800, [&robo, targets] {
        // Sets the order of the strikes. It draws one number from the battle's rules for every
        // cell, so the number of targets decides how far that stream advances.
        shuffle(robo, *targets);
        int64_t k = 0;
        for (SectionSprite* cell : *targets) {
            // The dead are passed over without raising k, which leaves no gap in the rhythm of 50
            // ms.
            if (!cell->isRoboAlive())
                continue;
            // The impact shows 100 ms before the damage. The robo is looked up only then, as the
            // cell may be empty by that time.
            robo.addStateCallback(50 * k, [&robo, cell] {
                if (RoboSprite* victim = cell->getRobo())
                    robo.generateSkillImpactSprite(*victim);
            });
            robo.addStateCallback(50 * k + 100, [&robo, cell] {
                hit(robo, cell);
                robo.view().shake(50, 5);
                robo.view().sound("explode");
            });
            ++k;
        }
        // After the last hit, so that every hit counts for the cards.
        robo.addStateCallback(50 * std::max<int64_t>(0, k - 1) + 101, [&robo] { hitCheck(robo); });
    });
    // Late enough for a full grid: with nine targets the last hit falls at 1800 + 400 + 100 = 2300
    // and the card step 1 ms later.
    robo.addStateCallback(2550, [&robo] { walkHome(robo); });
}

void SkillMoves::stateSkillShootLaserCross(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnime("extra_start");
    SectionSprite* target = robo.getSkillTarget();
    const int64_t x = rsrc(robo).extraDelay;
    // Each cell of the cross with the cell it strikes, none when its robo could not be struck.
    using Pair = std::pair<SectionSprite*, SectionSprite*>;
    auto pairs = std::make_shared<std::vector<Pair>>();
    // Held at 0 for a delay below 100: with 60, the voice comes at once and the shot at 60.
    robo.addStateCallback(std::max<int64_t>(0, x - 100), [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(x, [&robo] {
        robo.playAnime("extra_skill");
        robo.playSkillSound();
    });
    robo.addStateCallback(x + 400, [&robo, target, pairs] {
        if (!target)
            return;
        SectionGroup& grid = *target->group;
        std::vector<SectionSprite*> cells{target};
        // Walks from the target in each of the four directions until the grid ends. The target is
        // already in the list and is not added again.
        for (auto step : {&SectionGroup::getFront, &SectionGroup::getRear, &SectionGroup::getRight, &SectionGroup::getLeft})
            for (SectionSprite* cell = (grid.*step)(*target); cell; cell = (grid.*step)(*cell))
                cells.push_back(cell);
        for (SectionSprite* cell : cells) {
            const bool struck = cell->isRoboSkillTargetable();
            if (struck)
                robo.addSkillTarget(cell);
            // Cells without a robo to strike stay in the list, since they too get their explosion;
            // the second half of the pair is then null.
            pairs->push_back({cell, struck ? cell : nullptr});
        }
    });
    robo.addStateCallback(x + 800, [&robo, pairs] {
        shuffle(robo, *pairs);
        int64_t i = 0;
        // The callbacks copy both halves of the pair, because these names are gone when the loop
        // ends.
        for (const auto& [cell, struck] : *pairs) {
            const bool alive = struck && struck->isRoboAlive();
            robo.addStateCallback(50 * i, [&robo, cell = cell] {
                robo.view().effect("exp_" + skill(robo).impact, cellCentre(*cell));
                robo.sort();
            });
            // Shake and sound come for every cell of the cross, the hit only where a robo was
            // found alive.
            robo.addStateCallback(50 * i + 100, [&robo, struck = struck, alive] {
                robo.view().shake(50, 5);
                robo.view().sound("explode");
                if (alive)
                    hit(robo, struck);
            });
            ++i;
        }
        // With five cells the last hit falls at 50 × 4 + 100 = 300 and the cards follow at 301.
        // Cells are never fewer than one here unless there was no target, and then this runs at
        // 101 with nothing hit.
        robo.addStateCallback(50 * std::max<int64_t>(0, i - 1) + 101, [&robo] { hitCheck(robo); });
    });
    robo.addStateCallback(x + 1350, [&robo] { walkHome(robo); });
}

void SkillMoves::stateSkillShootAround(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    shootPose(robo, [&robo](SectionSprite& aimed) {
        SectionSprite* target = &aimed;
        const SkillDef& s = skill(robo);
        const int32_t count = shellCount(s);
        const int32_t rate = secondParam(s, 100);
        auto volley = std::make_shared<Volley>();
        const int32_t flight = shellOfIndex(robo, *target, 0);
        robo.playSkillSound();
        robo.addStateCallback(int64_t(flight) - 100, [&robo, target, volley] {
            robo.applyAbilitiesForSkillTarget(target, false, 0);
            robo.applyDamageForSkillTarget(target);
            // The cards follow the main shell's hit alone; the sub-shells do not come back to
            // them.
            hitCheck(robo);
            volley->mainLanded = true;
            checkAroundFinish(robo, target, *volley);
        });
        // Counted from the launch of the main shell and independent of its flight, so either may
        // come first.
        robo.addStateCallback(std::max<int64_t>(0, rsrc(robo).slashDuration), [&robo, target, count, rate, volley] {
            std::vector<SectionSprite*> targetable;
            std::vector<SectionSprite*> others;
            // Split so that cells with something to strike are served before the rest; each group
            // is shuffled by itself. With a count of 3, two targetable cells and four others, both
            // targetable ones get a shell and one of the others the third.
            for (SectionSprite* cell : target->getAround())
                (cell->isRoboSkillTargetable() ? targetable : others).push_back(cell);
            shuffle(robo, targetable);
            shuffle(robo, others);
            int32_t launched = 0;
            for (SectionSprite* cell : targetable) {
                if (launched == count)
                    break;
                // Only these become skill targets; a shell at one of the other cells does not make
                // it one.
                robo.addSkillTarget(cell);
                launchSubShell(robo, target, cell, rate, volley);
                ++launched;
            }
            for (SectionSprite* cell : others) {
                if (launched == count)
                    break;
                launchSubShell(robo, target, cell, rate, volley);
                ++launched;
            }
            volley->launched = true;
            // Needed when the main shell has landed and no sub-shell was launched, as with a count
            // of neighbours of 0: no later landing would then end the move.
            checkAroundFinish(robo, target, *volley);
        });
    });
}

void SkillMoves::stateSkillShootMultiple(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    shootPose(robo, [&robo](SectionSprite& aimed) {
        SectionSprite* target = &aimed;
        const SkillDef& s = skill(robo);
        const int32_t count = shellCount(s);
        const double spread = secondParam(s, 0);
        // Rounded to the nearest whole, so the shares need not add up to 100: three shells give 33
        // each, 99 in all, and eight give 13 each, 104 in all.
        const int32_t rate = int32_t(std::floor(100.0 / count + 0.5));
        // Starts at the full count instead of rising with each launch, so a first shell that lands
        // before the second is fired cannot pass for the last.
        auto inFlight = std::make_shared<int32_t>(count);
        for (int32_t i = 0; i < count; ++i) {
            // The launches are spaced evenly: an offset of 150 fires at 0, 150 and 300.
            robo.addStateCallback(int64_t(rsrc(robo).slashBeginOffset) * i, [&robo, target, i, spread, rate, inFlight] {
                int64_t delay = rsrc(robo).slashDuration;
                // An index without a shell name launches nothing and strikes after slashDuration;
                // the others strike 100 ms before their flight ends.
                if (!SkillShellLaunch::nameAt(skill(robo).shell, size_t(i)).empty())
                    delay = int64_t(shellOfIndex(robo, *target, size_t(i), spread)) - 100;
                robo.playSkillSound();
                robo.addStateCallback(delay, [&robo, target, i, rate, inFlight] {
                    const std::string_view impact = SkillShellLaunch::nameAt(skill(robo).impact, size_t(i));
                    if (const RoboSprite* victim = target->getRobo(); victim && !impact.empty())
                        robo.view().effect(impact, victim->getPosWithOffset(), robo.playerSide() ? 1 : -1);
                    // The last to land, which need not be the one with the highest index when the
                    // flights differ in length. Only that one applies the abilities and goes on to
                    // the finish.
                    const bool last = --*inFlight == 0;
                    if (last)
                        robo.applyAbilitiesForSkillTarget(target, false, 0);
                    robo.applyDamageForSkillTarget(target, -1, !last, rate);
                    if (!last)
                        return;
                    const RoboDef& own = def(robo);
                    finishWithAbilities(robo, target,
                                        {200 + int64_t(own.buffDelay), 600 + int64_t(own.extraDelay), rsrc(robo).extraDuration, 1},
                                        200);
                });
            });
        }
    });
}

} // namespace tav
