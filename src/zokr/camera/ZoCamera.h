// The one camera: the view position every drawing subtracts, the canvas projection, a screen
// shake and a full-screen overlay through which the screen fades to a colour and back.
#pragma once

#include "zokr/ZoEntity.h"
#include "zokr/camera/ZoCameraFadeEffect.h"
#include "zokr/camera/ZoCameraShakeEffect.h"
#include "zokr/render/ZoMatrix3D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zokr {

class ZoSprite;

class ZoCamera : public ZoEntity {
public:
    static constexpr uint32_t HORIZONTAL = 1;
    static constexpr uint32_t VERTICAL = 2;
    static constexpr uint32_t BOTH_AXES = 3;

    ZoCamera();

    std::weak_ptr<ZoEntity> target;
    std::optional<ZoRect> padding;
    // x, y the smallest left and top; width, height the largest right and bottom edges.
    ZoRect bounds;
    ZoPoint position;
    ZoPoint effectOffset;
    ZoMatrix3D projection;
    ZoMatrix3D baseProjection;
    std::shared_ptr<ZoSprite> sprite;
    ZoCameraShakeEffect shakeEffect;
    ZoCameraFadeEffect fadeEffect;

    // Makes the overlay; needs the GPU context.
    void initialize();
    void follow(const std::shared_ptr<ZoEntity>& entity, std::optional<ZoRect> deadZone = std::nullopt);
    void setBounds(double bx, double by, double bw, double bh);
    void reset();
    void update() override;
    void draw() override;
    void shake(uint32_t durationMs, double intensity = 3, std::function<void()> callback = {}, bool ease = false,
        uint32_t axes = BOTH_AXES);
    void fade(uint32_t durationMs, uint32_t argb, std::function<void()> callback = {});
    void fadeOut(uint32_t durationMs, uint32_t argb = 0xFF000000, std::function<void()> callback = {});
    void fadeIn(uint32_t durationMs, std::function<void()> callback = {});
    void flash(uint32_t durationMs = 1000, uint32_t argb = 0xFFFFFFFF, std::function<void()> callback = {});
    // The projection again, and the engine's view size from the stage and the zoom.
    void calculateZoomMatrix();
    // Canvas pixels to clip space; the zoom does not enter it, the back buffer's size carries it.
    static void calculateProjectionMatrix(ZoMatrix3D& matrix, double zoom);
};

} // namespace zokr
