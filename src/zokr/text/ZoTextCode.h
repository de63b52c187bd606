// The inline codes of the text entities: "@[" content "]". A code takes no room and is never drawn;
// its content either holds back a type-on ("WAIT" and a number) or sets the colour of the letters
// after it (a name of the colour table, "" for the base colour, decimal "r,g,b[,a]", hexadecimal
// RRGGBB keeping the alpha in force, or AARRGGBB).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace zokr {

struct ZoTextCode {
    enum class Kind { WAIT, COLOR, RESET, INVALID };

    Kind kind = Kind::INVALID;
    uint32_t wait = 0;
    // The colour, each component 0 to 1; keepsAlpha when the code leaves the alpha in force.
    double red = 1, green = 1, blue = 1, alpha = 1;
    bool keepsAlpha = false;

    static ZoTextCode parse(std::string_view content);

    // The named colours, as 32-bit ARGB.
    static const std::map<std::string, uint32_t>& colorTable();
    // The message an invalid code is reported with.
    static std::string invalidMessage(std::string_view content);

    static constexpr std::string_view OPEN = "@[";
    static constexpr char CLOSE = ']';
};

} // namespace zokr
