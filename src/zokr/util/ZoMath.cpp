/*
 * Supplies numeric helpers, many of which first cut their doubles to 32-bit integers, so fractions
 * vanish and huge values wrap. The random helpers draw through random(), which prefers an injected
 * source over the process-wide generator; miniRand() instead steps a counter of its own. The
 * generator, source, counter and sine tables are static state shared by all callers, without
 * locking.
 */
#include "zokr/util/ZoMath.h"

#include "zokr/Zo.h"
#include "zokr/ZoRect.h"
#include "zokr/input/ZoInputDevices.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace zokr {

namespace {

constexpr uint64_t DEFAULT_SEED = 0x5A6F6B61;

std::mt19937_64& engine()
{
    // Each run draws its own cosmetics; tests start from DEFAULT_SEED or a seed of their own.
    static std::mt19937_64 generator(std::random_device{}());
    return generator;
}

std::function<double()>& source()
{
    static std::function<double()> fn;
    return fn;
}

int32_t cut(double v)
{
    return ZoNumber::toInt32(v);
}

} // namespace

double ZoMath::random()
{
    // An empty function counts as no source, so injecting one brings the generator back.
    if (source())
        return source()();
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

void ZoMath::setRandomSource(std::function<double()> fn)
{
    source() = std::move(fn);
}

void ZoMath::seedRandom(uint64_t seed)
{
    engine().seed(seed);
}

// Also restores getrandmax, which is writable and serves as the default upper limit of rand() and
// randFloat().
void ZoMath::resetForTests()
{
    source() = nullptr;
    engine().seed(DEFAULT_SEED);
    getrandmax = 2147483647;
    miniRandCounter_ = 0;
    sinTable_.clear();
    cosTable_.clear();
}

bool ZoMath::pointInCoordinates(double px, double py, double rx, double ry, double rw, double rh, double margin)
{
    // Held in 64 bits so that sums such as left + w + m cannot overflow.
    int64_t x = cut(px), y = cut(py), left = cut(rx), top = cut(ry), w = cut(rw), h = cut(rh), m = cut(margin);
    // A negative size extends the other way: left 10 with w -4 covers 6 to 10, both edges
    // included.
    if (w < 0) {
        left += w;
        w = -w;
    }
    if (h < 0) {
        top += h;
        h = -h;
    }
    return left - m <= x && x <= left + w + m && top - m <= y && y <= top + h + m;
}

bool ZoMath::pointInZoRect(double px, double py, const ZoRect& rect)
{
    // Only the point is cut, not the rectangle: px 10.9 still hits when right() is 10, which
    // pointInRectangle() would reject.
    const double x = cut(px), y = cut(py);
    return rect.x <= x && x <= rect.right() && rect.y <= y && y <= rect.bottom();
}

bool ZoMath::mouseInZoRect(bool useWorldCoords, const ZoRect* rect)
{
    if (!rect)
        return true;
    const ZoPointerDevice* pointer = Zo::mouse();
    if (!pointer)
        return pointInZoRect(0, 0, *rect);
    return useWorldCoords ? pointInZoRect(pointer->worldX(), pointer->worldY(), *rect)
                          : pointInZoRect(pointer->screenX(), pointer->screenY(), *rect);
}

bool ZoMath::pointInRectangle(double px, double py, const ZoRect& rect)
{
    return rect.x <= px && px <= rect.right() && rect.y <= py && py <= rect.bottom();
}

double ZoMath::atan2(double y, double x)
{
    // Linear in a ratio that runs from 1 to -1 across each quadrant, so axes and diagonals come
    // out right and angles between them drift: y = 1, x = 2 gives about 0.524 where the true value
    // is 0.464. The sign of y is put back at the end.
    const double ay = std::fabs(y);
    const double a
        = x >= 0 ? QUARTER_PI - QUARTER_PI * (x - ay) / (x + ay) : 3 * QUARTER_PI - QUARTER_PI * (x + ay) / (ay - x);
    return y < 0 ? -a : a;
}

const std::vector<double>& ZoMath::sinCosGenerator(
    int length, double sinAmplitude, double cosAmplitude, double frequency)
{
    const double f = frequency * M_PI / length;
    double s = sinAmplitude;
    double c = cosAmplitude;
    sinTable_.assign(size_t(std::max(length, 0)), 0.0);
    cosTable_.assign(size_t(std::max(length, 0)), 0.0);
    for (int i = 0; i < length; ++i) {
        // c is updated first and s then uses the new c; using the old one would make the amplitude
        // grow with each step. Entry 0 already lies one step past the start values.
        c -= s * f;
        s += c * f;
        cosTable_[size_t(i)] = c;
        sinTable_[size_t(i)] = s;
    }
    // A reference to the shared table, so the next call overwrites what the caller sees.
    return sinTable_;
}

double ZoMath::sqrt(double value)
{
    // A negative value never converges; it has no root to give.
    if (std::isnan(value) || value < 0)
        return std::nan("");
    // Handled apart because the first guess would be 0 and the division 0 / 0.
    if (value == 0)
        return 0;
    double g = value * 0.25;
    double q;
    do {
        q = value / g;
        g = (g + q) / 2;
    } while (std::fabs(g - q) > 0.002);
    return g;
}

int32_t ZoMath::miniRand()
{
    // 65537 is prime, so one round of 65536 calls yields each value from 0 to 65535 once, in a
    // fixed order: 74, then 149, and so on.
    const int32_t value = int32_t((uint64_t(miniRandCounter_) + 1) * 75 % 65537) - 1;
    if (++miniRandCounter_ >= 65536)
        miniRandCounter_ = 0;
    return value;
}

int32_t ZoMath::rand(std::optional<double> min, std::optional<double> max, std::vector<int32_t>* excludes)
{
    const double a = min.value_or(0);
    const double b = max.value_or(double(getrandmax));
    if (a == b)
        return cut(a);
    const double lo = std::min(a, b), hi = std::max(a, b);
    // Cutting goes toward zero: 0 to 3 yields 0, 1 or 2, while for -2 to 2 half of the range lands
    // on 0.
    auto draw = [&] { return cut(lo + random() * (hi - lo)); };
    if (!excludes)
        return draw();
    // Both binary searches below need this order.
    std::sort(excludes->begin(), excludes->end());
    // Drawing again for ever would hang the frame; refuse a list that leaves nothing to draw.
    const int64_t first = cut(lo), last = cut(std::nextafter(hi, lo));
    int64_t possible = 0;
    for (int64_t v = first; v <= last && possible == 0; ++v)
        if (!std::binary_search(excludes->begin(), excludes->end(), int32_t(v)))
            ++possible;
    if (possible == 0)
        throw std::invalid_argument("ZoMath.rand: every value of the range is excluded");
    int32_t value;
    do {
        value = draw();
    } while (std::binary_search(excludes->begin(), excludes->end(), value));
    return value;
}

double ZoMath::randFloat(std::optional<double> min, std::optional<double> max)
{
    const double a = min.value_or(0);
    const double b = max.value_or(double(getrandmax));
    if (a == b)
        return a;
    const double lo = std::min(a, b), hi = std::max(a, b);
    return lo + random() * (hi - lo + 1);
}

bool ZoMath::chanceRoll(double chance)
{
    // The certain cases return without a draw, so they do not advance a seeded stream.
    if (chance <= 0)
        return false;
    if (chance >= 100)
        return true;
    return random() * 100 < chance;
}

int32_t ZoMath::maxAdd(int32_t value, int32_t amount, int32_t max)
{
    // Added in 64 bits, so a sum past the int32 range is capped at max instead of overflowing.
    const int64_t sum = int64_t(value) + amount;
    return sum > max ? max : int32_t(sum);
}

int32_t ZoMath::wrapValue(int32_t value, int32_t amount, int32_t max)
{
    if (max == 0)
        throw std::invalid_argument("ZoMath.wrapValue: max must not be 0");
    // Signs are dropped before the remainder, so the result lies in 0 to |max| - 1: value -3,
    // amount 5 and max 4 give 8 % 4 = 0.
    const int64_t sum = std::llabs(int64_t(value)) + std::llabs(int64_t(amount));
    return int32_t(sum % std::llabs(int64_t(max)));
}

double ZoMath::vectorLength(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

int32_t ZoMath::distance(double x0, double y0, double x1, double y1)
{
    return cut(std::sqrt(double(distanceSq(x0, y0, x1, y1))));
}

int32_t ZoMath::distanceSq(double x0, double y0, double x1, double y1)
{
    // Coordinates are cut before subtracting, so 1.9 and 1.1 are 0 apart. Unsigned arithmetic
    // keeps overflow defined, and a negative difference still squares correctly: -3 gives 9 modulo
    // 2^32.
    const uint32_t dx = uint32_t(cut(x0)) - uint32_t(cut(x1));
    const uint32_t dy = uint32_t(cut(y0)) - uint32_t(cut(y1));
    return int32_t(dx * dx + dy * dy);
}

int32_t ZoMath::randomSign()
{
    return random() > 0.5 ? 1 : -1;
}

bool ZoMath::isOdd(double n)
{
    // Testing the low bit also works for negatives: -3.7 is cut to -3, which is odd, whereas -3 %
    // 2 would be -1.
    return (uint32_t(cut(n)) & 1u) != 0;
}

int32_t ZoMath::wrapAngle(double angle)
{
    if (angle > 180)
        return -180;
    if (angle < -180)
        return 180;
    return cut(angle);
}

int32_t ZoMath::angleLimit(int32_t angle, int32_t min, int32_t max)
{
    return angle > max ? max : angle < min ? min : angle;
}

} // namespace zokr
