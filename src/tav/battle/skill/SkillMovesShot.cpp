// The shots: the robo fires from its own cell, a shell at its target (or the target's lane), a
// beam through the lane, shells at the front robos of every lane or at a stencil's cells, and the
// random volleys. Hits are timed by the shells' flight times.
#include "tav/battle/skill/SkillMoves.h"

#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboBones.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/skill/ShellSprite.h"
#include "tav/battle/skill/SkillShellLaunch.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace tav {

namespace {

using R = RoboSprite;

// A shot still in its move this long after it began goes home.
constexpr int32_t SHOOT_WATCHDOG = 4000;

// Gives the sign that turns an x offset into "backwards": with +1 for the player's side and -1 for
// the other, adding sideSign * 40 to x moves a robo away from its opponents. The same sign mirrors
// the effects.
double sideSign(const RoboSprite& robo)
{
    return robo.playerSide() ? 1 : -1;
}

// Back 40 px towards the robo's own side of the screen.
void recoil(RoboSprite& robo, double speed)
{
    robo.clearPath();
    robo.addPathNode(robo.centerX() + sideSign(robo) * 40, robo.centerY());
    robo.followPath(speed);
}

// Back 32 px fast, then 6 and 2 px ever slower.
void threeStepRecoil(RoboSprite& robo)
{
    const double s = sideSign(robo);
    const double x = robo.centerX();
    const double y = robo.centerY();
    // The three offsets are measured from the starting centre, not from one another, so x and y
    // are taken before the path is laid. On the player's side a robo at x 500 goes to 532, 538 and
    // 540, the same 40 px in all as in recoil.
    robo.clearPath();
    robo.addPathNode(x + 32 * s, y, 300);
    robo.addPathNode(x + 38 * s, y, 45);
    robo.addPathNode(x + 40 * s, y, 15);
    robo.followPath(250);
}

// Abilities come before damage, because the damage call takes the cell off the robo's target list
// unless told to keep it. Nothing here asks whether a robo still stands on the cell, so callers
// that care must check first.
void hit(RoboSprite& robo, SectionSprite* cell, int32_t phase = -1)
{
    robo.applyAbilitiesForSkillTarget(cell, false, phase);
    robo.applyDamageForSkillTarget(cell);
}

// Has to run after the last strike of a move, since it depends on the hits counted by then. A move
// that hit nothing leaves the player unaffected.
void cardStep(RoboSprite& robo)
{
    if (robo.skillTargetHit > 0)
        robo.affectPlayer();
}

// A null cell or a cell without a robo gets no impact sprite.
void impactOn(RoboSprite& robo, SectionSprite* cell)
{
    if (RoboSprite* victim = cell ? cell->getRobo() : nullptr)
        robo.generateSkillImpactSprite(*victim);
}

// Each entry swaps with one drawn from the whole list.
template <typename T>
void shuffle(RoboSprite& robo, std::vector<T>& list)
{
    // The numbers come from the battle's own random source, one for each entry, even in a list of
    // one. Adding, dropping or moving a shuffle therefore shifts every later draw from that
    // source.
    BattleRandom& random = robo.field().rules;
    // With three entries a draw of 0.5 gives floor(1.5) = 1, the middle entry. The min keeps the
    // index in range should a draw reach 1, and an empty list never enters the loop, so size() - 1
    // cannot wrap round.
    for (size_t i = 0; i < list.size(); ++i)
        std::swap(list[i], list[std::min(list.size() - 1, size_t(std::floor(random.next() * double(list.size()))))]);
}

} // namespace

// Launches one shell and returns its flight time, which the callers use as the delay of their hit
// callbacks. The shot index picks the shell, its motion and its muzzle together, so the three
// belong to the same entry of the skill's lists.
int32_t SkillMoves::shellTo(RoboSprite& robo, SectionSprite& cell, double spread, int32_t shot)
{
    const SkillDef& skill = *robo.model->skilldef;
    auto shell = ShellSprite::create(robo.field(), SkillShellLaunch::nameAt(skill.shell, size_t(shot)));
    return shell->startShootFromRobo(robo, cell, skill.shellMotionAt(size_t(shot)),
                                     SkillShellLaunch::nameAt(skill.muzzle, size_t(shot)), 2, 1000, spread);
}

