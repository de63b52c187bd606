// The process's fonts behind FontLibrary: the FreeType library, faces loaded once per file, fonts
// registered from bytes, the font table of the config and the fontconfig look-ups that find
// installed families and, for a character no chosen face has, any installed face that has it.
#pragma once

#include "platform/bitmap/freetype/FontFace.h"
#include "platform/bitmap/freetype/GlyphRasterizer.h"
#include "platform/bitmap/freetype/StyledFace.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace plat {

class FontRegistry {
public:
    static FontRegistry& instance();
    static void reset();
    ~FontRegistry();

    std::string registerFont(std::vector<uint8_t> bytes);
    std::vector<std::string> registeredFamilies() const;

    const FontStack& stack(const std::string& fontName, bool embedded, bool bold, bool italic);
    // The first face of the stack that has the character, else any installed face that has it;
    // a null face when none has it.
    StyledFace faceFor(const FontStack& stack, char32_t codePoint, bool bold, bool italic);

    FT_Library library() const { return library_; }
    GlyphRasterizer& rasterizer() { return rasterizer_; }

private:
    FontRegistry();
    std::vector<std::string> tableFamilies(const std::string& fontName, bool embedded);
    // An installed face of exactly this family (any of its names), or none.
    std::optional<StyledFace> installedFamily(const std::string& family, bool bold, bool italic, bool exact);
    std::optional<StyledFace> registeredFamily(const std::string& family, bool bold, bool italic) const;
    StyledFace styled(FontFace* face, bool bold, bool italic) const;
    FontFace* faceAt(const std::string& path, int index);

    FT_Library library_ = nullptr;
    std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> files_;
    std::vector<std::shared_ptr<FontFace>> registered_;
    std::map<std::tuple<std::string, bool, bool, bool>, FontStack> stacks_;
    std::unordered_map<uint64_t, StyledFace> fallbacks_;
    GlyphRasterizer rasterizer_;
};

} // namespace plat
