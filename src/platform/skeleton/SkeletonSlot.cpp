/*
 * Tints the image with the animated factors times the game's tint.
 */
#include "platform/skeleton/SkeletonSlot.h"

#include <cmath>

namespace plat {

namespace {

uint32_t multiply(float animated, uint32_t tint, int shift)
{
    // The clamp keeps a channel out of its neighbours' bits: 1.5 * 200 gives 255.
    const float v = animated * float((tint >> shift) & 0xFF);
    return uint32_t(std::lround(v < 0 ? 0 : v > 255 ? 255 : v)) << shift;
}

} // namespace

void SkeletonSlot::setTint(uint32_t rgb)
{
    tint_ = rgb & 0xFFFFFF;
    applyColor();
}

void SkeletonSlot::applyColor()
{
    image_->setTint(multiply(r_, tint_, 16) | multiply(g_, tint_, 8) | multiply(b_, tint_, 0));
}

} // namespace plat
