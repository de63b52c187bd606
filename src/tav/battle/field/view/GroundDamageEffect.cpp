/*
 * Sets the same tint again on every update, so another filter put on the robo in between gives way
 * to it at the next one.
 */
#include "tav/battle/field/view/GroundDamageEffect.h"

#include "platform/displaylist/ColorMatrix.h"

namespace tav {

namespace {

plat::ColorMatrixFilter tintOf(uint32_t rgb)
{
    plat::ColorMatrix m;
    m.tint(rgb, GroundDamageEffect::TINT_AMOUNT);
    return m.filter();
}

} // namespace

GroundDamageEffect::GroundDamageEffect(uint32_t rgb)
    : DisplayFilterEffect(-1, {})
    , color(rgb)
    , tint(tintOf(rgb))
{
}

void GroundDamageEffect::setup(bool, std::optional<plat::BitmapFilter> base)
{
    duration = -1;
    baseFilter = std::move(base);
    applyTint();
}

// With no display object yet this does nothing, and the tint appears on the first update() after
// the object arrives.
void GroundDamageEffect::applyTint()
{
    if (plat::DisplayObject* obj = displayObject())
        obj->setFilter(plat::BitmapFilter(tint));
}

void GroundDamageEffect::update() { applyTint(); }

} // namespace tav
