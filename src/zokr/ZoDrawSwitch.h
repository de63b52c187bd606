// Whether the frames are drawn: a run that nobody watches (headless) updates its states every
// frame without drawing them, but for the frames it takes a picture of.
#pragma once

namespace zokr {

struct ZoDrawSwitch {
    static inline bool drawsFrames = true;
};

} // namespace zokr
