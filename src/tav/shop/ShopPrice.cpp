/*
 * Reads numbers out of localized price texts and compares packs by value per price. findNumber()
 * does the parsing for both price() and currencyMark(), and its positions refer to the
 * euro-converted text, so a caller that cuts by them must convert the text as well. priceMap()
 * supplies the texts by product id.
 */
#include "tav/shop/ShopPrice.h"

#include "tav/common/NumberFormat.h"

#include <cmath>
#include <limits>
#include <regex>

namespace tav {

std::optional<ShopPrice::Number> ShopPrice::findNumber(const std::string& text)
{
    static const std::regex NUMBER("[0-9]+(,[0-9]+)*(\\.[0-9]+)?");
    const std::string converted = NumberFormat::convertEuro(text);
    std::smatch match;
    if (!std::regex_search(converted, match, NUMBER))
        return std::nullopt;
    std::string digits;
    // Group commas are dropped for strtod but still count in the length: a converted "$1,200.50"
    // gives 1200.5 with start 1 and length 8.
    for (char c : match.str())
        if (c != ',')
            digits += c;
    return Number{std::strtod(digits.c_str(), nullptr), size_t(match.position(0)), size_t(match.length(0))};
}

double ShopPrice::price(const std::optional<std::string>& text, double listed)
{
    if (!text)
        return listed;
    const auto number = findNumber(*text);
    return number ? number->value : listed;
}

int ShopPrice::bonus(double value, double price, double baseRate)
{
    if (!(price > 0) || !(baseRate > 0) || !std::isfinite(baseRate))
        return 0;
    // With a base rate of 100, a value of 600 at a price of 5 gives 120 - 100 = 20, and 450 at 5
    // gives -10.
    const double percent = std::floor(value / price / baseRate * 100 + 0.5) - 100;
    // Checked before the cast, since converting a double outside int's range is undefined.
    if (!std::isfinite(percent) || percent > std::numeric_limits<int>::max() || percent < std::numeric_limits<int>::min())
        return 0;
    return int(percent);
}

std::optional<std::string> ShopPrice::currencyMark(const std::string& text)
{
    const auto number = findNumber(text);
    if (!number)
        return std::nullopt;
    const std::string converted = NumberFormat::convertEuro(text);
    return converted.substr(0, number->start) + converted.substr(number->start + number->length);
}

std::optional<std::map<std::string, std::string>> ShopPrice::priceMap(const NativeExtensions::PriceList& list)
{
    if (list.code < 0)
        return std::nullopt;
    std::map<std::string, std::string> prices;
    if (list.entries) {
        for (const std::string& entry : *list.entries) {
            // Split at the first colon, so a price text may hold more of them. An entry without
            // one is skipped, and emplace keeps the first of a repeated id.
            const size_t colon = entry.find(':');
            if (colon != std::string::npos)
                prices.emplace(entry.substr(0, colon), entry.substr(colon + 1));
        }
    } else if (list.text) {
        for (auto& [id, price] : NativeExtensions::splitPriceListText(*list.text))
            prices.emplace(std::move(id), std::move(price));
    }
    return prices;
}

} // namespace tav
