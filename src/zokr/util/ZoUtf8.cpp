/*
 * Converts between UTF-8, code points and UTF-16 units. The UTF-16 functions and the prefix cut
 * all go through decode, so they agree on how malformed input counts: each U+FFFD it yields is one
 * unit. Encoding works on single code points and is repeated for lists.
 */
#include "zokr/util/ZoUtf8.h"

namespace zokr {

std::vector<char32_t> ZoUtf8::decode(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        bool good = i + size_t(extra) < text.size();
        for (int k = 1; good && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                good = false;
            else
                cp = (cp << 6) | (next & 0x3F);
        }
        // The smallest value that needs each length, by number of extra bytes; C0 80 decodes to 0,
        // below 0x80, and is refused as overlong.
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (!good || cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is passed over, so what follows is read afresh: E2 28 A1 gives
            // U+FFFD, "(", U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string ZoUtf8::encode(char32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string ZoUtf8::encode(const std::vector<char32_t>& codePoints)
{
    std::string out;
    for (char32_t cp : codePoints)
        out += encode(cp);
    return out;
}

std::u16string ZoUtf8::toUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char32_t cp : decode(text)) {
        if (cp < 0x10000) {
            out += char16_t(cp);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
            out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

size_t ZoUtf8::utf16Length(std::string_view text)
{
    size_t units = 0;
    for (char32_t cp : decode(text))
        units += cp > 0xFFFF ? 2 : 1;
    return units;
}

std::string ZoUtf8::prefixByUtf16(std::string_view text, size_t units)
{
    std::string out;
    size_t used = 0;
    for (char32_t cp : decode(text)) {
        const size_t width = cp > 0xFFFF ? 2 : 1;
        // With 2 units allowed, "a" followed by U+1F600 stops at "a", since 1 + 2 is over the
        // limit. A later, narrower code point is not tried, or the result would be no prefix.
        if (used + width > units)
            break;
        used += width;
        out += encode(cp);
    }
    return out;
}

} // namespace zokr
