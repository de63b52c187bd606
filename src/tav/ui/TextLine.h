// Where a placed field's text itself lies on its canvas, for drawings that keep their lines inside
// a border and clear of one another.
#pragma once

#include "platform/bitmap/TextField.h"

#include <algorithm>

namespace tav {

struct TextLine {
    double left, top, right, bottom;

    // Inside the field's gutter, moved along the box by the field's alignment.
    static TextLine of(const plat::TextField& field)
    {
        const double gutter = plat::TextField::GUTTER;
        const double slack = std::max(0.0, field.width() - 2 * gutter - field.textWidth());
        const plat::TextAlign align = field.format().align;
        const double start = field.x() + gutter
                             + (align == plat::TextAlign::RIGHT ? slack : align == plat::TextAlign::CENTER ? slack / 2 : 0);
        const double top = field.y() + gutter;
        return {start, top, start + field.textWidth(), top + field.textHeight()};
    }
};

} // namespace tav
