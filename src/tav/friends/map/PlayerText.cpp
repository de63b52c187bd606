/*
 * Turns player-written text into a displayable form by decoding it to code points, filtering those
 * and encoding the rest again, so a multi-byte character is never cut in half.
 */
#include "tav/friends/map/PlayerText.h"

#include "zokr/util/ZoUtf8.h"

#include <vector>

namespace tav {

namespace {

constexpr char32_t FULLWIDTH_EXCLAMATION = 0xFF01;

// Besides the ASCII and C1 controls this covers line separators, the bidirectional marks that
// could reorder neighbouring text, the replacement character and the byte order mark.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069) || c == 0xFFFD || c == 0xFEFF;
}

} // namespace

std::string PlayerText::deleteBR(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : zokr::ZoUtf8::decode(text)) {
        if (c == '\n' || c == '\r')
            continue;
        out += c == FULLWIDTH_EXCLAMATION ? std::string("!") : zokr::ZoUtf8::encode(c);
    }
    return out;
}

std::string PlayerText::line(const std::string& text)
{
    std::vector<char32_t> kept;
    for (const char32_t c : zokr::ZoUtf8::decode(deleteBR(text)))
        if (!isControl(c))
            kept.push_back(c);
    return zokr::ZoUtf8::encode(kept);
}

std::string PlayerText::clip(const std::string& text, size_t characters)
{
    const auto points = zokr::ZoUtf8::decode(text);
    if (points.size() <= characters)
        return text;
    // The dots come on top of the limit: "abcdef" clipped to 4 gives "abcd...".
    std::vector<char32_t> kept(points.begin(), points.begin() + long(characters));
    return zokr::ZoUtf8::encode(kept) + "...";
}

} // namespace tav
