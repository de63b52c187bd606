// Renders single glyphs to anti-aliased coverage, remembering recent ones: labels re-render the
// same few characters over and over.
#pragma once

#include "platform/bitmap/freetype/StyledFace.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace plat {

struct GlyphImage {
    int left = 0; // from the pen position to the first column
    int top = 0;  // from the baseline up to the first row
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

class GlyphRasterizer {
public:
    // The glyph at a pen position whose fraction of a pixel is subX (quarters of a pixel, 0 to 3).
    const GlyphImage& render(const StyledFace& face, uint32_t glyph, double size, int subX);
    void clear() { cache_.clear(); }

    static constexpr size_t CACHE_LIMIT = 4096;
    static constexpr int SUBPIXELS = 4;

private:
    struct Key {
        const FontFace* face;
        uint32_t glyph;
        int64_t size64;
        int subX;
        bool bold;
        bool italic;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, GlyphImage, KeyHash> cache_;
};

} // namespace plat
