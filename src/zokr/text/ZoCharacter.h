// One glyph of a font: its size in pixels and its rectangle in the atlas, in texture units.
#pragma once

#include "zokr/ZoRect.h"

namespace zokr {

struct ZoCharacter {
    unsigned width = 0;
    unsigned height = 0;
    ZoRect uv;
};

} // namespace zokr
