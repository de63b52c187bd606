// The moves by which a robo carries out its skill, one per skill type, and the dispatch from a
// skill type to its move. `defineAll` registers every move that exists with SkillMoveTable; the
// field does so when a battle is set up. A type listed without a move makes a robo that uses it
// report the fact and dash home, as a type that has none.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tav {

class RoboSprite;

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

private:
    static void processSkillSlashSummon(RoboSprite& robo);
};

} // namespace tav
