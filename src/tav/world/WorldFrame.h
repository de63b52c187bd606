// The 9-slice frames of the world's dialogs and widgets, with a plain fill of the size in place of
// a frame picture too small for its grid (as a placeholder picture can be).
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <string>

namespace tav {

class WorldFrame {
public:
    static plat::Bitmap make(const std::string& name, int gridX, int gridY, int gridW, int gridH, int width, int height,
                             uint32_t fallback = 0);
};

} // namespace tav
