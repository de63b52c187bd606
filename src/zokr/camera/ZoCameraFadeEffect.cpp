/*
 * Moves the camera overlay's colour by fixed rates, worked out once in start and applied on each
 * update until the base timer runs out. The overlay must exist before start, which reads its
 * colour.
 */
#include "zokr/camera/ZoCameraFadeEffect.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/camera/ZoCamera.h"

namespace zokr {

void ZoCameraFadeEffect::start(ZoCamera& camera, double seconds, uint32_t argb, std::function<void()> fn)
{
    camera_ = &camera;
    begin(seconds, std::move(fn));
    ZoColor& overlay = camera.sprite->colorComponent;
    source = overlay;
    target = ZoColor::fromHex(argb);
    // A fade of length 0 only waits for the next update, which lands on the target.
    auto perSecond = [seconds](double difference) { return seconds > 0 ? difference / seconds : 0; };
    deltaRed = deltaGreen = deltaBlue = 0;
    // A fully transparent overlay takes the target's hue at once, so only alpha moves and no old
    // colour shows through.
    if (source.alpha == 0) {
        overlay.red = target.red;
        overlay.green = target.green;
        overlay.blue = target.blue;
    } else if (target.alpha != 0) {
        deltaRed = perSecond(target.red - source.red);
        deltaGreen = perSecond(target.green - source.green);
        deltaBlue = perSecond(target.blue - source.blue);
    }
    // Alpha from 0 to 1 over 2 seconds gives 0.5 per second.
    deltaAlpha = perSecond(target.alpha - source.alpha);
}

void ZoCameraFadeEffect::update(ZoCamera& camera)
{
    ZoColor& overlay = camera.sprite->colorComponent;
    overlay.red += deltaRed * Zo::dt;
    overlay.green += deltaGreen * Zo::dt;
    overlay.blue += deltaBlue * Zo::dt;
    overlay.alpha += deltaAlpha * Zo::dt;
    ZoCameraEffect::update(camera);
}

void ZoCameraFadeEffect::deactivate()
{
    // Set exactly, as the steps may miss the target, and before the callback, which may start
    // another fade from this colour.
    if (camera_ && camera_->sprite)
        camera_->sprite->colorComponent = target;
    ZoCameraEffect::deactivate();
}

} // namespace zokr
