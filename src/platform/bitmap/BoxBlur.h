// The separable box blur under the blur and glow filters. A blur of b pixels averages a window b
// pixels wide centred on each pixel; the two outermost pixels of the window count with the fraction
// that falls inside it, so b = 3.5 weighs the neighbours at distance 2 by 0.25. Outside the plane
// counts as 0, and what spreads past its edges is lost.
#pragma once

#include <vector>

namespace plat {

class BoxBlur {
public:
    // Blurs one plane of width × height values in place, `passes` times (at least once).
    static void blurPlane(std::vector<float>& plane, int width, int height, double blurX, double blurY, int passes);
};

} // namespace plat
