#include "zokr/resource/ZoResource.h"

namespace zokr {

std::shared_ptr<ZoFont> ZoResource::font()
{
    if (!font_)
        font_ = ZoFont::fromFont("system", true, 16, true);
    return font_;
}

std::shared_ptr<const ZoEmbeddedImage> ZoResource::BUTTON()
{
    // A placeholder drawn here: light grey faces in a dark frame, the hover face lighter, the down face darker.
    static const std::shared_ptr<const ZoEmbeddedImage> picture = [] {
        constexpr int w = 150, h = 30;
        plat::Bitmap bitmap(w * 3, h, 0xFF404040);
        const uint32_t faces[] = {0xFFD0D0D0, 0xFFF0F0F0, 0xFFA8A8A8};
        for (int i = 0; i < 3; ++i)
            bitmap.fillRect({i * w + 1, 1, w - 2, h - 2}, faces[i]);
        return std::make_shared<const ZoEmbeddedImage>(ZoEmbeddedImage{"ZoResource.BUTTON", std::move(bitmap)});
    }();
    return picture;
}

void ZoResource::reset(bool lostContext)
{
    if (lostContext || !font_)
        return;
    // Its texture belongs to a context that is gone: forget the handle rather than delete a
    // handle of that number in the new one.
    if (font_->texture)
        font_->texture->texture = plat::GpuTexture{};
    font_->dispose();
    font_.reset();
}

} // namespace zokr
