// Which move a robo runs in its skill state for each skill type: filled by the skill moves, looked
// up by the robo when it is built and whenever its skill rotates. A type without a move makes the
// robo dash home at its skill start, its gauge spent.
#pragma once

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <functional>

namespace tav {

class RoboSprite;

// One frame of a move: the ms on the state's clock now and at the previous call (0 on the first).
using SkillMove = std::function<void(RoboSprite& robo, int32_t currentTime, int32_t lastTime)>;

class SkillMoveTable {
public:
    // The move of a skill type, or null; the pointer stays valid until the table is reset.
    static const SkillMove* find(int32_t type);
    static void define(int32_t type, SkillMove move);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace tav
