// The curve from a robo to its shot or skill target: a head runs along a three-node path and the
// arc from the attacker to the head is drawn on the field's additive canvas each frame, so the
// curve grows towards the target and is gone when the head arrives.
#pragma once

#include "zokr/ZoSprite.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace plat {
class DisplayShape;
}

namespace tav {

class FieldEntity;

class TargetMarkerSprite : public zokr::ZoSprite {
public:
    static constexpr double SHOT_LINE_WIDTH = 5.6;
    static constexpr double SKILL_LINE_WIDTH = 6;

    // The canvas for this frame: the field view clears it in the frame after each use.
    using Canvas = std::function<plat::DisplayShape&()>;

    TargetMarkerSprite();
    void setup(Canvas canvas);
    // The attacker must outlive nothing: the marker holds it weakly and stops with it.
    void start(const FieldEntity& from, const FieldEntity& to, bool skill = false);
    void update() override;

    // A plain RGB value.
    uint32_t markerColor = 0;
    int32_t offsX = 0;
    int32_t offsY = 0;
    bool skill = false;
    std::weak_ptr<const FieldEntity> from;

private:
    Canvas canvas_;
};

} // namespace tav
