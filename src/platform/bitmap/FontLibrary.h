// The fonts text fields are set in. Names follow the game's convention: a name such as "title" or
// "number" is one of the application's own fonts, "__name" is one specific font, "_name" a generic
// device family ("_sans", "_ゴシック", "_明朝"). Every such name maps to installed families through
// the "fonts" table of the config; fonts registered from bytes join the application's own fonts
// under their family names. A character the chosen fonts lack is taken from any installed font
// that has it.
#pragma once

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FontLibrary {
public:
    // Registers the first font in the bytes (TrueType, OpenType or a collection) and answers its
    // family name; fails with FontError when the bytes hold no font.
    static std::string registerFont(std::vector<uint8_t> bytes);
    // The families registered so far, in registration order, each once.
    static std::vector<std::string> registeredFamilies();
    // The installed families a font name resolves to, in the order characters are looked up.
    static std::vector<std::string> familiesFor(const std::string& fontName, bool embedded);

    // Forgets registrations, loaded faces and the font table read from the config.
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};

    // The config key of the font table: an object from font name to a family or a list of families.
    static constexpr const char* CONFIG_KEY = "fonts";
    // The font used where a text names none.
    static constexpr const char* DEFAULT_FONT = "_sans";
};

} // namespace plat
