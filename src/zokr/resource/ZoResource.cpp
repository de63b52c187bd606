#include "zokr/resource/ZoResource.h"

namespace zokr {

std::shared_ptr<ZoFont> ZoResource::font()
{
    if (!font_)
        font_ = ZoFont::fromFont("system", true, 16, true);
    return font_;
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
