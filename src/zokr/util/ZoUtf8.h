// UTF-8 text walked by code point, and its length as the server counts it (UTF-16 units).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zokr {

struct ZoUtf8 {
    // The code points of a UTF-8 text; a malformed byte stands for U+FFFD and is skipped over.
    static std::vector<char32_t> decode(std::string_view text);
    static std::string encode(char32_t codePoint);
    static std::string encode(const std::vector<char32_t>& codePoints);
    // Code points above U+FFFF count two, as in UTF-16.
    static size_t utf16Length(std::string_view text);
    // The text in UTF-16 units, so that texts compare as the server orders them.
    static std::u16string toUtf16(std::string_view text);
    // The longest prefix of at most `units` UTF-16 units, never splitting a code point.
    static std::string prefixByUtf16(std::string_view text, size_t units);
};

} // namespace zokr
