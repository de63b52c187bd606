#include "tav/common/NumberFormat.h"

#include "zokr/util/ZoNumber.h"

#include <charconv>
#include <cmath>

namespace tav {

namespace {

std::string fixedText(double num)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, num, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string NumberFormat::getNumStringCommas(double num)
{
    // Whole numbers are written out in full: the shortest form would print a million as "1e+06".
    const std::string text = std::isfinite(num) && std::fabs(num) < 1e21 ? fixedText(num) : zokr::ZoNumber::toText(num);
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    out.reserve(text.size() + text.size() / 3);
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (!isDigit(text[i]))
            continue;
        size_t run = 0;
        while (i + 1 + run < text.size() && isDigit(text[i + 1 + run]))
            ++run;
        // A comma goes after a digit followed by whole groups of three up to a non-digit or the end.
        if (run > 0 && run % 3 == 0)
            out += ',';
    }
    return out;
}

std::string NumberFormat::convertEuro(const std::string& price)
{
    static const std::string EURO = "\u20AC";
    if (price.size() < EURO.size() || price.compare(price.size() - EURO.size(), EURO.size(), EURO) != 0)
        return price;
    std::string out = price;
    const size_t comma = out.find(',');
    if (comma != std::string::npos)
        out[comma] = '\x01';
    const size_t point = out.find('.');
    if (point != std::string::npos)
        out[point] = ',';
    const size_t placeholder = out.find('\x01');
    if (placeholder != std::string::npos)
        out[placeholder] = '.';
    return out;
}

} // namespace tav
