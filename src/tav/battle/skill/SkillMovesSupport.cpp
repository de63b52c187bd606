// The support skills (heals, charges, energy, abilities, card loss, the summoning slash, the
// restoration of the dying, summons) and the area skills (terrain, self-destruction, the blast
// over a grid, the quake, the attraction of a grid and the meteor rain).
#include "tav/battle/skill/SkillMoves.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/skill/SkillMovesInternal.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tav {

using namespace skillmove;

namespace {

// The skill's impact effect on a cell that may be empty: "exp_" + the impact, or the shell.
void impactOnCell(RoboSprite& robo, const SectionSprite& cell)
{
    // No impact is drawn when the skill names "NONE". An empty impact falls back to the shell's
    // name, and with both empty nothing is drawn either. An impact of "fire", for example, plays
    // "exp_fire" at the cell's centre, turned to the side the user fights on.
    const SkillDef& s = skill(robo);
    if (s.impact == "NONE")
        return;
    const std::string& name = s.impact.empty() ? s.shell : s.impact;
    if (name.empty())
        return;
    robo.view().effect("exp_" + name, cellCentre(cell), robo.playerSide() ? 1 : -1);
    robo.sort();
}

// The figure of the summoning slash: a robo picture beside the target, without a state, HP or
// cell of its own.
std::shared_ptr<FieldEntity> generateRoboSprite(RoboSprite& robo, int32_t roboId, const SectionSprite& cell)
{
    // The figure runs on the field's clock and is handed out as a shared pointer. The callbacks
    // that capture it keep it alive until the last one disposes of it.
    auto figure = std::make_shared<FieldEntity>(robo.field().clock);
    // An id without a definition gives no art, and the figure then takes the small size.
    const std::shared_ptr<RoboDef> art = GameSetting::getRoboDef(roboId);
    const bool large = art && art->isLarge();
    figure->width = large ? RoboSprite::LARGE_WIDTH : RoboSprite::SMALL_WIDTH;
    figure->height = large ? RoboSprite::LARGE_HEIGHT : RoboSprite::SMALL_HEIGHT;
    // The figure stands 10 outside the cell on the user's far side: past the right edge for the
    // player side, before the left edge for the other. Vertically it sits 70 percent down the
    // cell.
    figure->make(cell.x + (robo.playerSide() ? cell.width + 10 : -10), cell.y + 0.7 * cell.height);
    robo.view().playAnime(*figure, "idle_start");
    robo.view().playAnime(*figure, "summon_start");
    return figure;
}

// Deals hit k of n, counted from 0, and schedules the next one through a state callback, so the
// hits run one after another and not in a loop. n has to be at least 1, because it divides the
// rate; the caller raises it to that.
void slashSummonHit(RoboSprite& robo, SectionSprite* target, std::shared_ptr<FieldEntity> figure, int32_t k, int32_t n)
{
    bool dealt = false;
    // The damage is shared out in whole percents: four hits carry 25 each, a single hit carries
    // 100.
    const int32_t rate = 100 / n;
    // The cells are looked up again for each hit, so a later hit works on the cells as they are at
    // that moment.
    for (SectionSprite* cell : robo.getEntangleSkillTargets(skill(robo).extent, *target)) {
        robo.applyAbilitiesForSkillTarget(cell, false, k);
        // The damage call stands left of the || so that it runs for every cell, even once one has
        // taken damage. The third argument is true for all hits but the last.
        dealt = robo.applyDamageForSkillTarget(cell, -1, k < n - 1, rate) > 0 || dealt;
    }
    if (dealt)
        robo.playSkillSound();
    hitCheck(robo);
    if (k + 1 < n) {
        robo.addStateCallback(def(robo).slashDuration,
                              [&robo, target, figure, k, n] { slashSummonHit(robo, target, figure, k + 1, n); });
        return;
    }
    // After the last hit the user and the figure play their endings together. 300 later the figure
    // is disposed of and the user goes home, so this move needs no walkHome from its caller.
    robo.addStateCallback(def(robo).extraDuration, [&robo, figure] {
        robo.playAnime("extra_finish");
        robo.view().playAnime(*figure, "summon_finish");
        robo.addStateCallback(300, [&robo, figure] {
            figure->dispose();
            robo.homingReturn();
        });
    });
}

// The living robos of a grid at or below a percent of their maximum HP.
std::vector<SectionSprite*> dying(SectionGroup& grid, int32_t percent)
{
    // The cells are gathered into a list of their own, so the caller can heal while walking it
    // without shifting the choice.
    std::vector<SectionSprite*> cells;
    for (SectionSprite* cell : grid.getAll()) {
        if (!cell->isRoboAlive())
            continue;
        const RoboModel& m = *cell->getRobo()->model;
        // The limit is inclusive and computed in floating point. With a maximum of 2000 and 30
        // percent, a robo at 600 HP is taken and one at 601 is not.
        if (m.hp <= double(m.getMaxHp()) * percent / 100)
            cells.push_back(cell);
    }
    return cells;
}

// The summons: the voice, then `summon` at the summon delay; nothing summoned counts as a miss.
void summonMove(RoboSprite& robo, std::function<bool()> summon)
{
    robo.playAnime("extra_start");
    // The voice leads the summon by 100. With a delay of 60 the difference would be negative, so
    // it is raised to 0 and the voice starts at once.
    const int64_t delay = def(robo).summonDelay;
    robo.addStateCallback(std::max<int64_t>(0, delay - 100), [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(delay, [&robo, summon = std::move(summon)] {
        // The summon runs only now, so it judges the cells as they are after the delay. The walk
        // home follows whether it succeeded or not.
        if (!summon())
            robo.skillTargetHit = 0;
        walkHome(robo, def(robo).summonDuration);
    });
}

} // namespace

// Everything is set up in the first call, when lastTime is 0, and later calls return at once. The
// rest runs from state callbacks: with an extraDelay of 200 the effect shows at 300, the voice
// comes at 700 and the support itself at 800.
void SkillMoves::stateSkillRepair(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnimeEither("extra_start", "psych_start");
    if (!def(robo).immovable)
        stepBack(robo, 16, 300);
    if (!skill(robo).effect.empty())
        robo.addStateCallback(300, [&robo] {
            robo.view().effect(skill(robo).effect, robo.getPosWithOffset(), robo.playerSide() ? 1 : -1);
        });
    const int64_t delay = def(robo).extraDelay;
    robo.addStateCallback(500 + delay, [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(600 + delay, [&robo] {
        // The drift left over from stepping back is stopped before the skill takes effect.
        robo.velocity = {};
        switch (skill(robo).type) {
        case SkillDef::TYPE_REPAIR:
            robo.repairForSkillTarget();
            break;
        case SkillDef::TYPE_CHARGE:
        case SkillDef::TYPE_CHARGE_ID:
            robo.chargeForSkillTarget();
            break;
        case SkillDef::TYPE_CHARGE_AND_ABILITY:
            robo.chargeForSkillTarget();
            robo.applyAbilitiesForSkillTarget();
            break;
        case SkillDef::TYPE_REPAIR_AND_ABILITY_SELF:
            // The abilities go first in both repair cases, so the repair is worked out with them
            // already applied. This case puts them on the user's own cell, the next one on the
            // skill's targets.
            robo.applyAbilitiesForSkillTarget(&robo.getSection());
            robo.repairForSkillTarget();
            break;
        case SkillDef::TYPE_REPAIR_AND_ABILITY:
            robo.applyAbilitiesForSkillTarget();
            robo.repairForSkillTarget();
            break;
        case SkillDef::TYPE_SUPPLY:
            robo.supplyEnergy();
            break;
        case SkillDef::TYPE_ABILITY_AND_DAMAGE:
            robo.applyAbilitiesForSkillTarget();
            robo.applyDamageForSkillTarget();
            break;
        case SkillDef::TYPE_AFFECT_PLAYER:
            robo.affectPlayer();
            break;
        case SkillDef::TYPE_SLASH_SUMMON:
            processSkillSlashSummon(robo);
            // The summoning slash sends the robo home itself after its last hit. A break here
            // would start the walk home below while the slash is still running.
            return;
        default: // abilities, and abilities for robos by id
            robo.applyAbilitiesForSkillTarget();
            break;
        }
        walkHome(robo, rsrc(robo).extraDuration);
    });
}

void SkillMoves::processSkillSlashSummon(RoboSprite& robo)
{
    SectionSprite* target = targetOrHome(robo);
    if (!target)
        return;
    const SkillDef& s = skill(robo);
    // The second parameter is the number of hits, at least 1, and a list without it means one hit.
    // A list of {12, 3} brings the figure of robo 12 and strikes three times.
    const int32_t hits = s.typeParam && s.typeParam->size() >= 2 ? std::max(1, (*s.typeParam)[1]) : 1;
    robo.playAnime("extra_loop");
    std::shared_ptr<FieldEntity> figure = generateRoboSprite(robo, s.param(0, 0), *target);
    robo.addStateCallback(250, [&robo, target, figure, hits] {
        // A figure that cannot play "fight_start" falls back to "extra_start", followed by
        // "extra_skill".
        if (!robo.view().playAnime(*figure, "fight_start"))
            robo.view().playAnime(*figure, "extra_start", -1, "extra_skill");
        // The first hit is moved forward by the user's slashBeginOffset. An offset of 150 places
        // it 550 after the figure's attack begins, which is 800 after the figure appeared.
        robo.addStateCallback(700 - int64_t(def(robo).slashBeginOffset),
                              [&robo, target, figure, hits] { slashSummonHit(robo, target, figure, 0, hits); });
    });
}

// The first call starts the step back. Later calls wait until pathSpeed is zero, then schedule the
// heal and send the robo home.
void SkillMoves::stateSkillRestoreDying(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime == 0) {
        robo.playAnime("extra_start");
        stepBack(robo, 8, 300);
        return;
    }
    if (robo.pathSpeed != 0)
        return;
    robo.velocity = {};
    // The heal outlives the move, and the robo: it holds what it needs itself.
    SectionGroup* grid = &robo.ownGroup();
    const int32_t percent = skill(robo).param(0, 0);
    // The callback goes on the field's clock and not on the robo's state, so leaving the skill
    // does not cancel it. The dying are picked when it fires, so a robo that drops below the limit
    // during the delay is healed too.
    robo.field().clock.scheduleCallback(rsrc(robo).extraDelay, [grid, percent] {
        for (SectionSprite* cell : dying(*grid, percent)) {
            RoboSprite& healed = *cell->getRobo();
            // Half the maximum HP is restored, rounded down: 1001 gives 500. The effect shows only
            // when repair reports success.
            if (healed.repair(uint32_t(healed.model->getMaxHp() / 2), 0))
                healed.view().cue(healed, RoboCue::HealEffect);
        }
    });
    walkHome(robo, rsrc(robo).extraDuration);
}

void SkillMoves::stateSkillSummon(RoboSprite& robo, int32_t, int32_t lastTime)
{
    // The target is read inside the callback, so it is the one held when the summon happens and
    // not the one at the start of the move.
    if (lastTime == 0)
        summonMove(robo, [&robo] { return robo.summonForSkillTarget(robo.getSkillTarget()); });
}

void SkillMoves::stateSkillSummonAll(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    summonMove(robo, [&robo] {
        // Every cell is tried, also after one took a robo.
        bool summoned = false;
        // Only cells that rate at least 100 as a target for this user are tried. One success is
        // enough for the move not to count as a miss.
        for (SectionSprite* cell : robo.ownGroup().getAll())
            if (cell->getSkillTargetRate(robo.getSection()) >= 100)
                summoned = robo.summonForSkillTarget(cell) || summoned;
        return summoned;
    });
}

void SkillMoves::stateSkillDestroyTerrain(RoboSprite& robo, int32_t, int32_t lastTime)
{
    // Terrain is never destroyed by a skill; the robo only has to leave its skill.
    if (lastTime == 0)
        walkHome(robo, rsrc(robo).extraDuration);
}

void SkillMoves::stateSkillTerrainStatus(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnime("extra_start");
    const SkillDef& s = skill(robo);
    const int32_t duration = s.param(0, 0);
    // Each combine adds a tenth of the power: a power of 100 with combineNum 5 gives 150. The
    // fraction is cut off.
    const int32_t value = int32_t(s.power * (1 + robo.model->combineNum * 0.1));
    const bool poison = s.type == SkillDef::TYPE_TERRAIN_POISON;
    SectionSprite* target = robo.getSkillTarget();
    // The clock may fire after the robo is gone, so the callback holds only a weak pointer and
    // checks it. The numbers are copied now for the same reason. A user disposed of in the
    // meantime leaves the terrain unchanged.
    std::weak_ptr<FieldEntity> user = robo.shared_from_this();
    robo.field().clock.scheduleCallback(rsrc(robo).extraDelay, [user, target, duration, value, poison] {
        const std::shared_ptr<FieldEntity> held = user.lock();
        if (!held || held->disposed || !target)
            return;
        if (poison)
            target->poisonTerrain(duration, value);
        else
            target->regenTerrain(duration, value);
    });
    walkHome(robo, rsrc(robo).extraDuration);
}

void SkillMoves::stateSkillExplode(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime == 0) {
        SectionSprite* target = robo.getSkillTarget();
        // Without a target the robo blows up where it stands, since the path then leads to its own
        // centre.
        const FieldPoint at = target ? targetCentre(*target) : FieldPoint{robo.centerX(), robo.centerY()};
        robo.clearPath();
        robo.addPathNode(at.x, at.y + 2);
        robo.followPath(380);
    }
    robo.sort();
    // The first call only sets off, even if the path is already at its end. The calls after it
    // keep sorting the moving robo until the motion stops, and then the blast follows once.
    if (lastTime == 0 || robo.existsPathMotion())
        return;
    robo.playAnime("forward_start");
    robo.velocity = {};
    robo.damageForSkillTarget();
    // The damage is dealt while the robo is still in its skill state; the change to the crash
    // comes last.
    robo.changeState(RoboSprite::STATE_CRASH, 100);
}

void SkillMoves::stateSkillExplodeAll(RoboSprite& robo, int32_t currentTime, int32_t lastTime)
{
    if (lastTime == 0)
        robo.playAnime("fight_start");
    robo.sort();
    // This is true only in the call that crosses 1000. A step from 990 to 1010 passes, the next
    // from 1010 to 1030 does not, so the damage falls once whatever the frame length.
    if (!(currentTime > 1000 && lastTime <= 1000))
        return;
    // The grid opposite the user's, once, and then home.
    SectionSprite& user = robo.getSection();
    for (SectionSprite* cell : robo.opposingGroup().getAll()) {
        RoboSprite* victim = cell->getRobo();
        if (!victim)
            continue;
        // The damage equals the victim's own maximum HP, and the counter check then names the
        // user's cell as the source.
        victim->damaged(victim->model->getMaxHp(), RoboSprite::DAMAGED_EFFECT_NONE);
        victim->checkCounter(user);
    }
    walkHome(robo, rsrc(robo).extraDuration);
}

void SkillMoves::stateSkillQuake(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    robo.playAnime("extra_start");
    // All four callbacks are timed from the start of the move: the voice at 900, the shake at
    // 1200, the hits at 1300 and the walk home at 1700. Moving one does not move the others.
    robo.addStateCallback(900, [&robo] {
        robo.playAnime("extra_skill2");
        robo.playFireVoice();
    });
    robo.addStateCallback(1200, [&robo] {
        robo.view().shake(500, 8);
        robo.playSkillSound();
        skillEffect(robo);
        robo.sort();
    });
    robo.addStateCallback(1300, [&robo] {
        for (SectionSprite* cell : robo.opposingGroup().getAll()) {
            // The victims are judged at the moment of the hit, so a robo that fell or left during
            // the wind-up is passed over.
            const RoboSprite* victim = cell->getRobo();
            // Air robos float above the quake; robos still running in are not on the ground yet.
            if (cell->isRoboAlive() && victim && victim->model->rsrcDef->type != RoboDef::TYPE_AIR)
                hitWithImpact(robo, *cell);
        }
        hitCheck(robo);
    });
    robo.addStateCallback(1700, [&robo] { walkHome(robo); });
}

void SkillMoves::stateSkillAttract(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    SectionSprite* target = robo.getSkillTarget();
    robo.playAnime("psych_start", -1, "psych_loop");
    robo.addStateCallback(400, [&robo, target] {
        robo.playSkillExtendedSound();
        SectionGroup& grid = robo.manager().getEnemyGroup(robo.ownGroup());
        // Lane by lane from the front: a robo pulled forward frees its cell for the one behind.
        for (int32_t lane = 0; lane < 3; ++lane)
            for (int32_t depth = 0; depth < 3; ++depth) {
                SectionSprite* cell = grid.getSection(depth, lane);
                // The chosen target is already on the target list and skips the targetable test.
                // Other cells must pass it, and are added only if they are not yet listed.
                if (cell != target) {
                    if (!cell->isRoboSkillTargetable())
                        continue;
                    if (!robo.containsSkillTarget(cell))
                        robo.addSkillTarget(cell);
                }
                RoboSprite* pulled = cell->getRobo();
                if (!cell->isRoboAlive() || !pulled || pulled->model->def->immovable)
                    continue;
                SectionSprite* free = nullptr;
                // The search starts at the front, so the robo goes to the foremost cell that can
                // take it and not just one step ahead.
                for (int32_t d = 0; d < depth && !free; ++d)
                    if (SectionSprite* ahead = grid.getSection(d, lane); ahead->isRoboPlaceable(*pulled))
                        free = ahead;
                if (!free) {
                    // With no room ahead the robo still plays the knockback but keeps its cell.
                    pulled->changeState(RoboSprite::STATE_KNOCKBACK_MOST_FRONT);
                    continue;
                }
                // The last argument is the number of cells moved: from depth 2 to a free cell at
                // ix 0 it is 2.
                pulled->changeState(RoboSprite::STATE_KNOCKBACK_MOST_FRONT, 0, depth - int32_t(free->ix));
                cell->replaceRobo(*free);
            }
        robo.addStateCallback(1500, [&robo, target] {
            robo.playAnime("psych_finish");
            // The list is copied because removeSkillTarget changes the one being walked.
            // Afterwards only the original target is left for the ability phase.
            const std::vector<SectionSprite*> held = robo.skillTargets;
            for (SectionSprite* cell : held)
                if (cell != target)
                    robo.removeSkillTarget(cell);
            robo.addStateCallback(100, [&robo, target] {
                const RoboDef& own = def(robo);
                const int32_t duration = rsrc(robo).extraDuration;
                if (robo.hasAbilityPhase(0))
                    runAbilityPhase(robo, target, {200 + int64_t(own.buffDelay), 600 + int64_t(own.extraDelay), duration, 0});
                else
                    walkHome(robo, duration);
            });
        });
    });
}

void SkillMoves::stateSkillBlowUp(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    SectionSprite* target = targetOrHome(robo);
    if (!target)
        return;
    startRun(robo);
    const FieldPoint at = targetCentre(*target);
    // The robo stops beside the target, not on its centre. With backward(robo) at 1, a width of 60
    // and a small target, the end point lies 10 to the right of the centre: -20 + 30.
    const double o = -backward(robo) * (target->isLargeRobo() ? 40 : 20);
    robo.addPathNode(at.x + o + backward(robo) * robo.width / 2, at.y + 1);
    robo.followPath(760);
    // The wind-up starts ahead of the arrival by slashBeginOffset, so both fit together. On a
    // short path the time would turn negative and is held at 0.
    const int64_t begin = int64_t(robo.calculatePathArrivalTime()) - rsrc(robo).slashBeginOffset;
    robo.addStateCallback(std::max<int64_t>(0, begin - 100), [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(std::max<int64_t>(0, begin), [&robo, target] {
        robo.hideSmoke();
        robo.playAnime("psych_start", -1, "psych_loop");
        robo.addStateCallback(rsrc(robo).extraDelay, [&robo, target] {
            const std::string& effect = skill(robo).effect;
            // The blast is passed on as the last step of the crash, with "rob_dead" as the effect
            // if the skill names none.
            robo.processStateCrash("", effect.empty() ? "rob_dead" : effect, [&robo, target] {
                bool dealt = false;
                for (SectionSprite* cell : robo.getEntangleSkillTargets(skill(robo).extent, *target)) {
                    robo.applyAbilitiesForSkillTarget(cell, false, 0);
                    dealt = robo.applyDamageForSkillTarget(cell) > 0 || dealt;
                }
                if (dealt && !skill(robo).sound.empty())
                    robo.view().sound(skill(robo).sound);
                hitCheck(robo);
                // The HP drops to 0 only after every hit is dealt and checked, and the arranger
                // then removes the robo. No walk home follows, as this move ends in the user's own
                // crash.
                robo.setHp(0);
                robo.arranger().crashRobo(robo);
                robo.arranger().releaseSacrificeCards(robo);
            });
        });
    });
}

void SkillMoves::stateSkillMeteorRandom(RoboSprite& robo, int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    const SkillDef& s = skill(robo);
    // A grid has nine cells to draw from; an empty list drops one meteor.
    const int32_t count = std::clamp(s.param(0, 1), 1, MAX_METEORS);
    const int32_t lockOn = s.param(1, 1500);
    robo.playAnime("extra_start");
    robo.showSmoke();
    const int64_t delay = def(robo).extraDelay;
    robo.addStateCallback(delay - 100, [&robo] { robo.playFireVoice(); });
    robo.addStateCallback(delay, [&robo, count, lockOn] {
        robo.playAnime("extra_skill");
        std::vector<SectionSprite*> pool;
        for (SectionSprite* cell : robo.opposingGroup().getAll())
            pool.push_back(cell);
        // The meteors share this counter, and the last one to land closes the move.
        auto landed = std::make_shared<int32_t>(0);
        for (int32_t k = 0; k < count; ++k) {
            // Each cell drawn leaves the pool, so no cell is hit twice. With nine cells a draw of
            // 0.5 picks index 4, and the next draw runs over the remaining eight. The min keeps a
            // draw of 1 inside the list. The count must not exceed the cells, or the size minus
            // one would wrap around.
            const size_t pick = std::min(pool.size() - 1, size_t(robo.field().rules.next() * double(pool.size())));
            SectionSprite* cell = pool[pick];
            pool.erase(pool.begin() + long(pick));
            // The cells are all drawn at once, but the markers appear 100 apart. Three meteors
            // with a lockOn of 1500 land at 1500, 1600 and 1700.
            robo.addStateCallback(100 * int64_t(k), [&robo, cell, count, lockOn, landed] {
                const int32_t marker = robo.view().lockOn(robo, cellCentre(*cell));
                robo.addStateCallback(lockOn, [&robo, cell, count, landed, marker] {
                    robo.view().lockOnExploded(marker);
                    impactOnCell(robo, *cell);
                    // The robo is looked for at landing, so an empty cell still shows the impact
                    // and can receive the ground trap, but takes no damage.
                    if (cell->isRoboAlive()) {
                        robo.applyAbilitiesForSkillTarget(cell, false, 0);
                        robo.applyDamageForSkillTarget(cell);
                    }
                    if (skill(robo).groundConditionId > 0)
                        cell->addGroundTrapBySkill();
                    robo.view().shake(200, 8);
                    robo.playSkillSound();
                    if (++*landed < count)
                        return;
                    robo.playAnime("extra_finish");
                    robo.addStateCallback(def(robo).extraDuration, [&robo] { walkHome(robo); });
                });
            });
        }
    });
}

} // namespace tav
