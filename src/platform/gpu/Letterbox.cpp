/*
 * Fits the picture with one scale for both axes, then centres the rounded size in the window.
 */
#include "platform/gpu/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace plat {

Letterbox Letterbox::of(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight)
{
    Letterbox box;
    box.width = pictureWidth;
    box.height = pictureHeight;
    if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return box;
    // For 800 x 600 in 1600 x 1000 the smaller ratio, 1000 / 600, wins: 1333 x 1000 at x 133.
    box.scale = std::min(double(windowWidth) / pictureWidth, double(windowHeight) / pictureHeight);
    box.width = int(std::lround(pictureWidth * box.scale));
    box.height = int(std::lround(pictureHeight * box.scale));
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

} // namespace plat
