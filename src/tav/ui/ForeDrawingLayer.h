// While one lives, the models made take the fore drawing layer, so that dialogs and panels cover
// the display-list layer; the layer before comes back when it goes.
#pragma once

#include "tav/ui/DrawingLayerScope.h"

namespace tav {

class ForeDrawingLayer : public DrawingLayerScope {
public:
    ForeDrawingLayer() : DrawingLayerScope(zokr::Zo::DRAWINGLAYER_FORE) {}
};

} // namespace tav
