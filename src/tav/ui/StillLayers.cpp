#include "tav/ui/StillLayers.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBatch.h"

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
    plat::Bitmap flat(width, height);
    flat.pixels() = gpu->readBackBuffer();
    // Only an opaque picture lands on the frame's cleared back buffer as it was drawn here.
    const auto& bytes = flat.pixels();
    if (bytes.size() != size_t(width) * size_t(height) * 4)
        return false;
    for (size_t alpha = 3; alpha < bytes.size(); alpha += 4)
        if (bytes[alpha] != 255)
            return false;
    into.load(flat);
    into.x = 0;
    into.y = 0;
    return true;
}

} // namespace tav
