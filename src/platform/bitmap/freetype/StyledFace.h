// A loaded face as one style uses it, and the faces a font name resolves to.
#pragma once

#include "platform/bitmap/freetype/FontFace.h"

#include <vector>

namespace plat {

// A face as used for one style: faces without a bold or italic cut are emboldened or slanted.
struct StyledFace {
    FontFace* face = nullptr;
    bool syntheticBold = false;
    bool syntheticItalic = false;
};

// The faces a font name resolves to, in look-up order, and the line metrics they share.
struct FontStack {
    std::vector<StyledFace> faces;
    double ascentPerEm = 0.8;
    double descentPerEm = 0.2;
};

} // namespace plat
