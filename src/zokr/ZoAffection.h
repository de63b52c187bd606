// The timed animations of models as closed formulas of elapsed game time: the pose a kind takes
// after e milliseconds. Sprites and text add the pose to their own values when they draw.
#pragma once

#include <cstdint>

namespace zokr {

struct ZoPose {
    double offsetX = 0;
    double offsetY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    double red = 1;
    double green = 1;
    double blue = 1;
    double angle = 0;
    bool hide = false;

    void neutral() { *this = ZoPose{}; }
};

class ZoAffection {
public:
    // Writes the pose of `type` after `elapsed` ms of a run of `duration` ms (the duration is 0 or
    // less for an endless run). `work` is the caller's parameter; width and height the model's.
    // A type not in the table leaves the pose neutral.
    static void pose(
        int32_t type, int32_t elapsed, int32_t duration, int32_t work, double width, double height, ZoPose& out);
};

} // namespace zokr
