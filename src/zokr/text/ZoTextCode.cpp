/*
 * Parses the content of one inline code into a ZoTextCode. parse() tries the forms in a fixed
 * order: WAIT, colour names, empty, comma list, then six or eight hexadecimal digits. Content that
 * fits no form, or that its colour parser refuses, comes back as the default INVALID instead of
 * throwing.
 */
#include "zokr/text/ZoTextCode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace zokr {

namespace {

// Succeeds only if the whole text is one number that fits 32 bits. "12a" fails at the leftover
// letter, and a space or sign in front fails too, so "255, 0, 0" is no valid colour.
bool parseNumber(std::string_view text, int base, uint32_t& out)
{
    if (text.empty())
        return false;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out, base);
    return result.ec == std::errc() && result.ptr == end;
}

ZoTextCode colorCode(double r, double g, double b, double a, bool keepsAlpha)
{
    ZoTextCode code;
    code.kind = ZoTextCode::Kind::COLOR;
    code.red = r / 255;
    code.green = g / 255;
    code.blue = b / 255;
    code.alpha = a / 255;
    code.keepsAlpha = keepsAlpha;
    return code;
}

ZoTextCode decimalCode(std::string_view content)
{
    std::vector<uint32_t> parts;
    size_t start = 0;
    // The <= lets a trailing comma produce one last empty part, which parseNumber() refuses:
    // "1,2,3," is invalid, not three components.
    while (start <= content.size()) {
        const size_t comma = std::min(content.find(',', start), content.size());
        uint32_t value = 0;
        if (!parseNumber(content.substr(start, comma - start), 10, value))
            return {};
        // Values over 255 are capped, not refused: 300 counts as 255.
        parts.push_back(std::min<uint32_t>(value, 255));
        start = comma + 1;
    }
    if (parts.size() < 3 || parts.size() > 4)
        return {};
    return colorCode(parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 255, false);
}

ZoTextCode hexCode(std::string_view content)
{
    uint32_t value = 0;
    if (!std::all_of(content.begin(), content.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })
        || !parseNumber(content, 16, value))
        return {};
    // "FF8000" gives red 1, green about 0.5 and blue 0 and keeps the alpha in force; "80FF8000"
    // gives the same colour with an alpha of about 0.5.
    const bool withAlpha = content.size() == 8;
    return colorCode((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, withAlpha ? value >> 24 : 255, !withAlpha);
}

} // namespace

const std::map<std::string, uint32_t>& ZoTextCode::colorTable()
{
    static const std::map<std::string, uint32_t> table{
        {"RED", 0xFFD90000},  {"BLUE", 0xFF006DD9}, {"YELLOW", 0xFFE57200},
        {"VIOLET", 0xFF5C17E5}, {"GRAY", 0xFF666666}, {"BLACK", 0xFF333333},
    };
    return table;
}

std::string ZoTextCode::invalidMessage(std::string_view content)
{
    return "Invalid color code in text: '" + std::string(content) + "'";
}

ZoTextCode ZoTextCode::parse(std::string_view content)
{
    ZoTextCode code;
    if (content.substr(0, 4) == "WAIT") {
        code.kind = Kind::WAIT;
        // A number too large to count holds back as long as a type-on can.
        const std::string_view digits = content.substr(4);
        uint32_t n = 0;
        // Without a plain number after it, as in "WAIT" or "WAITx", the code is still a WAIT, with
        // a wait of 0.
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            code.wait = parseNumber(digits, 10, n) ? std::min<uint32_t>(n, 2147483647) : 2147483647;
        return code;
    }
    if (auto it = colorTable().find(std::string(content)); it != colorTable().end()) {
        const uint32_t argb = it->second;
        return colorCode((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24, false);
    }
    if (content.empty()) {
        code.kind = Kind::RESET;
        return code;
    }
    if (content.find(',') != std::string_view::npos)
        return decimalCode(content);
    if (content.size() == 6 || content.size() == 8)
        return hexCode(content);
    return code;
}

} // namespace zokr