// ---- shoot ----

void SkillMoves::stateSkillShoot(RoboSprite& robo, int32_t currentTime, int32_t lastTime)
{
    // Stands before the first-frame test below, so that it is checked on every frame. A shot at
    // 4001 ms is sent home whatever callbacks it still waits for.
    if (currentTime > SHOOT_WATCHDOG) {
        std::cerr << "stateSkillShoot too long: " << robo.model->toString() << std::endl;
        robo.changeState(R::STATE_WALKHOMING);
        return;
    }
    // The whole move is laid out as callbacks on the first frame. Going on in later frames would
    // schedule the shots again.
    if (lastTime != 0)
        return;
    // playAnime tells whether the animation could be played, so a robo without "extra_start" falls
    // back to the plain shooting animation and its loop.
    if (!robo.playAnime("extra_start"))
        robo.playAnime("shoot_start", -1, "shoot_loop");
    robo.addStateCallback(600, [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(700, [&robo] { recoil(robo, 250); });
    robo.addStateCallback(800, [&robo] {
        // Stops the recoil that began 100 ms earlier, so the robo stands still when the shell is
        // launched.
        robo.velocity = {};
        robo.playAnime("extra_skill");
        SectionSprite* target = robo.getSkillTarget();
        // The target is asked for at the launch, not when the move began, so it may have gone by
        // now. The robo must then still be sent home, or it would stay until the watchdog.
        if (!target) {
            robo.changeState(R::STATE_WALKHOMING, 200);
            return;
        }
        const int64_t flight = shellTo(robo, *target);
        robo.playSkillSound();
        if (robo.model->skilldef->extent != SkillDef::EXTENT_COLUMN) {
            // A single target is hit 100 ms before the flight ends: with a flight of 600 ms the
            // hit comes at 500 ms after the launch and the walk home starts at 700.
            robo.addStateCallback(flight - 100, [&robo, target] {
                hit(robo, target);
                cardStep(robo);
                robo.changeState(R::STATE_WALKHOMING, 200);
            });
            return;
        }
        // The lane from the target back, one cell after another; an empty cell does not stop it.
        SectionGroup& grid = *target->group;
        // Both cells behind are looked up at the launch and carried along as pointers, either of
        // which may be null near the rear edge. The second lookup needs the first, hence the test.
        SectionSprite* behind = grid.getRear(*target);
        SectionSprite* further = behind ? grid.getRear(*behind) : nullptr;
        // With a flight of 600 ms the target is hit at 600, the cells behind it at 800 and 1000,
        // and the card step follows at 1100. It waits for the last cell so that a hit on any of
        // the three counts.
        robo.addStateCallback(flight, [&robo, target, behind, further] {
            robo.playSkillSound();
            hit(robo, target);
            for (auto [delay, cell] : {std::pair{200, behind}, std::pair{400, further}})
                robo.addStateCallback(delay, [&robo, cell] {
                    // The sound comes before the check, so the burst is heard on an empty or
                    // missing cell as well.
                    robo.playSkillSound();
                    if (!cell || !cell->isRoboSkillTargetable())
                        return;
                    // Unlike the target, the cells behind are not yet on the robo's target list
                    // and are entered just before they are struck.
                    robo.addSkillTarget(cell);
                    hit(robo, cell);
                });
            robo.addStateCallback(500, [&robo] {
                cardStep(robo);
                robo.changeState(R::STATE_WALKHOMING, 200);
            });
        });
    });
}

// ---- the beam through the lane ----

void SkillMoves::stateSkillShootPenetration(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnime("extra_start", -1, "extra_loop");
    robo.addStateCallback(900, [&robo] { robo.playFireVoice(); });
    // The times of this move are fixed: voice at 900, recoil at 1000, the beam at 1100, all
    // strikes at 1250 and the walk home at 1750. No shell flies, so no flight time enters into it.
    robo.addStateCallback(1000, [&robo] {
        robo.playAnime("extra_skill");
        robo.view().sound(robo.model->skilldef->sound, 1.5);
        recoil(robo, 200);
    });
    robo.addStateCallback(1100, [&robo] {
        const std::string& shell = robo.model->skilldef->shell;
        if (!shell.empty()) {
            robo.view().effect("shell_" + shell, RoboBones::getBonePosGlobal(robo, "muzzle_null2"),
                               robo.playerSide() ? 1 : -1);
            robo.sort();
        }
        robo.playSkillSound();
    });
    robo.addStateCallback(1250, [&robo] {
        SectionSprite* target = robo.getSkillTarget();
        // Returning without a change of state is enough here, because the walk home was scheduled
        // separately and comes at 1750 in any case.
        if (!target) {
            cardStep(robo);
            return;
        }
        // A target destroyed in the meantime is not struck, but its cell still serves as the
        // starting point for the search along the lane.
        if (target->isRoboAlive()) {
            impactOn(robo, target);
            hit(robo, target);
        }
        SectionGroup& grid = *target->group;
        // Accepts null, so the results of the lane searches can be passed in untested.
        auto targetable = [](RoboSprite* r) { return r && r->getSection().isRoboSkillTargetable(); };
        RoboSprite* first = grid.getRearRobo(*target, true);
        RoboSprite* second = nullptr;
        // If the nearest robo behind is targetable, the one behind it becomes the second. If not,
        // it is skipped and the next takes its place, with no second: for robos A (not targetable)
        // and B behind the target, first is B and second stays null.
        if (first) {
            if (targetable(first))
                second = grid.getRearRobo(first->getSection(), true);
            else
                first = grid.getRearRobo(first->getSection(), true);
        }
        // Only when nothing to strike stands behind does the beam look forwards.
        if (!targetable(first)) {
            // At this point second is still null, since it is set only beside a targetable first.
            // The search forwards follows the same pattern as the one to the rear.
            first = grid.getFrontRobo(*target, true);
            if (first) {
                if (targetable(first))
                    second = grid.getFrontRobo(first->getSection(), true);
                else
                    first = grid.getFrontRobo(first->getSection(), true);
            }
        }
        // The picks are tested once more, because neither the second robo nor the replacement for
        // a skipped first has been checked. With the target, the beam strikes three robos at most.
        for (RoboSprite* picked : {first, second}) {
            if (!targetable(picked))
                continue;
            SectionSprite* cell = &picked->getSection();
            robo.addSkillTarget(cell);
            hit(robo, cell);
            impactOn(robo, cell);
        }
        cardStep(robo);
    });
    robo.addStateCallback(1750, [&robo] { robo.changeState(R::STATE_WALKHOMING, 400); });
}

// ---- shells at the front of each lane, at the cells of a stencil ----

namespace {

// Shells at every target at once, each hit on its own arrival; the card step and the walk home
// after the longest flight.
void shellsAtOnce(RoboSprite& robo, const std::vector<SectionSprite*>& targets)
{
    // Flights of 400, 550 and 480 ms put the hits at those times, the card step at 750 and the
    // walk home at 1250. With no targets at all longest stays 0, and the robo still goes home.
    int64_t longest = 0;
    for (SectionSprite* cell : targets) {
        const int64_t flight = SkillMoves::shellTo(robo, *cell);
        longest = std::max(longest, flight);
        // Captures the cell pointer and not the list, which belongs to the caller and is gone when
        // the shell arrives.
        robo.addStateCallback(flight, [&robo, cell] {
            hit(robo, cell);
            robo.view().shake(200, 5);
            robo.playSkillSound();
        });
    }
    robo.playSkillSound();
    robo.view().shake(100, 3);
    threeStepRecoil(robo);
    robo.addStateCallback(longest + 200, [&robo] {
        cardStep(robo);
        robo.changeState(R::STATE_WALKHOMING, 500);
    });
}

// Voice and launch hang on the robo's extraDelay, and the target is read at the launch. Both kinds
// end in shellsAtOnce, which sees to the walk home, so only the path without a target has to
// change the state itself.
void frontOrStencilShot(RoboSprite& robo, bool stencil)
{
    robo.playAnime("extra_start", -1, "extra_skill");
    const int64_t x = robo.model->rsrcDef->extraDelay;
    // The voice leads the launch by 100 ms where there is room: an extraDelay of 300 gives 200,
    // one of 60 gives 0.
    robo.addStateCallback(std::max<int64_t>(0, x - 100), [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(x, [&robo, stencil] {
        SectionSprite* target = robo.getSkillTarget();
        if (!target) {
            robo.changeState(R::STATE_WALKHOMING, 500);
            return;
        }
        const SkillDef& skill = *robo.model->skilldef;
        SectionGroup& grid = *target->group;
        std::vector<SectionSprite*> targets;
        if (stencil) {
            // Every cell of the stencil, empty or destroyed ones too, unlisted.
            for (SectionSprite* cell : grid.getPositionsSprite(skill.position))
                targets.push_back(cell);
            shellsAtOnce(robo, targets);
            return;
        }
        // The target heads the list and is not added to the target list again. For a target in
        // lane 1 the candidates are the front robos of lanes 0 and 2, and a lane with nothing
        // targetable adds none.
        targets.push_back(target);
        std::vector<SectionSprite*> candidates;
        for (int32_t lane = 0; lane < 3; ++lane)
            if (lane != int32_t(target->iy))
                if (SectionSprite* front = grid.getMostFrontSkillTargetableInColumn(lane))
                    candidates.push_back(front);
        // The order decides which lane is struck when just one other robo is wanted; otherwise it
        // changes only the order of launching.
        shuffle(robo, candidates);
        const bool one = skill.param(0, SkillDef::TYPE_EACH_FRONT) == SkillDef::TYPE_TARGET_AND_ANOTHER;
        for (SectionSprite* cell : candidates) {
            if (one && !cell->isRoboSkillTargetable())
                continue;
            robo.addSkillTarget(cell);
            targets.push_back(cell);
            if (one)
                break;
        }
        shellsAtOnce(robo, targets);
    });
}

} // namespace

// The first frame schedules everything, so later frames have nothing to do.
void SkillMoves::stateSkillShootEachFront(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime == 0)
        frontOrStencilShot(robo, false);
}

void SkillMoves::stateSkillPositionShoot(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime == 0)
        frontOrStencilShot(robo, true);
}

// ---- the random volleys ----

namespace {

// The state of one volley, shared by its callbacks. Each holds the shared_ptr, so it lives until
// the last of them has run or been dropped.
struct Volley {
    SectionSprite* target = nullptr;
    // One entry for each shell, in launching order. A cell may occur several times when the list
    // was filled up.
    std::vector<SectionSprite*> cells;
    bool useAll = false;
    bool withAbilities = false;
    // Counts landings, not launches. Flight times can differ, so the shell that ends the volley
    // need not be the one launched last.
    size_t done = 0;
    // The lock-on marker of each entry, for the kinds that mark their cells first.
    std::vector<int32_t> markers;
    // The robos already given the volley's abilities, by sequence number.
    std::set<int32_t> struck;
};

// The list cut to N entries, or, with useAll, filled up to N by repeating it in its order.
void countRule(std::vector<SectionSprite*>& list, int32_t n, bool useAll)
{
    // For cells A, B, C a count of 2 leaves A, B; a count of 5 gives A, B, C, A, B with useAll and
    // leaves the three otherwise. Zero or a negative count means no limit.
    const size_t count = size_t(std::max(0, n));
    if (count >= 1 && count < list.size()) {
        list.resize(count);
        return;
    }
    if (useAll && !list.empty() && count > list.size()) {
        const size_t own = list.size();
        for (size_t i = 0; list.size() < count; ++i)
            list.push_back(list[i % own]);
    }
}

void volleyFinish(RoboSprite& robo, const std::shared_ptr<Volley>& volley)
{
    const bool needsHit = GameSetting::hasRuleFlag(RuleDef::RULEFLAG_AMEND_ABILITY_HIT);
    // The closing pose is for skills with abilities in phase 1; phase 0 was given at the impacts.
    // Under the rule flag a volley without a hit goes straight home, without the flag it still
    // gets its pose.
    if (!volley->withAbilities || !robo.hasAbilityPhase(1) || (needsHit && robo.skillTargetHit <= 0)) {
        robo.changeState(R::STATE_WALKHOMING, 500);
        return;
    }
    const RoboDef& def = *robo.model->def;
    // With buffInterval 100, buffDelay 50 and buffDuration 800, the pose begins at 300 ms, the
    // abilities come at 950, the finishing animation at 1600 and the walk home at 1750.
    robo.addStateCallback(200 + int64_t(def.buffInterval), [&robo, volley] {
        robo.playAnimeEither("extra_start", "psych_start");
        const std::string& effect = robo.model->skilldef->effect;
        if (!effect.empty())
            robo.addStateCallback(300, [&robo, effect] {
                robo.view().effect(effect, robo.getPosWithOffset(), robo.playerSide() ? 1 : -1);
            });
        robo.addStateCallback(600 + int64_t(robo.model->def->buffDelay), [&robo, volley] {
            robo.applyAbilitiesForSkillTarget(volley->target, false, 1);
            const int64_t length = robo.model->def->buffDuration;
            robo.addStateCallback(std::max<int64_t>(0, length - 150),
                                  [&robo] { robo.playAnimeEither("extra_finish", "psych_finish"); });
            robo.addStateCallback(length, [&robo] { robo.changeState(R::STATE_WALKHOMING); });
        });
    });
}

void volleyShot(RoboSprite& robo, const std::shared_ptr<Volley>& volley, size_t index)
{
    SectionSprite* cell = volley->cells[index];
    // A volley that may repeat its cells launches with a spread of 100, the others with none.
    const int64_t flight = SkillMoves::shellTo(robo, *cell, volley->useAll ? 100 : 0);
    robo.playSkillSound();
    // Markers exist only for the kinds that lock on to cells, and share their index with cells.
    // For the other kinds the list is empty and this step falls away.
    if (index < volley->markers.size())
        robo.addStateCallback(std::max<int64_t>(0, flight - 100),
                              [&robo, marker = volley->markers[index]] { robo.view().lockOnExploded(marker); });
    robo.addStateCallback(flight, [&robo, volley, cell] {
        // Asked at the landing, because an earlier shell of the same volley may have destroyed the
        // robo.
        if (cell->isRoboAlive()) {
            // Its abilities once per robo, its damage at every shot.
            if (volley->struck.insert(cell->getRoboSeq()).second)
                robo.applyAbilitiesForSkillTarget(cell, false, 0);
            robo.applyDamageForSkillTarget(cell);
        }
        robo.view().shake(200, 5);
        robo.playSkillSound();
        // Shells on empty cells count too, otherwise the volley would never reach its end. Of four
        // shells the fourth landing passes this test.
        if (++volley->done < volley->cells.size())
            return;
        cardStep(robo);
        volleyFinish(robo, volley);
    });
}

void randomVolley(RoboSprite& robo, bool withAbilities)
{
    const SkillDef& skill = *robo.model->skilldef;
    // Checked before the parameter list is dereferenced below. They are, in order, the search
    // kind, the number of shots and, if there is a third, the useAll switch.
    if (!skill.typeParam)
        throw std::runtime_error("a random volley needs its type parameters");
    auto volley = std::make_shared<Volley>();
    volley->withAbilities = withAbilities;
    volley->target = robo.getSkillTarget();
    const int32_t kind = skill.param(0, 0);
    const int32_t n = skill.param(1, 0);
    volley->useAll = skill.typeParam->size() >= 3 && (*skill.typeParam)[2] == 1;
    robo.playAnime("extra_start", -1, "extra_skill");
    SectionSprite* target = volley->target;
    // A search kind the rules do not know finds nothing to shoot at.
    if (!target || kind < SkillDef::SEARCH_TYPE_RANDOM || kind > SkillDef::SEARCH_TYPE_TARGET_AND_SECTION_RANDOM) {
        robo.changeState(R::STATE_WALKHOMING, 500);
        return;
    }
    SectionGroup& grid = *target->group;
    // A copy of the cells, held by the callbacks. The column is the target's lane, the line holds
    // the cells with its ix, and any other extent takes the whole grid.
    const SectionList area = skill.extent == SkillDef::EXTENT_COLUMN ? grid.getColumn(int32_t(target->iy))
                             : skill.extent == SkillDef::EXTENT_LINE ? grid.getLine(int32_t(target->ix))
                                                                      : grid.getAll();
    const int64_t x = robo.model->rsrcDef->extraDelay;
    // This and the range check above rest on the order of the SEARCH_TYPE values: the kinds that
    // choose cells must follow those that choose robos.
    const bool sections = kind >= SkillDef::SEARCH_TYPE_SECTION_RANDOM;
    // Cells are chosen and marked 400 ms before the launch, or at once if extraDelay is shorter.
    // The launch callback relies on the list being complete by then.
    if (sections)
        robo.addStateCallback(std::max<int64_t>(0, x - 400), [&robo, volley, area, kind, n] {
            for (SectionSprite* cell : area)
                if (kind == SkillDef::SEARCH_TYPE_SECTION_RANDOM || cell != volley->target)
                    volley->cells.push_back(cell);
            shuffle(robo, volley->cells);
            // Put in front after the shuffle and before the count is applied, so the target is
            // shot at even when the count is 1.
            if (kind == SkillDef::SEARCH_TYPE_TARGET_AND_SECTION_RANDOM)
                volley->cells.insert(volley->cells.begin(), volley->target);
            countRule(volley->cells, n, volley->useAll);
            robo.view().sound("lockon", 0.3);
            for (SectionSprite* cell : volley->cells)
                volley->markers.push_back(robo.view().lockOn(robo, {cell->x + cell->width / 2, cell->y + cell->height / 2}));
            robo.sort();
        });
    robo.addStateCallback(std::max<int64_t>(0, x - 100), [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(x, [&robo, volley, area, kind, n, sections] {
        SectionSprite* t = volley->target;
        if (!sections) {
            // Shuffling within each group keeps nearer cells ahead of farther ones. With two robos
            // beside the target, one diagonal to it and a count of 3, the target and both side
            // robos are shot at, and only their order is random.
            std::vector<SectionSprite*> groups[3];
            for (SectionSprite* cell : area) {
                if (cell == t || !cell->isRoboSkillTargetable())
                    continue;
                const size_t group = kind == SkillDef::SEARCH_TYPE_RANDOM ? 0
                                     : t->isSideSection(*cell)            ? 0
                                     : t->isSlantSection(*cell)           ? 1
                                                                          : 2;
                groups[group].push_back(cell);
            }
            volley->cells = {t};
            for (auto& group : groups) {
                shuffle(robo, group);
                volley->cells.insert(volley->cells.end(), group.begin(), group.end());
            }
            countRule(volley->cells, n, volley->useAll);
        }
        // With no shell there would be no landing to end the volley, so it is ended here.
        if (volley->cells.empty()) {
            cardStep(robo);
            volleyFinish(robo, volley);
            return;
        }
        // Shells leave 50 ms apart: four of them at 0, 50, 100 and 150 ms after this point.
        for (size_t i = 0; i < volley->cells.size(); ++i)
            robo.addStateCallback(50 * int64_t(i), [&robo, volley, i] { volleyShot(robo, volley, i); });
        robo.view().shake(100, 3);
        threeStepRecoil(robo);
    });
}

} // namespace

void SkillMoves::stateSkillShootRandom(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime == 0)
        randomVolley(robo, false);
}

// Differs from the plain volley only in asking for the phase 1 abilities after the last landing.
void SkillMoves::stateSkillShootRandomAndAbility(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime == 0)
        randomVolley(robo, true);
}

} // namespace tav
