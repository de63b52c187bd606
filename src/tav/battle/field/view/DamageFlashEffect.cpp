/*
 * Blinks a robo after a hit on a counter that runs 0 to 3: the flash shows on 0 and 1 and is off
 * on 2 and 3. The constructor builds both filters once; setup() picks the length and keeps the
 * filter to fall back on, and update() steps the counter and applies the look.
 */
#include "tav/battle/field/view/DamageFlashEffect.h"

#include "platform/displaylist/ColorMatrix.h"
#include "zokr/Zo.h"

namespace tav {

namespace {

plat::ColorMatrixFilter flashFilter(double brightness, uint32_t tint, double amount)
{
    plat::ColorMatrix m;
    m.adjustSaturation(-0.4).adjustBrightness(brightness).tint(tint, amount);
    return m.filter();
}

} // namespace

DamageFlashEffect::DamageFlashEffect()
    : DisplayFilterEffect(LIGHT_SECONDS, {})
    , damageFilter(flashFilter(0.27, 0xFFFF00, 0.32))
    , fatalDamageFilter(flashFilter(0.34, 0xFF0000, 0.7))
{
}

void DamageFlashEffect::setup(bool isFatal, std::optional<plat::BitmapFilter> base)
{
    fatal = isFatal;
    duration = fatal ? HEAVY_SECONDS : LIGHT_SECONDS;
    baseFilter = std::move(base);
}

void DamageFlashEffect::update()
{
    plat::DisplayObject* obj = displayObject();
    if (!obj)
        return;
    // A frame of 0.03 s or longer counts as two steps, so a slow game still alternates on every
    // frame: 0, 2, 0, 2.
    const uint32_t step = zokr::Zo::dt < 0.03 ? 1 : 2;
    counter = (counter + step) % 4;
    if (zokr::Zo::isAndroidPlatform())
        obj->setBlendMode(isOn() ? plat::DisplayBlendMode::Screen : plat::DisplayBlendMode::Auto);
    else if (isOn())
        obj->setFilter(plat::BitmapFilter(fatal ? fatalDamageFilter : damageFilter));
    else
        obj->setFilter(baseFilter);
    ZoSpriteEffect::update();
}

} // namespace tav
