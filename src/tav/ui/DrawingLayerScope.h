// While one lives, the models made take the drawing layer it names; the layer before comes back
// when it goes. What a screen builds late (once its pictures are in) takes the back layer so that
// it stays under the overlays shown meanwhile.
#pragma once

#include "zokr/Zo.h"

#include <cstdint>

namespace tav {

class DrawingLayerScope {
public:
    explicit DrawingLayerScope(int32_t layer) { zokr::Zo::defaultDrawingLayer = layer; }
    ~DrawingLayerScope() { zokr::Zo::defaultDrawingLayer = saved_; }
    DrawingLayerScope(const DrawingLayerScope&) = delete;
    DrawingLayerScope& operator=(const DrawingLayerScope&) = delete;

private:
    int32_t saved_ = zokr::Zo::defaultDrawingLayer;
};

} // namespace tav
