/*
 * Parses a colon-separated text by splitting it first and then reading the fields by position. For
 * example, "12:Boss:3:true" gives id 12, name Boss, restNum 3 and a set guild flag. Fields after
 * the fourth are ignored.
 */
#include "tav/data/RaidAppearNumData.h"

#include <cctype>
#include <limits>
#include <vector>

namespace tav {

namespace {

// An integer read from the field's start: white space skipped, a sign, digits up to the first
// other character; 0 without digits.
int32_t leadingInt(const std::string& field)
{
    size_t at = 0;
    // The cast matters because isspace and isdigit are undefined for negative values, which a
    // plain char can hold.
    while (at < field.size() && std::isspace(static_cast<unsigned char>(field[at])))
        ++at;
    bool negative = false;
    if (at < field.size() && (field[at] == '+' || field[at] == '-'))
        negative = field[at++] == '-';
    int64_t value = 0;
    bool digits = false;
    for (; at < field.size() && std::isdigit(static_cast<unsigned char>(field[at])); ++at) {
        digits = true;
        value = value * 10 + (field[at] - '0');
        // Holding the value at 2147483648 keeps a long run of digits from overflowing the 64-bit
        // sum. One above the maximum is enough: negated, it is exactly the int32_t minimum, and
        // unsigned it is clamped below.
        if (value > std::numeric_limits<int32_t>::max())
            value = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    }
    if (!digits)
        return 0;
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

} // namespace

RaidAppearNumData::RaidAppearNumData(const std::string& text)
{
    // Starting with one empty field makes fields[0] exist even for an empty text. "5::" gives
    // three fields, the last two empty.
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ':')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    bannerId = leadingInt(fields[0]);
    if (fields.size() > 1)
        bannerName = fields[1];
    if (fields.size() > 2)
        restNum = leadingInt(fields[2]);
    // Only the exact text "true" sets the flag; "True", "1" or a missing field gives false.
    isGuildRaidBattle = fields.size() > 3 && fields[3] == "true";
}

} // namespace tav
