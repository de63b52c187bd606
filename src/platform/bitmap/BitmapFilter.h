// One of the filters a bitmap or a text field can carry, held by value.
#pragma once

#include "platform/bitmap/BlurFilter.h"
#include "platform/bitmap/ColorMatrixFilter.h"
#include "platform/bitmap/GlowFilter.h"

#include <variant>

namespace plat {

class BitmapFilter {
public:
    BitmapFilter(GlowFilter glow) : filter_(glow) { }
    BitmapFilter(BlurFilter blur) : filter_(blur) { }
    BitmapFilter(ColorMatrixFilter matrix) : filter_(matrix) { }

    void apply(Bitmap& bitmap) const;

    const GlowFilter* glow() const { return std::get_if<GlowFilter>(&filter_); }
    const BlurFilter* blur() const { return std::get_if<BlurFilter>(&filter_); }
    const ColorMatrixFilter* colorMatrix() const { return std::get_if<ColorMatrixFilter>(&filter_); }

private:
    std::variant<GlowFilter, BlurFilter, ColorMatrixFilter> filter_;
};

} // namespace plat
