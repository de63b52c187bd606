// A robo's evolution grade as four diamond marks, filled from the right; a finished bitmap that
// cards and panels stamp into their own canvases.
#pragma once

#include "platform/bitmap/Bitmap.h"

namespace tav {

class GradeSprite {
public:
    static constexpr int SLOTS = 4;

    explicit GradeSprite(int grade, bool small = false);

    const plat::Bitmap& bitmap() const { return bitmap_; }
    int width() const { return bitmap_.width(); }
    int height() const { return bitmap_.height(); }

private:
    plat::Bitmap bitmap_;
};

} // namespace tav
