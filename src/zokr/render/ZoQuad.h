// The size of one frame in pixels and the part of its texture (0..1 on each axis) it covers.
#pragma once

namespace zokr {

struct ZoQuad {
    double width = 0;
    double height = 0;
    double uvWidth = 0;
    double uvHeight = 0;
};

} // namespace zokr
