/*
 * Parses in place without copying, so the split fields are valid only as long as the text behind
 * them.
 */
#include "tav/data/ServerText.h"

#include <charconv>

namespace tav {

int32_t ServerText::leadingNumber(std::string_view text)
{
    // from_chars accepts a minus sign but no plus; "+12x" gives 12.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

std::vector<std::string_view> ServerText::splitAtCommas(std::string_view text)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.push_back(text.substr(start, comma - start));
    // Also keeps an empty last field, as in "a,".
    fields.push_back(text.substr(start));
    return fields;
}

} // namespace tav
