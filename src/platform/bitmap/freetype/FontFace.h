// One loaded font face: the FreeType face that renders its glyphs and the HarfBuzz font that shapes
// text with it. Sizes are pixel sizes (a point is a pixel here).
#pragma once

#include <hb.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class FontFace {
public:
    // Faces share one FreeType library, which must outlive them.
    static std::shared_ptr<FontFace> openFile(FT_Library library, const std::string& path, int index);
    static std::shared_ptr<FontFace> openMemory(FT_Library library, std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& family() const { return family_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }

    // The glyph for a code point; 0 when the face has none.
    uint32_t glyphFor(char32_t codePoint) const;
    bool hasGlyph(char32_t codePoint) const { return glyphFor(codePoint) != 0; }

    // Line metrics as fractions of the size.
    double ascentPerEm() const { return ascentPerEm_; }
    double descentPerEm() const { return descentPerEm_; }

    // The shaping font, scaled so that positions come out in 1/64 pixel at this size.
    hb_font_t* shapingFont(double size);
    // The FreeType face set to this size.
    FT_Face renderFace(double size);

private:
    FontFace() = default;
    void finishOpening();

    FT_Face face_ = nullptr;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    std::string family_;
    bool bold_ = false;
    bool italic_ = false;
    double ascentPerEm_ = 0.8;
    double descentPerEm_ = 0.2;
    int shapingScale_ = -1;
    FT_F26Dot6 renderSize_ = -1;
};

} // namespace plat
