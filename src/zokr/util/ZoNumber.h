// The numeric cuts the game's arithmetic relies on: doubles become 32-bit integers by truncation
// toward zero with wrap-around modulo 2^32, NaN and infinities as 0; "rounded" means floor(x + 0.5).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace zokr {

struct ZoNumber {
    static uint32_t toUint32(double value)
    {
        // Within the range of a 64-bit integer the cast truncates toward zero and the narrowing
        // wraps modulo 2^32, which is what the remainder below computes; the game's numbers are
        // nearly always there, and the remainder is slow.
        if (value > -9.0e18 && value < 9.0e18)
            return static_cast<uint32_t>(static_cast<int64_t>(value));
        if (!std::isfinite(value))
            return 0;
        const double truncated = std::trunc(value);
        const double wrapped = std::fmod(truncated, 4294967296.0);
        return static_cast<uint32_t>(static_cast<int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
    }

    static int32_t toInt32(double value) { return static_cast<int32_t>(toUint32(value)); }

    static double rounded(double value) { return std::floor(value + 0.5); }
    static int32_t roundedInt(double value) { return toInt32(rounded(value)); }

    // The shortest text that reads back as the same double ("1.5", "100", "-0.25"), as logs show numbers.
    static std::string toText(double value)
    {
        if (std::isnan(value))
            return "NaN";
        if (std::isinf(value))
            return value > 0 ? "Infinity" : "-Infinity";
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
};

} // namespace zokr
