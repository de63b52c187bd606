#include "tav/ui/StillLayers.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoKeptLayer.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/gpu/GpuContext.h"

#include <optional>

namespace tav {

using zokr::Zo;

bool flattenStillLayers(zokr::ZoSprite& into, const std::vector<std::shared_ptr<zokr::ZoSprite>>& layers)
{
    plat::GpuContext* gpu = Zo::context();
    const int width = int(Zo::width), height = int(Zo::height);
    if (!gpu || layers.empty() || gpu->backBufferWidth() != width || gpu->backBufferHeight() != height)
        return false;
    // The back buffer is drawn over afresh by the next frame, so it can hold the layers meanwhile.
    zokr::ZoBatch::flush();
    gpu->setRenderTarget(std::nullopt);
    const zokr::ZoColor& ground = Zo::background;
    gpu->clear(float(ground.red), float(ground.green), float(ground.blue), float(ground.alpha));
    const int32_t drawing = Zo::currentDrawingLayer;
    for (const auto& layer : layers) {
        Zo::currentDrawingLayer = layer->drawingLayer;
        layer->draw();
    }
    zokr::ZoBatch::flush();
    Zo::currentDrawingLayer = drawing;
    const std::optional<plat::Bitmap> flat = zokr::ZoKeptLayer::opaqueBackBuffer();
    if (!flat)
        return false;
    into.load(*flat);
    into.x = 0;
    into.y = 0;
    return true;
}

} // namespace tav
