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
};

} // namespace tav
