// A filter that passes every pixel through a colour matrix.
#pragma once

#include "platform/displaylist/ColorMatrix.h"
#include "platform/displaylist/DisplayFilter.h"

namespace plat {

class ColorMatrixFilter : public DisplayFilter {
public:
    explicit ColorMatrixFilter(ColorMatrix matrix = {}) : matrix(matrix) {}
    Kind kind() const override { return Kind::ColorMatrix; }

    ColorMatrix matrix;
};

} // namespace plat
