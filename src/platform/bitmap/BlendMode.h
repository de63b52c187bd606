// How a drawn pixel combines with the pixel under it. The colour modes follow the usual separable
// compositing formula (the mode's mix where both are opaque, plain "over" elsewhere); ERASE and ALPHA
// only change the destination's alpha.
#pragma once

namespace plat {

enum class BlendMode {
    NORMAL,
    ADD,
    SUBTRACT,
    MULTIPLY,
    SCREEN,
    LIGHTEN,
    DARKEN,
    DIFFERENCE,
    ERASE,
    ALPHA,
};

} // namespace plat
