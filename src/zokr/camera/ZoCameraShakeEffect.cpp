/*
 * Draws a new random offset on each update until the base timer ends the shake.
 */
#include "zokr/camera/ZoCameraShakeEffect.h"

#include "zokr/util/ZoU.h"

namespace zokr {

void ZoCameraShakeEffect::update(ZoCamera& camera)
{
    // Easing narrows the range: intensity 4 with 0.5 of 2 seconds left gives at most 1.
    const double factor = ease && duration > 0 ? remaining / duration : 1;
    if (axes & 1)
        x = ZoU::randf(-intensity, intensity) * factor;
    if (axes & 2)
        y = ZoU::randf(-intensity, intensity) * factor;
    // Last, because its deactivate must zero the offsets just set.
    ZoCameraEffect::update(camera);
}

void ZoCameraShakeEffect::deactivate()
{
    x = 0;
    y = 0;
    ZoCameraEffect::deactivate();
}

} // namespace zokr
