#include "zokr/ZoAffection.h"

#include "zokr/ZoModel.h"

#include <algorithm>
#include <cmath>

namespace zokr {

namespace {

// A rise over r, then a fall back to 0 at p.
double tri(double v, double r, double p)
{
    return v < r ? v / r : (p - v) / (p - r);
}
// A rise over r, h at the top, then a fall back to 0 at p.
double plat(double v, double r, double h, double p)
{
    return v < r ? v / r : v < r + h ? 1 : (p - v) / (p - r - h);
}
double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

void crash(int32_t e, int32_t period, const int (*steps)[2], int count, ZoPose& out)
{
    const int k = (e / period) % count;
    out.offsetX = steps[k][0];
    out.offsetY = steps[k][1];
}

void colour(ZoPose& out, double v)
{
    out.red = out.green = out.blue = v;
}
void scale(ZoPose& out, double v)
{
    out.scaleX = out.scaleY = v;
}

double parabola(double e, double d, double height)
{
    const double f = e / d;
    return f < 0.5 ? height * std::sqrt(f / 0.5) : height * std::sqrt((1 - f) / 0.5);
}

void warp(double e, ZoPose& out)
{
    double w = 40;
    double s;
    if (e < 250) {
        s = 1 + 0.4 * e / 250;
    } else if (e < 500) {
        s = 1.4 + 0.1 * (e - 250) / 250;
    } else if (e < 1000) {
        s = 1.5;
        w = std::floor(40 - 36 * (e - 500) / 500);
    } else if (e < 1500) {
        s = 1.5;
        w = 2;
    } else if (e < 2000) {
        s = 1.5 + 45 * (e - 1500) / 500;
        w = 2;
    } else if (e < 2500) {
        s = 46.5;
        w = 2;
    } else if (e < 3000) {
        s = 46.5 - 45 * (e - 2500) / 500;
        w = 2;
    } else if (e < 4000) {
        s = 1.5 - 0.5 * (e - 3000) / 1000;
        w = std::floor(2 + 38 * (e - 3000) / 1000);
    } else {
        s = 1;
    }
    scale(out, s);
    out.angle = -std::fmod(e / w, 360);
}

} // namespace

void ZoAffection::pose(
    int32_t type, int32_t elapsed, int32_t duration, int32_t work, double width, double height, ZoPose& out)
{
    static constexpr int CRASH[4][2] = {{6, 0}, {0, -6}, {0, 6}, {-6, 0}};
    static constexpr int CRASH_SHORT[4][2] = {{6, 0}, {0, -2}, {0, 4}, {-4, 0}};
    static constexpr int CRASH_HUGE[6][2] = {{22, 0}, {0, -16}, {0, 8}, {-3, 0}, {0, 13}, {-17, 0}};
    static constexpr double ANGLES[4] = {-20, 0, 20, 0};
    const int32_t i = elapsed;
    const double e = elapsed;
    const double d = duration;
    const double press = 15 / std::max(width, height);
    switch (type) {
    case ZoModel::AFFECTION_CRASH:
        crash(i, 34, CRASH, 4, out);
        break;
    case ZoModel::AFFECTION_CRASH_SHORT:
        crash(i, 34, CRASH_SHORT, 4, out);
        break;
    case ZoModel::AFFECTION_CRASH_HUGE:
        crash(i, 34, CRASH_HUGE, 6, out);
        break;
    case ZoModel::AFFECTION_CRASH_ROTATE:
        crash(i, 34, CRASH_SHORT, 4, out);
        out.angle = ANGLES[(i / 25) % 4];
        break;
    case ZoModel::AFFECTION_SWING:
        out.offsetY = -3 + 6 * tri((i / 5 + 25) % 100, 50, 100);
        break;
    case ZoModel::AFFECTION_SWING_SHORT:
        out.offsetY = -2 + 4 * tri((i / 5 + 25) % 100, 50, 100);
        break;
    case ZoModel::AFFECTION_SWING_FAST:
        out.offsetY = -3 + 6 * tri((i / 5 + 12) % 50, 25, 50);
        break;
    case ZoModel::AFFECTION_SWING_SLOW:
        out.offsetY = -4 + 8 * tri((i / 5 + 50) % 200, 100, 200);
        break;
    case ZoModel::AFFECTION_SWING_LARGE:
        out.offsetY = -5 + 10 * tri((i / 5 + 25) % 100, 50, 100);
        break;
    case ZoModel::AFFECTION_HOP:
        out.offsetY = -16 * tri((i / 3) % 100, 50, 100);
        break;
    case ZoModel::AFFECTION_HOP_REV:
        out.offsetY = 16 * tri((i / 3) % 100, 50, 100);
        break;
    case ZoModel::AFFECTION_TREMBLE:
        out.offsetX = -3 + 6 * tri((i / 5) % 100, 50, 100);
        break;
    case ZoModel::AFFECTION_TREMBLE_REV:
        out.offsetX = 3 - 6 * tri((i / 5) % 100, 50, 100);
        break;
    case ZoModel::AFFECTION_STRETCH:
        out.scaleY = clamp01(e / 100);
        break;
    case ZoModel::AFFECTION_ELASTIC:
        scale(out, 1 + 0.2 * tri(i % 400, 200, 400));
        break;
    case ZoModel::AFFECTION_ELASTIC_SLOW:
        scale(out, 1 + 0.15 * tri(i % 700, 300, 700));
        break;
    case ZoModel::AFFECTION_ELASTIC_LARGE:
        scale(out, 1 + 0.45 * tri(i % 400, 200, 400));
        break;
    case ZoModel::AFFECTION_ELASTIC_FOR_ABILITY:
        scale(out, 1 + 0.1 * tri(i % 500, 250, 500));
        break;
    case ZoModel::AFFECTION_STRETCH_REVERSE:
        out.scaleY = clamp01(1 - e / 100);
        break;
    case ZoModel::AFFECTION_ALPHA:
        out.alpha = clamp01(e / 100);
        break;
    case ZoModel::AFFECTION_ALPHA_TIMER:
        out.alpha = clamp01(e / d);
        break;
    case ZoModel::AFFECTION_ALPHA_INV:
        out.alpha = clamp01((100 - e) / 100);
        break;
    case ZoModel::AFFECTION_ALPHA_MASK:
        out.alpha = clamp01(1 - e / 400);
        break;
    case ZoModel::AFFECTION_ALPHA_RECIPRO:
        out.alpha = 0.3 + 0.7 * tri(i % 1200, 600, 1200);
        break;
    case ZoModel::AFFECTION_ALPHA_INV_EXPANSION:
        out.alpha = clamp01((100 - e) / 100);
        scale(out, 1 + 0.005 * e);
        break;
    case ZoModel::AFFECTION_ALPHA_INV_EXPANSION_TIMER:
        out.alpha = clamp01(1 - e / d);
        scale(out, 0.7 + 1.1 * (e / d));
        break;
    case ZoModel::AFFECTION_ALPHA_INV_SLIDE_RIGHT:
        out.alpha = clamp01((d - e) / d);
        out.offsetX = 0.25 * e;
        break;
    case ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN:
        colour(out, 0.1 + 0.9 * tri(i % 900, 300, 900));
        break;
    case ZoModel::AFFECTION_COLOR_RECIPRO_HALF:
        colour(out, 0.1 + 0.3 * tri(i % 2400, 1200, 2400));
        break;
    case ZoModel::AFFECTION_COLOR_RECIPRO_MORE_HALF:
        colour(out, 0.5 + 0.5 * tri(i % 1200, 600, 1200));
        break;
    case ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN_LONG:
        colour(out, plat(i % 2400, 1200, 600, 2400));
        break;
    case ZoModel::AFFECTION_COLOR_RECIPRO_FADEIN:
        colour(out, clamp01(e / (d > 0 ? d : 100)));
        break;
    case ZoModel::AFFECTION_COLOR_RECIPRO_FADEOUT: {
        const double l = d > 0 ? d : 100;
        colour(out, clamp01((l - e) / l));
        break;
    }
    case ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN_MIDDLE:
        colour(out, plat(i % 1200, 600, 300, 1200));
        break;
    case ZoModel::AFFECTION_COLOR_RECIPRO:
        colour(out, 0.3 + 0.7 * tri(i % 2000, 1000, 2000));
        break;
    case ZoModel::AFFECTION_COLOR_RECIPRO_MORE_HALF_SLOW:
        colour(out, 0.5 + 0.5 * tri(i % 2400, 1200, 2400));
        break;
    case ZoModel::AFFECTION_ROTATE:
        out.angle = std::fmod(e / 20, 360);
        break;
    case ZoModel::AFFECTION_ROTATE_SLOW:
        out.angle = std::fmod(e / 40, 360);
        break;
    case ZoModel::AFFECTION_ROTATE_REVERSE_SLOW:
        out.angle = -std::fmod(e / 40, 360);
        break;
    case ZoModel::AFFECTION_PRESSED:
        scale(out, 1 + press * std::min(e / 70, 1.0));
        break;
    case ZoModel::AFFECTION_RELEASED:
        scale(out, 1 + press * (1 - std::min(e / 40, 1.0)));
        break;
    case ZoModel::AFFECTION_PRESSED_ROTATE_REVERSE:
        scale(out, 1 + press * std::min(e / 70, 1.0));
        out.angle = -std::fmod(e / 40, 360);
        break;
    case ZoModel::AFFECTION_RELEASED_ROTATE_REVERSE:
        scale(out, 1 + press * (1 - std::min(e / 40, 1.0)));
        out.angle = -std::fmod(e / 40, 360);
        break;
    case ZoModel::AFFECTION_EXPANSION:
        scale(out, std::min(1.0, 0.007 * e));
        break;
    case ZoModel::AFFECTION_REDUCTION:
        scale(out, std::max(0.0, 1 - 0.007 * e));
        break;
    case ZoModel::AFFECTION_REDUCTION_MOVE_SHORT_LEFT:
        scale(out, std::max(0.0, 1 - 0.007 * e));
        out.offsetX = -4 * std::min(1.0, 0.007 * e);
        break;
    case ZoModel::AFFECTION_PARABOLA_Y:
        out.offsetY = parabola(e, d, -140);
        break;
    case ZoModel::AFFECTION_PARABOLA_Y_LOW:
        out.offsetY = parabola(e, d, work != 0 ? work : -140);
        break;
    case ZoModel::AFFECTION_ALPHA_RECIPRO_FAST_FADEIN_LONG:
        out.alpha = plat(i % 2400, 1200, 600, 2400);
        break;
    case ZoModel::AFFECTION_ALPHA_INV_TIMER:
        out.alpha = clamp01((d - e) / d);
        break;
    case ZoModel::AFFECTION_ALPHA_RECIPRO_FAST_FADEIN_MIDDLE:
        out.alpha = plat(i % 1200, 600, 300, 1200);
        break;
    case ZoModel::AFFECTION_ALPHA_INV_SLIDE_LEFT:
        out.alpha = clamp01((d - e) / d);
        out.offsetX = -0.25 * e;
        break;
    case ZoModel::AFFECTION_ALPHA_RECIPRO_ZERO_TO_MAX:
        out.alpha = tri(i % 600, 300, 600);
        break;
    case ZoModel::AFFECTION_STAMP: {
        const double p = i % 500;
        scale(out, p < 400 ? 2 - 0.3 * p / 400 : 1.7 - 0.7 * (p - 400) / 100);
        break;
    }
    case ZoModel::AFFECTION_WARP:
        warp(e, out);
        break;
    default:
        break;
    }
}

} // namespace zokr
