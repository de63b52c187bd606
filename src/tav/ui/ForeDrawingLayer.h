// While one lives, the models made take the fore drawing layer, so that dialogs and panels cover
// the display-list layer; the layer before comes back when it goes.
#pragma once

#include "zokr/Zo.h"

#include <cstdint>

namespace tav {

class ForeDrawingLayer {
public:
    ForeDrawingLayer() { zokr::Zo::defaultDrawingLayer = zokr::Zo::DRAWINGLAYER_FORE; }
    ~ForeDrawingLayer() { zokr::Zo::defaultDrawingLayer = saved_; }
    ForeDrawingLayer(const ForeDrawingLayer&) = delete;
    ForeDrawingLayer& operator=(const ForeDrawingLayer&) = delete;

private:
    int32_t saved_ = zokr::Zo::defaultDrawingLayer;
};

} // namespace tav
