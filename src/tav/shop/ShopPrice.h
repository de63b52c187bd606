// The numbers of the premium-currency shop's rows: the price read out of the store's localized
// price text, the bonus of a pack against the first one, and the currency mark the store's
// texts carry.
#pragma once

#include "tav/common/NativeExtensions.h"

#include <map>
#include <optional>
#include <string>

namespace tav {

class ShopPrice {
public:
    struct Number {
        double value = 0;
        // Where the number stands in the (euro-converted) text.
        size_t start = 0;
        size_t length = 0;
    };

    // The first number of the text (digits, groups of "," and digits, an optional "." and
    // digits), read after a euro price's decimal comma became a point; none without digits.
    static std::optional<Number> findNumber(const std::string& text);
    // The store price of a price text, else the listed price.
    static double price(const std::optional<std::string>& text, double listed);
    // round(value / price / baseRate × 100) − 100, rounded half up; 0 where a price or the base
    // rate is not a finite number above 0, or the result is not finite.
    static int bonus(double value, double price, double baseRate);
    // The text with its number cut out ("$0.99" gives "$", "0,99 €" gives " €"); none without digits.
    static std::optional<std::string> currencyMark(const std::string& text);
    // Product id to price text from the store's price list: the iOS text ("/a:$0.99/b:$4.99") or
    // the billing entries ("a:$0.99", null ones skipped); none for a failed list.
    static std::optional<std::map<std::string, std::string>> priceMap(const NativeExtensions::PriceList& list);
};

} // namespace tav
