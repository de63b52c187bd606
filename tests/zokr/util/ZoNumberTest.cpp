#include "zokr/util/ZoNumber.h"
#include "zokr/util/ZoUtf8.h"

#include <gtest/gtest.h>

#include <limits>

using zokr::ZoNumber;
using zokr::ZoUtf8;

TEST(ZoNumber, CutsToInt32TowardZeroWithWrap)
{
    struct Case {
        double in;
        int32_t out;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{1.9, 1},           {-1.9, -1},         {2147483647.0, 2147483647}, {2147483648.0, -2147483647 - 1},
                          {4294967296.0, 0},  {4294967297.5, 1},  {-2147483649.0, 2147483647}, {nan, 0},
                          {inf, 0},           {-inf, 0},          {-0.5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ZoNumber::toInt32(c.in), c.out) << c.in;
    EXPECT_EQ(ZoNumber::toUint32(-1.0), 4294967295u);
    // Far beyond 32 bits the wrap still holds, on both sides of the 64-bit range.
    const std::pair<double, uint32_t> far[] = {{9007199254740994.0, 2u}, {8.9e18, 2230976512u}, {-8.9e18, 2063990784u},
                                               {1e19, 2313682944u}, {-1e19, 1981284352u}, {9223372036854775808.0, 0u}};
    for (const auto& [in, out] : far)
        EXPECT_EQ(ZoNumber::toUint32(in), out) << in;
    EXPECT_EQ(ZoNumber::rounded(2.5), 3.0);
    EXPECT_EQ(ZoNumber::rounded(-2.5), -2.0);
    EXPECT_EQ(ZoNumber::roundedInt(-0.5), 0);
}

TEST(ZoUtf8, WalksCodePointsAndCountsUtf16Units)
{
    const std::string mixed = "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"; // a, e-acute, hiragana a, emoji
    EXPECT_EQ(ZoUtf8::decode(mixed), (std::vector<char32_t>{U'a', 0xE9, 0x3042, 0x1F600}));
    EXPECT_EQ(ZoUtf8::utf16Length(mixed), 5u);
    EXPECT_EQ(ZoUtf8::encode(ZoUtf8::decode(mixed)), mixed);
    EXPECT_EQ(ZoUtf8::prefixByUtf16(mixed, 4), "a\xC3\xA9\xE3\x81\x82");
    EXPECT_EQ(ZoUtf8::prefixByUtf16(mixed, 5), mixed);
    // Malformed bytes never crash: a truncated sequence, a stray continuation, an overlong form.
    EXPECT_EQ(ZoUtf8::decode("\xE3\x81"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(ZoUtf8::decode("\x80z"), (std::vector<char32_t>{0xFFFD, U'z'}));
    EXPECT_EQ(ZoUtf8::decode("\xC0\xAF"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
}
