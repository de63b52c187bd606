// Canvas-sized pictures at the bottom of a screen that never change (a background and the veil
// over it), drawn once on the GPU as a frame draws them and kept as the one opaque picture they
// make: each frame then blends one layer instead of each of them, to the same pixels.
#pragma once

#include <memory>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

// Draws `layers` in their order over the engine's background colour, as the first draws of a
// frame would, and loads `into` with what they make, at the canvas's top left. It does so only
// where that is the very picture the frame would show: the canvas the back buffer's size and the
// layers covering it opaquely. Otherwise it leaves `into` alone and answers false, and the screen
// keeps its layers.
bool flattenStillLayers(zokr::ZoSprite& into, const std::vector<std::shared_ptr<zokr::ZoSprite>>& layers);

} // namespace tav
