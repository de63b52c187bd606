#include "platform/bitmap/BoxBlur.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// One window: full taps at distances 0..full, and a tap of weight `edge` at full + 1.
struct Window {
    int full = 0;
    float edge = 0;
    float scale = 1;
    bool identity = true;
};

Window windowOf(double blur)
{
    Window w;
    if (!(blur > 1))
        return w;
    blur = std::min(blur, 1024.0);
    const double half = blur / 2;
    w.full = int(std::floor(half - 0.5));
    w.edge = float(half - (w.full + 0.5));
    w.scale = float(1 / blur);
    w.identity = false;
    return w;
}

// Blurs `count` values read and written with the given stride, using `line` as scratch: the
// values with a margin of zeros on both sides, so that the window never leaves the line.
void blurLine(float* data, int count, int stride, const Window& w, std::vector<float>& line)
{
    const int margin = w.full + 2;
    line.assign(size_t(count + 2 * margin), 0.0f);
    float* padded = line.data() + margin;
    for (int i = 0; i < count; ++i)
        padded[i] = data[size_t(i) * stride];
    float sum = 0;
    for (int k = -w.full; k <= w.full; ++k)
        sum += padded[k];
    for (int i = 0; i < count; ++i) {
        const float value = sum + w.edge * (padded[i - w.full - 1] + padded[i + w.full + 1]);
        data[size_t(i) * stride] = value * w.scale;
        sum += padded[i + w.full + 1] - padded[i - w.full];
    }
}

} // namespace

void BoxBlur::blurPlane(std::vector<float>& plane, int width, int height, double blurX, double blurY, int passes)
{
    if (width <= 0 || height <= 0)
        return;
    const Window wx = windowOf(blurX), wy = windowOf(blurY);
    std::vector<float> line;
    passes = std::clamp(passes, 1, 15);
    for (int pass = 0; pass < passes; ++pass) {
        if (!wx.identity)
            for (int y = 0; y < height; ++y)
                blurLine(plane.data() + size_t(y) * width, width, 1, wx, line);
        if (!wy.identity)
            for (int x = 0; x < width; ++x)
                blurLine(plane.data() + x, height, width, wy, line);
    }
}

} // namespace plat
