/*
 * Copies the GPU's back buffer into a bitmap, brings it to the canvas size and writes it as a PNG,
 * returning a missing context, a bad read-back or a write exception as text.
 */
#include "play/PlayShot.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/PngCodec.h"
#include "platform/gpu/GpuContext.h"

namespace play {

std::string PlayShot::take(const Canvas& canvas, const std::filesystem::path& file)
{
    plat::GpuContext* gpu = canvas.context();
    if (!gpu)
        return "no canvas to take: the program has no GPU context";
    const int width = gpu->backBufferWidth();
    const int height = gpu->backBufferHeight();
    plat::Bitmap picture(width, height);
    std::vector<uint8_t> pixels = gpu->readBackBuffer();
    // The bytes replace the bitmap's own buffer below, so their count must equal what it holds for
    // this size.
    if (width <= 0 || height <= 0 || pixels.size() != picture.pixels().size())
        return "the canvas read back " + std::to_string(pixels.size()) + " bytes for a back buffer of "
            + std::to_string(width) + "x" + std::to_string(height);
    picture.pixels() = std::move(pixels);
    if (width != canvas.width || height != canvas.height)
        picture = picture.scaled(canvas.width, canvas.height);
    try {
        plat::PngCodec::writeFile(file.string(), picture);
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

} // namespace play
