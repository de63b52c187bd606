// Reading the plain texts the server sends beside its records (extra responses, login counts):
// decimal numbers and comma-separated fields, without exceptions on garbage.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tav {

class ServerText {
public:
    // The leading decimal number (an optional sign, then digits); 0 when there is none or it
    // does not fit 32 bits.
    static int32_t leadingNumber(std::string_view text);
    // The fields between commas; a text without a comma is one field, "" one empty field.
    static std::vector<std::string_view> splitAtCommas(std::string_view text);
};

} // namespace tav
