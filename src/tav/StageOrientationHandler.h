// Keeps the game in landscape on runtimes whose stage can turn: a turn to either portrait
// orientation is refused, any other passes. The desktop stage never turns, so nothing listens there.
#pragma once

#include "platform/process/ProcessReset.h"

namespace tav {

class StageOrientationHandler {
public:
    enum class Orientation { Default, UpsideDown, RotatedLeft, RotatedRight, Unknown };

    static inline bool setupDone = false;

    static void setup();
    // The answer to a turn the stage is about to make.
    static bool allowsOrientationChange(Orientation after);

    static void resetForTests() { setupDone = false; }
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace tav
