// Offsets all drawing by a random amount within the intensity, optionally easing out.
#pragma once

#include "zokr/camera/ZoCameraEffect.h"

#include <cstdint>

namespace zokr {

class ZoCameraShakeEffect : public ZoCameraEffect {
public:
    double x = 0;
    double y = 0;
    uint32_t axes = 3;
    bool ease = false;
    double intensity = 3;

    void update(ZoCamera& camera) override;
    void deactivate() override;
};

} // namespace zokr
