/*
 * Draws a glyph outline into a tightly packed 8-bit coverage image, imitating bold and italic
 * where the StyledFace asks for it, and caches the result by face, glyph, size, sub-pixel step and
 * style. A glyph that cannot be drawn is cached as an empty image.
 */
#include "platform/bitmap/freetype/GlyphRasterizer.h"

#include FT_OUTLINE_H

#include <cmath>
#include <functional>

namespace plat {

size_t GlyphRasterizer::KeyHash::operator()(const Key& k) const
{
    size_t h = std::hash<const void*>()(k.face);
    for (uint64_t part : {uint64_t(k.glyph), uint64_t(k.size64), uint64_t(k.subX), uint64_t(k.bold), uint64_t(k.italic)})
        h = h * 0x9E3779B97F4A7C15ull + std::hash<uint64_t>()(part);
    return h;
}

// The returned reference holds until clear() or a later call that finds the cache full and empties
// it. Sizes that round to the same 1/64 pixel share an entry.
const GlyphImage& GlyphRasterizer::render(const StyledFace& styled, uint32_t glyph, double size, int subX)
{
    const Key key{styled.face, glyph, std::lround(size * 64), subX, styled.syntheticBold, styled.syntheticItalic};
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    if (cache_.size() >= CACHE_LIMIT)
        cache_.clear();

    GlyphImage image;
    FT_Face face = styled.face->renderFace(size);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0
        && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline* outline = &face->glyph->outline;
        if (styled.syntheticItalic) {
            // In 16.16 fixed point 0x3333 is about 0.2, so a point 20 pixels above the baseline
            // moves 4 pixels right.
            FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};
            FT_Outline_Transform(outline, &shear);
        }
        if (styled.syntheticBold) {
            // At 24 pixels the strokes gain 64/64, one pixel, the same amount by which TextLayout
            // widens the advance. The outline grows upwards, so moving it down by half the
            // strength centres it again.
            const auto strength = FT_Pos(std::lround(size * 64 / 24));
            FT_Outline_EmboldenXY(outline, strength, strength);
            FT_Outline_Translate(outline, 0, -strength / 2);
        }
        FT_Outline_Translate(outline, subX * (64 / SUBPIXELS), 0);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = face->glyph->bitmap;
            image.left = face->glyph->bitmap_left;
            image.top = face->glyph->bitmap_top;
            image.width = int(bm.width);
            image.height = int(bm.rows);
            image.coverage.resize(size_t(image.width) * image.height);
            for (int y = 0; y < image.height; ++y) {
                // A FreeType row may be padded beyond its width, so rows are stepped by pitch and
                // copied one at a time.
                const unsigned char* src = bm.buffer + long(y) * bm.pitch;
                std::copy(src, src + image.width, image.coverage.begin() + long(y) * image.width);
            }
        }
    }
    return cache_.emplace(key, std::move(image)).first->second;
}

} // namespace plat
