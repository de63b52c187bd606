// The engine's calls into the skeletal-animation runtime: the world clock moves on by each frame's
// game time, and a restart empties it.
#pragma once

#include "zokr/ZoHooks.h"

namespace tav {

class SkeletonClockHook : public zokr::ZoSkeletonClockHook {
public:
    void advanceTime(double seconds) override;
    // The runtime keeps no pool of animation states, so the clock is all there is to empty.
    void clear() override;
};

} // namespace tav
