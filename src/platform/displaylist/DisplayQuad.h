// A display object that fills a rectangle with one colour; its top-left corner is at the origin.
#pragma once

#include "platform/displaylist/DisplayObject.h"

#include <cstdint>

namespace plat {

class DisplayQuad : public DisplayObject {
public:
    DisplayQuad(float width, float height, uint32_t argb);

    Kind kind() const override { return Kind::Quad; }

    float quadWidth() const { return width_; }
    float quadHeight() const { return height_; }
    void setSize(float width, float height)
    {
        width_ = width;
        height_ = height;
    }
    uint32_t color() const { return argb_; }
    void setColor(uint32_t argb) { argb_ = argb; }

    DisplayRect localBounds() const override;

private:
    float width_;
    float height_;
    uint32_t argb_;
};

} // namespace plat
