// The round count badge that buttons of the world map and the friends menu carry at their top right.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>

namespace tav {

class NoticeBadge {
public:
    static constexpr int WIDTH = 40;
    static constexpr int HEIGHT = 36;
    // The count in the title font, 24 px, white with a black glow, on the notice picture.
    static plat::Bitmap picture(int32_t count);
    // A button's face of that size: the picture (if any) at its bottom left and, for a count
    // above 0, the badge at its top right.
    static plat::Bitmap face(const plat::Bitmap* picture, int width, int height, int32_t count);
};

} // namespace tav
