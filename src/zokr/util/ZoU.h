// Static helpers of the engine: random ranges, clamps, a duration text, angles and the fast
// approximate rotation that path motion and jump aiming use.
#pragma once

#include "zokr/ZoVector.h"

#include <cstdint>
#include <string>

namespace zokr {

class ZoU {
public:
    static constexpr double EPSILON = 1e-8;

    // An integer in [min, max].
    static int32_t rand(int32_t min, int32_t max);
    // A real in [min, max).
    static double randf(double min, double max);
    static double abs(double n) { return n < 0 ? -n : n; }
    // The maximum is tested first.
    static double clamp(double value, double min, double max) { return value > max ? max : value < min ? min : value; }
    // "hh:mm:ss" (hours may have more digits) or "mm:ss" of a span of whole seconds.
    static std::string duration(int64_t start, int64_t end, bool includeHours = true);
    static void openURL(const std::string& url);
    static double getAngle(double sx, double sy, double tx, double ty);
    static double getAngleToMouse(double sx, double sy);
    static double distanceToMouse(double sx, double sy);
    // (x, y) with y counted upward, turned clockwise on screen by `angle` degrees about the pivot,
    // with the fast sine.
    static ZoVector rotatePoint(
        double x, double y, double pivotX, double pivotY, double angle, ZoVector* result = nullptr);
    // Heading in degrees, 0 up, 90 right, -90 left, about +-180 down; up to about 4 degrees off.
    static double getAngleDegree(double p1x, double p1y, double p2x, double p2y);
    static double fastSin(double radians);
};

} // namespace zokr
