// The moves by which a robo carries out its skill, one per skill type, and the dispatch from a
// skill type to its move. `defineAll` registers every move that exists with SkillMoveTable; the
// field does so when a battle is set up. A type listed without a move makes a robo that uses it
// report the fact and dash home, as a type that has none.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace tav {

class RoboSprite;
class SectionSprite;
struct RoboDef;

class SkillMoves {
public:
    using Move = void (*)(RoboSprite& robo, int32_t currentTime, int32_t lastTime);

    // One skill type and the move it dispatches to.
    struct Entry {
        int32_t type;
        std::string_view move;
        // Null while the move has not been built.
        Move run;
    };

    static void defineAll();
    // Every skill type that has a move, in the order of the dispatch table.
    static std::span<const Entry> entries();
    // The entry of a skill type, or null for a type without a move.
    static const Entry* find(int32_t type);

    // ---- moves that aim normal fire instead of striking ----

    // The cells of the robo's lane, line or grid fire at the skill target for the skill's power
    // in ms.
    static void stateSkillConcentrateTarget(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Runs beside the target, strikes it once and leaves its abilities there.
    static void stateSkillDamageOnTimeTarget(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // The grid opposite the target fires at it.
    static void stateSkillProvoke(RoboSprite& robo, int32_t currentTime, int32_t lastTime);

    // ---- lasers and multiple shells ----

    // A beam down the target's lane: the target and up to two more robos of it at once.
    static void stateSkillShootLaser(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Runs to the front of the target's lane and fires the beam in three passes.
    static void stateSkillShootLaserMove(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Every air robo of the target's grid, one after the other.
    static void stateSkillShootLaserAir(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Explosions along the target's lane and depth line.
    static void stateSkillShootLaserCross(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // A main shell at the target and sub-shells at the cells around it.
    static void stateSkillShootAround(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Several shells at the target, sharing the damage.
    static void stateSkillShootMultiple(RoboSprite& robo, int32_t currentTime, int32_t lastTime);

    // ---- volleys, bombardments, replacement and disturbance ----

    static void stateSkillBombardment(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillStealthBombardment(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillShootLaserMoveSingle(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillShootTwice(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillShootAll(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillAbilityAndShoot(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillExplodeLine(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillReplacement(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillDisturb(RoboSprite& robo, int32_t currentTime, int32_t lastTime);

    // ---- support and area ----

    // Heals, charges, energy, abilities, card loss or the summoning slash, by the skill's type.
    static void stateSkillRepair(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillRestoreDying(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillSummon(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillSummonAll(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillDestroyTerrain(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillTerrainStatus(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillExplode(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillExplodeAll(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillQuake(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillBlowUp(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillMeteorRandom(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    static void stateSkillAttract(RoboSprite& robo, int32_t currentTime, int32_t lastTime);

    // The most meteors a rain drops: one for each cell of a grid.
    static constexpr int32_t MAX_METEORS = 9;
    // A move that shoots and has not ended by then walks home.
    static constexpr int32_t SHOOT_WATCHDOG = 4000;

    // ---- slashes: the robo runs or flies to its target, strikes and goes home ----

    static void stateSkillSlash(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Slashes its target and up to two further robos of the target's line.
    static void stateSkillSlashLine(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Cuts through the target's whole lane.
    static void stateSkillSlashPenetration(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // One strike on the target and the cells its extent reaches.
    static void stateSkillSlashEntangle(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Strikes its target, then gives abilities around itself at home.
    static void stateSkillSlashAbility(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Passes of strikes over the target's extent, the power shared among them.
    static void stateSkillSlashTargetableAbility(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // A slash fired from the robo's own cell.
    static void stateSkillSlashShoot(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Vanishes and strikes from behind (or in front of) its target.
    static void stateSkillSlashStealth(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Runs to the front of the target's lane and strikes the target's extent at once.
    static void stateSkillSlashTargetableAbilityMove(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Dives along a diagonal of the opposing grid.
    static void stateSkillSlashSlant(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Pulls the target's lane forward, then strikes its front cell's extent.
    static void stateSkillSlashAttract(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Beside the centre of the target's line, strikes the extent at once.
    static void stateSkillSlashWideSametime(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Beside the centre of the target's line, cuts the extent one cell after another.
    static void stateSkillSlashWideDelay(RoboSprite& robo, int32_t currentTime, int32_t lastTime);

    // ---- shots: the robo fires from its cell ----

    static void stateSkillShoot(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // A beam through the target's lane.
    static void stateSkillShootPenetration(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Shells at the target and the front robos of the other lanes.
    static void stateSkillShootEachFront(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // Shells at the cells of the skill's stencil.
    static void stateSkillPositionShoot(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // A volley of shells at cells chosen by the skill's search kind.
    static void stateSkillShootRandom(RoboSprite& robo, int32_t currentTime, int32_t lastTime);
    // The volley, then the skill's later abilities on the target.
    static void stateSkillShootRandomAndAbility(RoboSprite& robo, int32_t currentTime, int32_t lastTime);

    // ---- steps the slashes and shots share ----

    // The skill target at the start of a move; without one the robo goes home at once by the state.
    static SectionSprite* takeTarget(RoboSprite& robo, uint32_t homeState);

    // Starts the run (or flight, floating unless told not to) to the spot beside the robo of the
    // target cell at the side offset; answers the speed of the last stretch after "fight_start".
    static double approachTarget(RoboSprite& robo, SectionSprite& target, bool air, double sideOffset,
                                 bool floats = true);
    // The hop home to the robo's cell; `landed` runs when it stands there.
    static void hopHome(RoboSprite& robo, std::function<void()> landed);
    // The pose in which a slash applies its later abilities at home, then walks home (or `end`).
    struct BuffPose {
        int64_t wait = 0;
        // "psych_start" looping "psych_loop", else "extra_start" (or "psych_start").
        bool psych = false;
        int64_t abilityDelay = 0;
        std::function<void()> abilities;
        int64_t finish = 0;
        std::function<void()> end;
    };
    static void buffPose(RoboSprite& robo, BuffPose pose);
    // The hop home after `wait` ms, then the pose with the abilities of a phase on a cell and the
    // length of the pose from `timing`.
    static void hopHomeAndPose(RoboSprite& robo, int64_t wait, int32_t phase, SectionSprite* cell,
                               const RoboDef& timing);
    // A shell of the skill at a cell from the muzzle bone of that index, with the skill's motion;
    // answers its flight time.
    static int32_t shellTo(RoboSprite& robo, SectionSprite& cell, double spread = 0, int32_t shot = 0);

private:
    static void processSkillSlashSummon(RoboSprite& robo);
};

} // namespace tav
