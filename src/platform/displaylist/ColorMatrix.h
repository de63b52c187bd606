// A 4 x 5 colour matrix: rows give R', G', B', A' from R, G, B, A and an offset, on straight-alpha
// components of 0..255 (so offsets are in 0..255 units as well). The adjustments compose: each is
// applied after what the matrix already does.
#pragma once

#include "platform/bitmap/ColorMatrixFilter.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace plat {

class ColorMatrix {
public:
    ColorMatrix() = default;
    explicit ColorMatrix(const std::array<double, 20>& values) : values_(values) {}
    static ColorMatrix of(const ColorMatrixFilter& filter) { return ColorMatrix(filter.matrix); }
    // The filter that applies this matrix, to a bitmap or a display object.
    ColorMatrixFilter filter() const { return ColorMatrixFilter{values_}; }

    const std::array<double, 20>& values() const { return values_; }
    double at(int row, int column) const { return values_[size_t(row * 5 + column)]; }

    // `after` applied to the result of this matrix.
    ColorMatrix& concat(const ColorMatrix& after);
    // -1 removes all colour, 0 leaves it, positive values strengthen it.
    ColorMatrix& adjustSaturation(double amount);
    // Adds amount x 255 to red, green and blue (-1 black, 0 unchanged, 1 white).
    ColorMatrix& adjustBrightness(double amount);
    // Turns the hue by amount half-turns (1 is 180 degrees) about the grey axis.
    ColorMatrix& adjustHue(double amount);
    // Moves each colour toward the tint colour scaled by the colour's brightness, by amount 0..1.
    ColorMatrix& tint(uint32_t rgb, double amount);

    // One straight-alpha ARGB colour through the matrix, clamped to 0..255.
    uint32_t apply(uint32_t argb) const;

private:
    std::array<double, 20> values_{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
};

} // namespace plat
