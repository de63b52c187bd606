/*
 * Keeps a shared texture and the region of it to show, and derives the bounds from the region
 * alone, so an explicit region still gives bounds when there is no texture.
 */
#include "platform/displaylist/DisplayImage.h"

namespace plat {

DisplayImage::DisplayImage(std::shared_ptr<DisplayTexture> texture, std::optional<TextureRegion> region)
{
    setTexture(std::move(texture), region);
}

void DisplayImage::setTexture(std::shared_ptr<DisplayTexture> texture, std::optional<TextureRegion> region)
{
    texture_ = std::move(texture);
    if (region)
        region_ = *region;
    else if (texture_)
        region_ = TextureRegion{0, 0, texture_->width(), texture_->height()};
    else
        region_ = {};
}

DisplayRect DisplayImage::localBounds() const
{
    DisplayRect r;
    // A region without area keeps the default rectangle, which counts as empty, and so adds
    // nothing to a parent's bounds.
    if (region_.width <= 0 || region_.height <= 0)
        return r;
    r.include(0, 0);
    r.include(float(region_.width), float(region_.height));
    return r;
}

void DisplayImage::dispose()
{
    // The texture is shared (an atlas serves many images); its owner disposes it.
    texture_.reset();
    DisplayObject::dispose();
}

} // namespace plat
