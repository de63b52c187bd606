// One image slot of a built armature: the picture its bone carries, coloured by the animation and
// by a tint the game sets.
#pragma once

#include "platform/displaylist/DisplayImage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class SkeletonSlot {
public:
    SkeletonSlot(std::string name, std::shared_ptr<DisplayImage> image) : name_(std::move(name)), image_(std::move(image))
    {
    }

    const std::string& name() const { return name_; }
    // A 24-bit multiply tint on top of the animated colour; 0xFFFFFF leaves the picture as it is.
    void setTint(uint32_t rgb);
    uint32_t tint() const { return tint_; }
    // The picture shown, or -1 for none.
    int displayIndex() const { return displayIndex_; }
    const std::shared_ptr<DisplayImage>& display() const { return image_; }

private:
    friend class Armature;
    void applyColor();

    std::string name_;
    std::shared_ptr<DisplayImage> image_;
    uint32_t tint_ = 0xFFFFFF;
    int displayIndex_ = -2; // nothing set yet
    float r_ = 1, g_ = 1, b_ = 1;
};

} // namespace plat
