/*
 * Resolves a font name and style to an ordered stack of faces, and a character to the face that
 * will draw it. stack() goes from registered fonts through the font table to fontconfig, and
 * faceFor() searches that stack before it widens to the other registered and installed fonts. Both
 * keep their answers, so fontconfig is asked once for the same question. StyledFace holds a raw
 * pointer to a face owned by registered_ or files_, so no StyledFace may outlive the registry.
 */
#include "platform/bitmap/freetype/FontRegistry.h"

#include "platform/bitmap/FontLibrary.h"
#include "platform/config/Config.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>

namespace plat {

namespace {

std::unique_ptr<FontRegistry>& registrySlot()
{
    static std::unique_ptr<FontRegistry> slot;
    return slot;
}

// std::tolower is undefined for negative values, which the bytes of UTF-8 text can be as plain
// char, hence the unsigned char. In the "C" locale only A to Z change, so names in other scripts
// must match byte for byte.
std::string lowered(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The built-in font table: the game's font names on the Debian fonts the client installs.
const nlohmann::json& defaultTable()
{
    static const nlohmann::json table = {
        {"system", {"DejaVu Sans"}},
        {"title", {"DejaVu Sans"}},
        {"headline", {"DejaVu Sans"}},
        {"number", {"DejaVu Sans"}},
        {"mplus", {"DejaVu Sans", "Noto Sans CJK JP"}},
        {"_sans", {"DejaVu Sans"}},
        {"_ゴシック", {"Noto Sans CJK JP"}},
        {"_明朝", {"Noto Serif CJK SC"}},
        {"メイリオ", {"Noto Sans CJK JP"}},
        {"tahoma", {"Loma"}},
        {"gulim", {"Noto Sans CJK KR"}},
    };
    return table;
}

// A lone string and an array of strings are both accepted: "Loma" and ["Loma"] each give one
// family. Elements that are not strings are dropped, and a value of another type gives an empty
// list.
std::vector<std::string> familiesOf(const nlohmann::json& entry)
{
    std::vector<std::string> out;
    if (entry.is_string())
        out.push_back(entry.get<std::string>());
    else if (entry.is_array())
        for (const auto& e : entry)
            if (e.is_string())
                out.push_back(e.get<std::string>());
    return out;
}

// A configured key hides the built-in one completely, even when its list comes out empty; nullopt
// means that neither table has the key. The config is read on each call, but stack() keeps what it
// built from it.
std::optional<std::vector<std::string>> tableEntry(const std::string& key)
{
    if (auto configured = Config::instance().get(FontLibrary::CONFIG_KEY); configured && configured->is_object()) {
        if (auto it = configured->find(key); it != configured->end())
            return familiesOf(*it);
    }
    if (auto it = defaultTable().find(key); it != defaultTable().end())
        return familiesOf(*it);
    return std::nullopt;
}

void warnOnce(const std::string& line)
{
    // The set lasts as long as the process, so a line already printed stays quiet even after
    // FontRegistry::reset().
    static std::set<std::string> said;
    if (said.insert(line).second)
        std::fprintf(stderr, "fonts: %s\n", line.c_str());
}

} // namespace

FontRegistry& FontRegistry::instance()
{
    auto& slot = registrySlot();
    // If the constructor throws, the slot stays empty and the next call tries again.
    if (!slot)
        slot.reset(new FontRegistry());
    return *slot;
}

// Ends the life of every face, stack and registered font, so references and face pointers taken
// earlier must be dropped first. The next instance() starts with no registered fonts.
void FontRegistry::reset()
{
    registrySlot().reset();
}

FontRegistry::FontRegistry()
{
    if (FT_Init_FreeType(&library_) != 0)
        throw FontError("the font renderer cannot start");
    FcInit();
}

FontRegistry::~FontRegistry()
{
    // Faces have to be released while the library still exists, and the members' own destructors
    // would run after FT_Done_FreeType. The stacks and fallbacks go first because they point into
    // the faces.
    stacks_.clear();
    fallbacks_.clear();
    registered_.clear();
    files_.clear();
    FT_Done_FreeType(library_);
}

std::string FontRegistry::registerFont(std::vector<uint8_t> bytes)
{
    // FreeType reads a memory face from its buffer for as long as the face is open, so the bytes
    // are put under shared ownership.
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    std::shared_ptr<FontFace> face = FontFace::openMemory(library_, shared, 0);
    // registeredFamily() finds fonts by this name, so a nameless one is refused before it is
    // stored.
    if (face->family().empty())
        throw FontError("the font has no family name");
    registered_.push_back(face);
    // A newly registered family may now answer names that resolved elsewhere before.
    stacks_.clear();
    return face->family();
}

std::vector<std::string> FontRegistry::registeredFamilies() const
{
    std::vector<std::string> out;
    for (const auto& f : registered_)
        if (std::find(out.begin(), out.end(), f->family()) == out.end())
            out.push_back(f->family());
    return out;
}

// Only a missing cut is imitated: a bold request on a bold face sets no flag. A regular request
// that lands on a bold face stays bold, as nothing here thins or straightens glyphs.
StyledFace FontRegistry::styled(FontFace* face, bool bold, bool italic) const
{
    return {face, bold && !face->isBold(), italic && !face->isItalic()};
}

std::optional<StyledFace> FontRegistry::registeredFamily(const std::string& family, bool bold, bool italic) const
{
    const std::string wanted = lowered(family);
    FontFace* best = nullptr;
    int bestScore = -1;
    for (const auto& f : registered_) {
        if (lowered(f->family()) != wanted)
            continue;
        // Weight counts for more than slant. For a bold upright request a bold italic face scores
        // 2 and a regular upright one 1, so the bold italic wins. Even a score of 0 beats the
        // initial -1, so a family match is enough, and on a tie the font registered first stays.
        const int score = (f->isBold() == bold) * 2 + (f->isItalic() == italic);
        if (score > bestScore) {
            best = f.get();
            bestScore = score;
        }
    }
    if (!best)
        return std::nullopt;
    return styled(best, bold, italic);
}

FontFace* FontRegistry::faceAt(const std::string& path, int index)
{
    auto key = std::make_pair(path, index);
    if (auto it = files_.find(key); it != files_.end())
        return it->second.get();
    try {
        auto face = FontFace::openFile(library_, path, index);
        FontFace* raw = face.get();
        files_.emplace(key, std::move(face));
        return raw;
    } catch (const FontError& error) {
        warnOnce(error.what());
        // The failure is stored as a null face, so a broken file is neither opened nor reported
        // again.
        files_.emplace(key, nullptr);
        return nullptr;
    }
}

namespace {

struct FcMatchResult {
    std::string file;
    int index = 0;
    std::vector<std::string> families;
};

// Fontconfig needs both substitutions applied to the pattern before FcFontMatch. The pattern is
// modified but stays the caller's to destroy. The strings read from the match belong to it, so
// they are copied out before FcPatternDestroy.
std::optional<FcMatchResult> fcMatch(FcPattern* pattern)
{
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (!match)
        return std::nullopt;
    FcMatchResult out;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        out.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        out.families.push_back(reinterpret_cast<const char*>(family));
    FcPatternDestroy(match);
    if (out.file.empty())
        return std::nullopt;
    return out;
}

void addStyle(FcPattern* pattern, bool bold, bool italic)
{
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
}

} // namespace

std::optional<StyledFace> FontRegistry::installedFamily(const std::string& family, bool bold, bool italic, bool exact)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    addStyle(pattern, bold, italic);
    std::optional<FcMatchResult> match = fcMatch(pattern);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    // Fontconfig answers with its nearest font when the family is missing, so an exact request has
    // to check the names. A font can carry several, such as one per language, and any of them will
    // do.
    if (exact) {
        const std::string wanted = lowered(family);
        const bool named = std::any_of(match->families.begin(), match->families.end(),
                                       [&](const std::string& f) { return lowered(f) == wanted; });
        if (!named)
            return std::nullopt;
    }
    FontFace* face = faceAt(match->file, match->index);
    if (!face)
        return std::nullopt;
    return styled(face, bold, italic);
}

// The full name is looked up before the one without its "__" prefix, so a config can treat
// "__tahoma" apart from "tahoma"; with no entry of its own, "__tahoma" gets Loma from the built-in
// table. An empty entry counts as absent.
std::vector<std::string> FontRegistry::tableFamilies(const std::string& fontName, bool embedded)
{
    const bool specific = fontName.rfind("__", 0) == 0;
    const std::string bare = specific ? fontName.substr(2) : fontName;
    if (auto entry = tableEntry(fontName); entry && !entry->empty())
        return *entry;
    if (auto entry = tableEntry(bare); entry && !entry->empty())
        return *entry;
    return {};
}

// Each later source is tried only while the stack is still empty, except that all families of a
// table entry are added in order. The result has at least one face, or FontError is thrown;
// TextLayout relies on that when it takes the front face.
const FontStack& FontRegistry::stack(const std::string& requested, bool embedded, bool bold, bool italic)
{
    const std::string fontName = requested.empty() ? FontLibrary::DEFAULT_FONT : requested;
    auto key = std::make_tuple(fontName, embedded, bold, italic);
    if (auto it = stacks_.find(key); it != stacks_.end())
        return it->second;

    FontStack stack;
    const bool specific = fontName.rfind("__", 0) == 0;
    const std::string bare = specific ? fontName.substr(2) : fontName;
    if (auto reg = registeredFamily(bare, bold, italic))
        stack.faces.push_back(*reg);
    if (stack.faces.empty()) {
        for (const std::string& family : tableFamilies(fontName, embedded)) {
            if (auto reg = registeredFamily(family, bold, italic))
                stack.faces.push_back(*reg);
            else if (auto face = installedFamily(family, bold, italic, true))
                stack.faces.push_back(*face);
            else
                warnOnce("the family \"" + family + "\" for \"" + fontName + "\" is not installed");
        }
    }
    // A device font outside the table is whatever the system has by that name, or its stand-in.
    if (stack.faces.empty() && !embedded && bare.rfind('_', 0) != 0)
        if (auto face = installedFamily(bare, bold, italic, false))
            stack.faces.push_back(*face);
    if (stack.faces.empty())
        for (const std::string& family : tableFamilies("system", true))
            if (auto face = installedFamily(family, bold, italic, true))
                stack.faces.push_back(*face);
    if (stack.faces.empty())
        if (auto face = installedFamily("sans-serif", bold, italic, false))
            stack.faces.push_back(*face);
    if (stack.faces.empty())
        throw FontError("no installed font can set text in \"" + fontName + "\"");

    stack.ascentPerEm = 0;
    stack.descentPerEm = 0;
    // Taking the largest values leaves room for every face in the stack: ascents of 0.9 and 1.1
    // with descents of 0.3 and 0.2 give 1.1 and 0.3.
    for (const StyledFace& f : stack.faces) {
        stack.ascentPerEm = std::max(stack.ascentPerEm, f.face->ascentPerEm());
        stack.descentPerEm = std::max(stack.descentPerEm, f.face->descentPerEm());
    }
    // A std::map does not move its elements when others are added, so the reference holds until
    // registerFont() or reset() clears the map.
    return stacks_.emplace(key, std::move(stack)).first->second;
}

StyledFace FontRegistry::faceFor(const FontStack& stack, char32_t codePoint, bool bold, bool italic)
{
    for (const StyledFace& f : stack.faces)
        if (f.face->hasGlyph(codePoint))
            return f;
    // The low two bits hold the style and the rest the character: bold upright U+0041 gives 0x104
    // | 2 = 0x106. The stack is left out because nothing below this point depends on it.
    const uint64_t key = uint64_t(codePoint) << 2 | uint64_t(bold) << 1 | uint64_t(italic);
    if (auto it = fallbacks_.find(key); it != fallbacks_.end())
        return it->second;
    StyledFace found;
    for (const auto& reg : registered_)
        if (reg->hasGlyph(codePoint)) {
            found = styled(reg.get(), bold, italic);
            break;
        }
    if (!found.face) {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, FcChar32(codePoint));
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        FcCharSetDestroy(chars);
        addStyle(pattern, bold, italic);
        std::optional<FcMatchResult> match = fcMatch(pattern);
        FcPatternDestroy(pattern);
        // The character set is only one of the things fontconfig weighs, so the face it offers may
        // still lack the character and has to be asked.
        if (match)
            if (FontFace* face = faceAt(match->file, match->index); face && face->hasGlyph(codePoint))
                found = styled(face, bold, italic);
    }
    // A null face is remembered too, which spares a fontconfig search each time a character
    // without a font comes up.
    fallbacks_.emplace(key, found);
    return found;
}

} // namespace plat
