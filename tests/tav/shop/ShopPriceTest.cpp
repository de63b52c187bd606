// The numbers of the premium-currency shop's rows, from the store's price texts and the packs.
#include "tav/shop/ShopPrice.h"

#include <gtest/gtest.h>

#include <cmath>

using tav::ShopPrice;

TEST(ShopPrice, ReadsTheStorePriceOutOfItsText)
{
    const std::vector<std::pair<std::optional<std::string>, double>> cases = {
        {"$0.99", 0.99},
        {"$4.99", 4.99},
        {"1,200 JPY", 1200},
        {"\u00A51,200", 1200},
        {"1.234,56 \u20AC", 1234.56},
        {"0,99 \u20AC", 0.99},
        {"US$ 12,345.6", 12345.6},
        // Without a number, or without a text, the listed price stands.
        {"free", 120},
        {"", 120},
        {std::nullopt, 120},
    };
    for (const auto& [text, price] : cases)
        EXPECT_DOUBLE_EQ(ShopPrice::price(text, 120), price) << text.value_or("(none)");
}

TEST(ShopPrice, BonusAgainstTheFirstPackAndNoneWithoutAPrice)
{
    struct Case {
        double value, price, baseRate;
        int bonus;
    };
    const Case cases[] = {
        {10, 5, 10.0 / 5, 0},
        {30, 10, 10.0 / 5, 50},
        {36, 4.99, 6 / 0.99, 19},
        // Worse value than the first pack: a negative bonus, which shows no line.
        {10, 10, 10.0 / 5, -50},
        // Half up: 12.5 % rounds to 13.
        {225, 100, 2, 13},
        // A zero price, a zero base rate or a zero first price give no bonus at all.
        {10, 0, 2, 0},
        {10, 5, 0, 0},
        {10, 5, 10.0 / 0.0, 0},
        {10, 5, std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopPrice::bonus(c.value, c.price, c.baseRate), c.bonus) << c.value << "/" << c.price;
}

TEST(ShopPrice, CurrencyMarkIsThePriceTextWithoutItsNumber)
{
    EXPECT_EQ(ShopPrice::currencyMark("$0.99"), "$");
    EXPECT_EQ(ShopPrice::currencyMark("0,99 \u20AC"), " \u20AC");
    EXPECT_EQ(ShopPrice::currencyMark("1,200 JPY"), " JPY");
    EXPECT_EQ(ShopPrice::currencyMark("free"), std::nullopt);
}

TEST(ShopPrice, PriceMapFromEitherStoresList)
{
    using List = tav::NativeExtensions::PriceList;
    using Map = std::map<std::string, std::string>;
    const std::vector<std::pair<List, std::optional<Map>>> cases = {
        // iOS: one leading character, entries split at "/", each at ":".
        {List{0, std::nullopt, "/a:$0.99/b:$4.99"}, Map{{"a", "$0.99"}, {"b", "$4.99"}}},
        // Store billing: product id, a colon and the price text, which may hold a colon itself.
        {List{2, std::vector<std::string>{"a:0,99 \u20AC", "b:JPY:1,200"}, std::nullopt},
         Map{{"a", "0,99 \u20AC"}, {"b", "JPY:1,200"}}},
        {List{0, std::vector<std::string>{}, std::nullopt}, Map{}},
        // A failed list opens no shop.
        {List{-1, std::nullopt, "x"}, std::nullopt},
    };
    for (const auto& [list, expected] : cases)
        EXPECT_EQ(ShopPrice::priceMap(list), expected) << list.text.value_or("(entries)");
}
