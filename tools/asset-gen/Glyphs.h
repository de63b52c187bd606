// Simple pictograms for icons: a coin, a gem, a battery, a clock, a star, a lock, a letter, a
// present, a gear, a flag and the rest the catalogue names, drawn in one colour with a darker
// edge inside a square of side 2 * r around a centre.
#pragma once

#include "tools/asset-gen/Paint.h"

#include <cstdint>
#include <string>

namespace assetgen {

class Glyphs {
public:
    // Draws the glyph; false when there is no glyph of that name (nothing is drawn).
    static bool draw(Paint& paint, const std::string& glyph, double cx, double cy, double r, uint32_t color);
    // The colour of the disc an icon with the glyph sits on, and whether it sits on one at all.
    static uint32_t discColor(const std::string& glyph);
    static bool onDisc(const std::string& glyph);
};

} // namespace assetgen
