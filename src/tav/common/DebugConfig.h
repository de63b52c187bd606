// The build's debug switches. The first group is fixed by the build and neutral in the shipped one;
// the last four the battle reads and a developer may change at run time.
#pragma once

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tav {

struct DebugConfig {
    static inline const std::optional<std::string> LOCAL_SERVER_TEST;
    static constexpr bool ANE_DISABLED = false;
    static constexpr bool DEBUG_ENABLED = false;
    static constexpr bool STAND_ALONE = false;
    static constexpr double ENERGY_RATE = 1;
    static constexpr int32_t STAGETEST_DEBUG = -1;
    static inline const std::optional<std::vector<int32_t>> SKIPSTAGE_DEBUG;
    static constexpr bool SKIPSTAGE_ADDEXP_ALL = false;
    static constexpr bool SKIP_OPENING_DEMO = false;
    static constexpr bool SKIP_GACHA_DIRECT = false;
    static constexpr bool NO_CONFIRM = false;
    static constexpr bool USE_DEBUGTEXT = false;
    static constexpr bool USE_ERRORTRACE = false;

    // Factors on the skill points player-side and enemy-side robos gain in battle.
    static inline double PLAYER_SKILL_GAUGE_RATE = 1;
    static inline double ENEMY_SKILL_GAUGE_RATE = 1;
    // A player-side robo's skill counts as ready at all times.
    static inline bool SKILL_FREE = false;
    // The battle plays its first card by itself every 500 ms of game time.
    static inline bool AUTO_BATTLE = false;

    static void resetForTests()
    {
        PLAYER_SKILL_GAUGE_RATE = 1;
        ENEMY_SKILL_GAUGE_RATE = 1;
        SKILL_FREE = false;
        AUTO_BATTLE = false;
    }
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace tav
