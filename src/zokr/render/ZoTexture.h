// One GPU texture of power-of-two size with the picture at its top-left, and, where a lost context
// can come back, the bitmap it was made from for uploading it again.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/gpu/GpuContext.h"

#include <memory>
#include <optional>

namespace zokr {

class ZoAtlasPage;

class ZoTexture {
public:
    ZoTexture(plat::GpuTexture handle, unsigned allocatedWidth, unsigned allocatedHeight, unsigned imageWidth,
        unsigned imageHeight);
    ~ZoTexture();
    ZoTexture(const ZoTexture&) = delete;
    ZoTexture& operator=(const ZoTexture&) = delete;

    plat::GpuTexture texture;
    unsigned width;
    unsigned height;
    unsigned rawWidth;
    unsigned rawHeight;
    // The cache owns it (an embedded image); models leave it alone.
    bool usingCache = false;
    std::optional<plat::Bitmap> bitmapData;
    // On a shared atlas page, the page and the slot the picture lies in; the handle is the page's.
    std::shared_ptr<ZoAtlasPage> page;
    unsigned slotX = 0;
    unsigned slotY = 0;
    // Where the picture's top-left lies in texture coordinates, and the size they count in: the
    // texture's own size and 0, 0 off a page.
    double u0 = 0;
    double v0 = 0;
    unsigned sampledWidth;
    unsigned sampledHeight;
    bool onPage() const { return page != nullptr; }

    // A smaller bitmap lands at the top-left on transparent black. A failure is reported, and the
    // retained bitmap and the picture stay as they were.
    void uploadFromBitmapData(const plat::Bitmap& bitmap, bool kept);
    // A new GPU texture of the same size with the retained bitmap in it.
    void resetOnLostContext();
    void dispose();
    bool disposed() const { return disposed_; }

private:
    void upload(const plat::Bitmap* bitmap, bool kept);

    bool disposed_ = false;
    // The context generation the handle belongs to; a texture shared by several models is
    // rebuilt once however many of them ask.
    uint32_t generation_ = 0;
};

} // namespace zokr
