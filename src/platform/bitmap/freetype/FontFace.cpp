/*
 * Opens one font twice, through FreeType for drawing and through HarfBuzz for shaping, from a file
 * or from shared bytes. Both openers end in finishOpening, which reads names, style and metrics.
 * Each handle is stored in the object at once, so the destructor frees it when a later step
 * throws.
 */
#include "platform/bitmap/freetype/FontFace.h"

#include "platform/bitmap/FontLibrary.h"

#include FT_TRUETYPE_TABLES_H

#include <cmath>

namespace plat {

std::shared_ptr<FontFace> FontFace::openFile(FT_Library library, const std::string& path, int index)
{
    std::shared_ptr<FontFace> f(new FontFace());
    if (FT_New_Face(library, path.c_str(), index, &f->face_) != 0) {
        f->face_ = nullptr;
        throw FontError("cannot read the font file " + path);
    }
    f->blob_ = hb_blob_create_from_file_or_fail(path.c_str());
    if (!f->blob_)
        throw FontError("cannot map the font file " + path);
    f->hbFace_ = hb_face_create(f->blob_, unsigned(index));
    f->finishOpening();
    return f;
}

std::shared_ptr<FontFace> FontFace::openMemory(FT_Library library, std::shared_ptr<const std::vector<uint8_t>> bytes,
                                               int index)
{
    std::shared_ptr<FontFace> f(new FontFace());
    // Neither library copies the bytes, so the object keeps them alive as long as its handles.
    f->bytes_ = std::move(bytes);
    const auto* data = reinterpret_cast<const FT_Byte*>(f->bytes_->data());
    if (f->bytes_->empty() || FT_New_Memory_Face(library, data, FT_Long(f->bytes_->size()), index, &f->face_) != 0) {
        f->face_ = nullptr;
        throw FontError("the bytes hold no font that can be read");
    }
    f->blob_ = hb_blob_create(reinterpret_cast<const char*>(data), unsigned(f->bytes_->size()),
                              HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    f->hbFace_ = hb_face_create(f->blob_, unsigned(index));
    f->finishOpening();
    return f;
}

void FontFace::finishOpening()
{
    if (!FT_IS_SCALABLE(face_))
        throw FontError("only scalable fonts can be used");
    family_ = face_->family_name ? face_->family_name : "";
    bold_ = (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    italic_ = (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    // FreeType marks a missing OS/2 table with version 0xFFFF. A weight of 600 or more counts as
    // bold even without the style flag.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF)
        bold_ = bold_ || os2->usWeightClass >= 600;
    // Metrics become fractions of the em: an ascender of 1900 in 2000 units gives 0.95. The
    // negative descender is stored as a positive depth.
    const double upem = face_->units_per_EM > 0 ? face_->units_per_EM : 1000;
    if (face_->ascender > 0)
        ascentPerEm_ = face_->ascender / upem;
    if (face_->descender < 0)
        descentPerEm_ = -face_->descender / upem;
    hbFont_ = hb_font_create(hbFace_);
}

// Also runs on half-opened objects, hence the null tests. The FreeType library must still exist
// here.
FontFace::~FontFace()
{
    if (hbFont_)
        hb_font_destroy(hbFont_);
    if (hbFace_)
        hb_face_destroy(hbFace_);
    if (blob_)
        hb_blob_destroy(blob_);
    if (face_)
        FT_Done_Face(face_);
}

uint32_t FontFace::glyphFor(char32_t codePoint) const
{
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(hbFont_, codePoint, &glyph))
        return 0;
    return glyph;
}

hb_font_t* FontFace::shapingFont(double size)
{
    // HarfBuzz is scaled to 64 units per pixel, so size 12 gives 768. The font is shared, and a
    // call with another size rescales it for earlier callers too.
    const int scale = int(std::lround(size * 64));
    if (scale != shapingScale_) {
        hb_font_set_scale(hbFont_, scale, scale);
        shapingScale_ = scale;
    }
    return hbFont_;
}

FT_Face FontFace::renderFace(double size)
{
    const auto charSize = FT_F26Dot6(std::lround(size * 64));
    if (charSize != renderSize_) {
        // At 72 dpi a point equals a pixel, so the size is in pixels; width 0 means the same as
        // the height.
        FT_Set_Char_Size(face_, 0, charSize, 72, 72);
        renderSize_ = charSize;
    }
    return face_;
}

} // namespace plat
