/*
 * Works out each frame which part of the world is in view and draws the full-view overlay that
 * fades and flashes use. An update moves the camera after its target, clamps it to the bounds,
 * advances the effects and publishes position and effectOffset, which draw then reads. The overlay
 * exists only after initialize, and fades do nothing before that.
 */
#include "zokr/camera/ZoCamera.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoNumber.h"

#include "platform/app/AppRuntime.h"

#include <algorithm>
#include <limits>

namespace zokr {

ZoCamera::ZoCamera()
{
    const double inf = std::numeric_limits<double>::infinity();
    // Infinite bounds make the clamp in update let every position through until setBounds is
    // called.
    bounds = ZoRect(-inf, -inf, inf, inf);
    calculateProjectionMatrix(baseProjection, Zo::zoom());
    calculateZoomMatrix();
}

void ZoCamera::initialize()
{
    sprite = std::make_shared<ZoSprite>();
    sprite->create(int(std::max(1u, Zo::viewWidth)), int(std::max(1u, Zo::viewHeight)), 0xFFFFFFFF);
    // Alpha 0 makes draw skip the overlay until something raises it.
    sprite->setAlpha(0);
}

void ZoCamera::follow(const std::shared_ptr<ZoEntity>& entity, std::optional<ZoRect> deadZone)
{
    // The target is held weakly; once the entity is gone, update leaves x and y where they were,
    // apart from the clamp. Leaving out the dead zone drops an earlier one and centres the target.
    target = entity;
    padding = deadZone;
}

void ZoCamera::setBounds(double bx, double by, double bw, double bh)
{
    bounds = ZoRect(bx, by, bw, bh);
}

void ZoCamera::reset()
{
    target.reset();
    x = y = 0;
}

void ZoCamera::update()
{
    const double viewW = Zo::viewWidth, viewH = Zo::viewHeight;
    if (const auto followed = target.lock()) {
        if (!padding) {
            x = followed->x + (followed->width - viewW) / 2;
            y = followed->y + (followed->height - viewH) / 2;
        } else {
            // The dead zone is in view coordinates, and the camera moves just far enough to bring
            // the target back inside. With x 0, a zone at 200 that is 400 wide and a target at 700
            // that is 50 wide, 600 < 750 gives x = 150.
            const ZoRect& p = *padding;
            if (x + p.x > followed->x)
                x = followed->x - p.x;
            else if (x + p.x + p.width < followed->x + followed->width)
                x = followed->x + followed->width - p.x - p.width;
            if (y + p.y > followed->y)
                y = followed->y - p.y;
            else if (y + p.y + p.height < followed->y + followed->height)
                y = followed->y + followed->height - p.y - p.height;
        }
    }
    // Bounds of (0, 0, 1000, 600) and a view of 800 by 480 keep x in 0 to 200 and y in 0 to 120.
    // Bounds smaller than the view pin the camera to their top-left, as std::clamp must not get a
    // low limit above the high one.
    x = bounds.width - viewW < bounds.x ? bounds.x : std::clamp(x, bounds.x, bounds.width - viewW);
    y = bounds.height - viewH < bounds.y ? bounds.y : std::clamp(y, bounds.y, bounds.height - viewH);
    if (shakeEffect.active)
        shakeEffect.update(*this);
    if (fadeEffect.active)
        fadeEffect.update(*this);
    // The offset is added after the clamp, so it can carry the view past the bounds, and it is not
    // written back to x and y, so it does not build up.
    position = ZoPoint(x + offset.x, y + offset.y);
    effectOffset = ZoPoint(shakeEffect.x, shakeEffect.y);
}

void ZoCamera::draw()
{
    if (!sprite || sprite->alpha() <= 0)
        return;
    // Drawing subtracts the same position and shake, so the overlay covers the view exactly.
    sprite->x = position.x + effectOffset.x;
    sprite->y = position.y + effectOffset.y;
    // The sprite's update is not called here, so screen is set by hand: its x and y minus position
    // leave just the shake.
    sprite->screen = ZoPoint(effectOffset.x, effectOffset.y);
    sprite->draw();
}

void ZoCamera::shake(uint32_t durationMs, double intensity, std::function<void()> callback, bool ease, uint32_t axes)
{
    shakeEffect.begin(durationMs / 1000.0, std::move(callback));
    shakeEffect.intensity = intensity;
    shakeEffect.ease = ease;
    shakeEffect.axes = axes;
}

void ZoCamera::fade(uint32_t durationMs, uint32_t argb, std::function<void()> callback)
{
    // Without the overlay the callback is dropped, not called.
    if (sprite)
        fadeEffect.start(*this, durationMs / 1000.0, argb, std::move(callback));
}

void ZoCamera::fadeOut(uint32_t durationMs, uint32_t argb, std::function<void()> callback)
{
    fade(durationMs, argb, std::move(callback));
}

void ZoCamera::fadeIn(uint32_t durationMs, std::function<void()> callback)
{
    if (!sprite)
        return;
    // Fading to the overlay's present colour with alpha 0 changes its opacity and not its hue.
    ZoColor clear = sprite->colorComponent;
    clear.alpha = 0;
    fade(durationMs, clear.hex(), std::move(callback));
}

void ZoCamera::flash(uint32_t durationMs, uint32_t argb, std::function<void()> callback)
{
    // A fade of 0 ms puts the colour up, and its callback starts the fade back to clear; the
    // caller's callback is handed on to that second fade.
    fade(0, argb,
        [this, durationMs, callback = std::move(callback)]() mutable { fadeIn(durationMs, std::move(callback)); });
}

void ZoCamera::calculateZoomMatrix()
{
    calculateProjectionMatrix(projection, Zo::zoom());
    if (const plat::AppRuntime* runtime = Zo::runtime()) {
        const plat::ScreenSize stage = runtime->screen();
        // The view is measured in world pixels: a stage 960 wide at zoom 2 shows 480. Without a
        // runtime the earlier size stays.
        Zo::viewWidth = ZoNumber::toUint32(stage.width / Zo::zoom());
        Zo::viewHeight = ZoNumber::toUint32(stage.height / Zo::zoom());
    }
}

void ZoCamera::calculateProjectionMatrix(ZoMatrix3D& matrix, double)
{
    // A size of 0 counts as 1, which keeps 2 / w and 2 / h finite. For 800 by 480, the point (0,
    // 0) moves to (-400, 240) and scales to (-1, 1), the top-left corner; (800, 480) ends at (1,
    // -1).
    const double w = Zo::width ? Zo::width : 1, h = Zo::height ? Zo::height : 1;
    matrix.identity();
    matrix.appendScale(1, -1, 1);
    matrix.appendTranslation(-w / 2, h / 2, 0);
    // Left-handed orthographic view of w x h with depth 0 to 1.
    ZoMatrix3D ortho;
    ortho.identity();
    ortho.appendScale(2 / w, 2 / h, 1);
    matrix.append(ortho);
}

} // namespace zokr
