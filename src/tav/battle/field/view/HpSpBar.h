// The bar over a robo: a frame that reddens as HP falls, the HP gauge, the SP gauge and, for a
// robo that will escape, the escape icon with the seconds left.
#pragma once

#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

#include <memory>

namespace zokr {
class ZoFont;
}

namespace tav {

class EscapeCountTimeText;
class RoboModel;

class HpSpBar : public zokr::ZoGroup {
public:
    static constexpr double FRAME_ALPHA = 0.4;
    static constexpr uint32_t HP_COLOR = 0xFF00FFD4;

    void setup();
    void setupEscapeCount(const std::shared_ptr<RoboModel>& model, const std::shared_ptr<zokr::ZoFont>& font);
    // Callers pass hp / max HP and SP / the skill's SP; no clamping.
    void setHpRatio(double ratio);
    void setSpRatio(double ratio);

    std::shared_ptr<zokr::ZoSprite> frameSprite;
    std::shared_ptr<zokr::ZoSprite> hpSprite;
    std::shared_ptr<zokr::ZoSprite> spSprite;
    std::shared_ptr<zokr::ZoSprite> escapeSprite;
    std::shared_ptr<EscapeCountTimeText> escapeText;
};

} // namespace tav
