/*
 * Random ranges, a duration text, and screen angles, distances and rotations, none of which keep
 * state of their own. The pointer helpers read the engine's mouse at the moment of the call and
 * take 0 for both coordinates while there is none. Rotation goes through the approximate sine,
 * which also supplies the cosine by a quarter-turn shift.
 */
#include "zokr/util/ZoU.h"

#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/input/ZoInputDevices.h"
#include "zokr/util/ZoMath.h"

#include <cmath>

namespace zokr {

namespace {

std::string twoDigits(int64_t n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

double pointerX()
{
    return Zo::mouse() ? Zo::mouse()->worldX() : 0;
}
double pointerY()
{
    return Zo::mouse() ? Zo::mouse()->worldY() : 0;
}

} // namespace

int32_t ZoU::rand(int32_t min, int32_t max)
{
    // The + 1 makes max reachable: for 1 to 3 the floor gives 0, 1 or 2. The span is taken in
    // double because max - min may not fit an int32_t.
    return ZoNumber::toInt32(std::floor(ZoMath::random() * (double(max) - double(min) + 1)) + min);
}

double ZoU::randf(double min, double max)
{
    return ZoMath::random() * (max - min) + min;
}

std::string ZoU::duration(int64_t start, int64_t end, bool includeHours)
{
    int64_t t = end - start;
    const int64_t seconds = t % 60;
    t /= 60;
    const int64_t minutes = t % 60;
    const int64_t hours = t / 60;
    std::string text = twoDigits(minutes) + ":" + twoDigits(seconds);
    // 0 to 3725 gives "01:02:05"; without hours it is "02:05", the hour dropped and not added to
    // the minutes.
    return includeHours ? twoDigits(hours) + ":" + text : text;
}

void ZoU::openURL(const std::string& url)
{
    if (ZoHooks::browser)
        ZoHooks::browser->openURL(url);
}

double ZoU::getAngle(double sx, double sy, double tx, double ty)
{
    return std::atan2(ty - sy, tx - sx);
}

double ZoU::getAngleToMouse(double sx, double sy)
{
    return getAngle(sx, sy, pointerX(), pointerY());
}

double ZoU::distanceToMouse(double sx, double sy)
{
    const double dx = pointerX() - sx;
    const double dy = pointerY() - sy;
    return std::sqrt(dx * dx + dy * dy);
}

double ZoU::fastSin(double r)
{
    // The parabola fits a sine only within -pi to pi, so callers must wrap the angle first.
    double s = r < 0 ? 1.27323954 * r + 0.405284735 * r * r : 1.27323954 * r - 0.405284735 * r * r;
    return 0.225 * (s * std::fabs(s) - s) + s;
}

ZoVector ZoU::rotatePoint(double x, double y, double pivotX, double pivotY, double angle, ZoVector* result)
{
    double r = angle * -0.017453293;
    while (r < -3.14159265)
        r += 6.28318531;
    while (r > 3.14159265)
        r -= 6.28318531;
    const double s = fastSin(r);
    r += 1.57079632;
    if (r > 3.14159265)
        r -= 6.28318531;
    const double c = fastSin(r);
    const double dx = x - pivotX;
    // y counts upward and pivotY downward, so the sum is the upward distance from the pivot. At
    // angle 0 the result is about (x, -y).
    const double dy = pivotY + y;
    ZoVector out = result ? *result : ZoVector{};
    out.x = pivotX + c * dx - s * dy;
    out.y = pivotY - s * dx - c * dy;
    if (result)
        *result = out;
    return out;
}

double ZoU::getAngleDegree(double p1x, double p1y, double p2x, double p2y)
{
    const double dx = p2x - p1x;
    const double dy = p2y - p1y;
    // Equal points would divide 0 by 0 below.
    if (dx == 0 && dy == 0)
        return 0;
    const double c1 = 0.7853981625;
    const double c2 = 3 * c1;
    const double ay = std::fabs(dy);
    double a = dx >= 0 ? c1 - c1 * (dx - ay) / (dx + ay) : c2 - c1 * (dx + ay) / (ay - dx);
    a = (dy < 0 ? -a : a) * 57.2957796;
    return a > 90 ? a - 270 : a + 90;
}

} // namespace zokr
