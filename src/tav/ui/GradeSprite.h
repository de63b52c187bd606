// A robo's evolution grade as four diamond marks, the filled ones at the right: a finished bitmap
// that robo cards and panels stamp into their own pictures.
#pragma once

#include "platform/bitmap/Bitmap.h"

namespace tav {

class GradeSprite : public plat::Bitmap {
public:
    static constexpr int SLOTS = 4;
    static constexpr int MARK_WIDTH = 20;
    static constexpr int MARK_HEIGHT = 28;
    static constexpr int GAP = 2;
    static constexpr int SMALL_MARK_WIDTH = 11;
    static constexpr int SMALL_MARK_HEIGHT = 16;

    // A grade above 4 fills every slot, one below 0 none.
    explicit GradeSprite(int grade, bool small = false);
};

} // namespace tav
