/*
 * Fills, restores and releases a texture that either owns its GPU handle or borrows a slot on a
 * shared atlas page. Both uploadFromBitmapData and resetOnLostContext go through upload, which can
 * retain a bitmap for the next lost context. Uploading and disposing flush the batch first,
 * because waiting quads may still sample the old texels.
 */
#include "zokr/render/ZoTexture.h"

#include "zokr/Zo.h"
#include "zokr/render/ZoAtlas.h"
#include "zokr/render/ZoBatch.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zokr {

namespace {

std::string textForm(const std::optional<plat::Bitmap>& bitmap)
{
    if (!bitmap)
        return "null";
    return "Bitmap(" + std::to_string(bitmap->width()) + "x" + std::to_string(bitmap->height()) + ")";
}

} // namespace

ZoTexture::ZoTexture(plat::GpuTexture handle, unsigned allocatedWidth, unsigned allocatedHeight, unsigned imageWidth,
    unsigned imageHeight)
    : texture(handle)
    , width(allocatedWidth)
    , height(allocatedHeight)
    , rawWidth(imageWidth)
    , rawHeight(imageHeight)
    , sampledWidth(allocatedWidth)
    , sampledHeight(allocatedHeight)
{
    if (const plat::GpuContext* gpu = Zo::context())
        generation_ = gpu->generation();
}

ZoTexture::~ZoTexture()
{
    dispose();
}

void ZoTexture::uploadFromBitmapData(const plat::Bitmap& bitmap, bool kept)
{
    upload(&bitmap, kept);
}

void ZoTexture::upload(const plat::Bitmap* bitmap, bool kept)
{
    // Quads batched before the upload show the picture as it was when they were drawn.
    ZoBatch::flush();
    // A std::exception thrown in here ends in the log below, so the caller gets no sign of the
    // failure.
    try {
        plat::GpuContext* gpu = Zo::context();
        if (!gpu)
            throw std::runtime_error("there is no GPU context");
        if (!bitmap)
            throw std::runtime_error("there is no bitmap to upload");
        if (unsigned(bitmap->width()) > width || unsigned(bitmap->height()) > height)
            throw std::runtime_error("a " + std::to_string(bitmap->width()) + "x" + std::to_string(bitmap->height())
                + " bitmap does not fit the texture");
        // On a page, width and height give the slot's size, and the page does the writing.
        if (page) {
            page->upload(slotX, slotY, width, height, *bitmap);
            if (kept) {
                plat::Bitmap full{int(width), int(height)};
                full.copyPixels(*bitmap, bitmap->rect(), 0, 0);
                bitmapData = std::move(full);
            }
            return;
        }
        if (unsigned(bitmap->width()) == width && unsigned(bitmap->height()) == height) {
            gpu->uploadTexture(texture, bitmap->premultiplied().data(), int(width), int(height));
            // Retained after the GPU call, so an upload that throws leaves the earlier bitmap in
            // place.
            if (kept)
                bitmapData = *bitmap;
            return;
        }
        // The picture's own pixels premultiplied, then laid into the texture's transparent rest:
        // the padding is never converted.
        const std::vector<uint8_t> own = bitmap->premultiplied();
        const size_t ownRow = size_t(bitmap->width()) * 4;
        const size_t fullRow = size_t(width) * 4;
        // The buffer starts uninitialised, so the loop has to write every byte. A 3x2 picture in a
        // 4x4 texture has ownRow 12 and fullRow 16: rows 0 and 1 copy 12 bytes and clear 4, rows 2
        // and 3 clear all 16.
        std::unique_ptr<uint8_t[]> padded(new uint8_t[fullRow * height]);
        for (size_t y = 0; y < height; ++y) {
            uint8_t* to = padded.get() + fullRow * y;
            const size_t filled = y < size_t(bitmap->height()) ? ownRow : 0;
            if (filled)
                std::copy(own.data() + ownRow * y, own.data() + ownRow * (y + 1), to);
            std::fill(to + filled, to + fullRow, uint8_t(0));
        }
        gpu->uploadTexture(texture, padded.get(), int(width), int(height));
        if (kept) {
            // Retained at the texture's full size, so a later restore takes the exact-size path
            // above.
            plat::Bitmap full{int(width), int(height)};
            full.copyPixels(*bitmap, bitmap->rect(), 0, 0);
            bitmapData = std::move(full);
        }
    } catch (const std::exception& error) {
        Zo::traceLog(error, "ZoTexture.uploadFromBitmapData failed: " + textForm(bitmapData));
    }
}

void ZoTexture::resetOnLostContext()
{
    plat::GpuContext* gpu = Zo::context();
    if (!gpu || gpu->generation() == generation_ || disposed_)
        return;
    // The old handle died with the old context.
    if (page) {
        page->restore();
        texture = page->texture();
    } else {
        texture = gpu->createTexture(int(width), int(height));
    }
    // Set before the upload, so a failed one is not tried again on the same context.
    generation_ = gpu->generation();
    // A copy, because upload assigns bitmapData while reading the bitmap it was given. With
    // nothing retained, upload gets null and just logs.
    const std::optional<plat::Bitmap> kept = bitmapData;
    upload(kept ? &*kept : nullptr, true);
}

void ZoTexture::dispose()
{
    // Lets the destructor run after an explicit dispose without releasing the slot or handle
    // twice.
    if (disposed_)
        return;
    disposed_ = true;
    ZoBatch::flush();
    if (page) {
        // The page stays for the other pictures on it; the slot takes the next of this size.
        page->release(slotX, slotY);
        page.reset();
    } else if (plat::GpuContext* gpu = Zo::context(); gpu && texture) {
        // Reached off a page alone, since a page's handle also serves its other pictures.
        gpu->deleteTexture(texture);
    }
    texture = plat::GpuTexture{};
}

} // namespace zokr
