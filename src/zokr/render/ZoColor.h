// A colour multiplier as four reals meant to lie in 0..1; crosses interfaces as 32-bit ARGB.
#pragma once

#include "zokr/util/ZoNumber.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace zokr {

struct ZoColor {
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;

    ZoColor() = default;
    ZoColor(double r, double g, double b, double a = 1)
        : red(r)
        , green(g)
        , blue(b)
        , alpha(a)
    {
    }

    static ZoColor fromHex(uint32_t argb)
    {
        ZoColor c;
        c.setHex(argb);
        return c;
    }
    // Each component times 255, truncated (0.5 reads back as 127).
    uint32_t hex() const { return (byteOf(alpha) << 24) | (byteOf(red) << 16) | (byteOf(green) << 8) | byteOf(blue); }
    void setHex(uint32_t argb)
    {
        alpha = ((argb >> 24) & 0xFF) / 255.0;
        red = ((argb >> 16) & 0xFF) / 255.0;
        green = ((argb >> 8) & 0xFF) / 255.0;
        blue = (argb & 0xFF) / 255.0;
    }
    // Each component becomes the mean of itself and the matching byte of argb.
    void addHex(uint32_t argb)
    {
        alpha = (alpha + ((argb >> 24) & 0xFF) / 255.0) / 2;
        red = (red + ((argb >> 16) & 0xFF) / 255.0) / 2;
        green = (green + ((argb >> 8) & 0xFF) / 255.0) / 2;
        blue = (blue + (argb & 0xFF) / 255.0) / 2;
    }
    std::string toString() const
    {
        char text[16];
        std::snprintf(text, sizeof text, "%x", unsigned(hex()));
        return text;
    }

private:
    static uint32_t byteOf(double component) { return ZoNumber::toUint32(component * 255) & 0xFF; }
};

} // namespace zokr
