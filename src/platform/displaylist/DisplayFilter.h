// The one filter a display object may carry; the object and everything under it are drawn into an
// off-screen picture, filtered and composited. Filters may be shared and changed between frames.
#pragma once

namespace plat {

class DisplayFilter {
public:
    enum class Kind { Blur, Glow, ColorMatrix };
    virtual ~DisplayFilter() = default;
    virtual Kind kind() const = 0;
    // How far, in canvas pixels, the filter may spread the picture beyond its bounds.
    virtual float paddingX() const { return 0; }
    virtual float paddingY() const { return 0; }
};

} // namespace plat
