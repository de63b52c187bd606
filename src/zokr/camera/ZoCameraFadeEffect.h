// Fades the camera's overlay from its colour at the start to a target colour.
#pragma once

#include "zokr/camera/ZoCameraEffect.h"
#include "zokr/render/ZoColor.h"

namespace zokr {

class ZoCameraFadeEffect : public ZoCameraEffect {
public:
    ZoColor source;
    ZoColor target;
    // Per second.
    double deltaRed = 0;
    double deltaGreen = 0;
    double deltaBlue = 0;
    double deltaAlpha = 0;

    // Starts from the overlay's colour now.
    void start(ZoCamera& camera, double seconds, uint32_t argb, std::function<void()> fn);
    void update(ZoCamera& camera) override;
    void deactivate() override;

private:
    ZoCamera* camera_ = nullptr;
};

} // namespace zokr
