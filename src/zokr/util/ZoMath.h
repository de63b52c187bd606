// Small numeric helpers with the exact constants that motion and hit tests depend on: integer
// distances, point-in-rectangle tests, a fast arc tangent and square root, small random functions.
#pragma once

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zokr {

class ZoRect;

class ZoMath {
public:
    static constexpr double QUARTER_PI = 0.7853981633974483;
    static constexpr double RADTODEG = 57.29577951308232;
    static constexpr double DEGTORAD = 0.017453292519943295;

    static inline int32_t getrandmax = 2147483647;

    // The uniform [0, 1) source behind every random helper of the engine and every cosmetic draw of
    // the game (never a rule of play): a stream seeded anew for each process run, or a source that
    // tests inject.
    static double random();
    static void setRandomSource(std::function<double()> source);
    // Restarts the stream from that seed, so a draw can be replayed.
    static void seedRandom(uint64_t seed);
    // Back to the stream of a fixed seed.
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    static bool pointInCoordinates(double px, double py, double rx, double ry, double rw, double rh, double margin);
    // The rectangle's own x and y, without any parent offset.
    static bool pointInZoRect(double px, double py, const ZoRect& rect);
    // True without a rectangle; else the pointer's world (or screen) position in it.
    static bool mouseInZoRect(bool useWorldCoords, const ZoRect* rect);
    static bool pointInRectangle(double px, double py, const ZoRect& rect);
    // Approximate; not defined at (0, 0).
    static double atan2(double y, double x);
    static const std::vector<double>& sinCosGenerator(
        int length, double sinAmplitude = 1, double cosAmplitude = 1, double frequency = 1);
    static const std::vector<double>& getSinTable() { return sinTable_; }
    static const std::vector<double>& getCosTable() { return cosTable_; }
    // Newton's method to within 0.002; NaN for NaN and for negative values.
    static double sqrt(double value);
    static int32_t miniRand();
    // lo + random x (hi - lo) cut to an int; drawn again while in `excludes`, which is sorted in place.
    // Fails when `excludes` leaves no value.
    static int32_t rand(std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt,
        std::vector<int32_t>* excludes = nullptr);
    static double randFloat(std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt);
    static bool chanceRoll(double chance = 50);
    static int32_t maxAdd(int32_t value, int32_t amount, int32_t max);
    // Fails on a max of 0.
    static int32_t wrapValue(int32_t value, int32_t amount, int32_t max);
    static double vectorLength(double dx, double dy);
    static int32_t distance(double x0, double y0, double x1, double y1);
    static int32_t distanceSq(double x0, double y0, double x1, double y1);
    static double dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
    static int32_t randomSign();
    static bool isOdd(double n);
    static bool isEven(double n) { return !isOdd(n); }
    // A flip at the limits, not a modular wrap.
    static int32_t wrapAngle(double angle);
    static int32_t angleLimit(int32_t angle, int32_t min, int32_t max);
    static double asDegrees(double radians) { return radians * RADTODEG; }
    static double asRadians(double degrees) { return degrees * DEGTORAD; }

private:
    static inline uint32_t miniRandCounter_ = 0;
    static inline std::vector<double> sinTable_;
    static inline std::vector<double> cosTable_;
};

} // namespace zokr
