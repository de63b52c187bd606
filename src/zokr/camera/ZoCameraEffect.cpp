/*
 * Counts an effect's time down and ends it through the virtual deactivate, so a subclass can clean
 * up before the callback runs.
 */
#include "zokr/camera/ZoCameraEffect.h"

#include "zokr/Zo.h"

namespace zokr {

void ZoCameraEffect::begin(double seconds, std::function<void()> fn)
{
    duration = remaining = seconds;
    callback = std::move(fn);
    active = true;
}

void ZoCameraEffect::update(ZoCamera&)
{
    remaining -= Zo::dt;
    if (remaining <= 0)
        deactivate();
}

void ZoCameraEffect::deactivate()
{
    active = false;
    if (callback) {
        // Moved out first, so the callback may call begin and leave a new one in place.
        const std::function<void()> fn = std::move(callback);
        callback = nullptr;
        fn();
    }
}

} // namespace zokr
