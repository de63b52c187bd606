// A display object showing a rectangle of a texture at its natural size, with its top-left corner
// at the object's origin (move the pivot to anchor it elsewhere).
#pragma once

#include "platform/displaylist/DisplayObject.h"
#include "platform/displaylist/DisplayTexture.h"

#include <memory>

namespace plat {

// A rectangle of a texture in texture pixels.
struct TextureRegion {
    int x = 0, y = 0, width = 0, height = 0;
};

class DisplayImage : public DisplayObject {
public:
    // The whole texture when no region is given.
    explicit DisplayImage(std::shared_ptr<DisplayTexture> texture, std::optional<TextureRegion> region = {});

    Kind kind() const override { return Kind::Image; }

    const std::shared_ptr<DisplayTexture>& texture() const { return texture_; }
    const TextureRegion& region() const { return region_; }
    void setTexture(std::shared_ptr<DisplayTexture> texture, std::optional<TextureRegion> region = {});

    DisplayRect localBounds() const override;
    void dispose() override;

private:
    std::shared_ptr<DisplayTexture> texture_;
    TextureRegion region_;
};

} // namespace plat
