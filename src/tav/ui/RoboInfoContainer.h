// The header strip of the robo panels: the face on a pale plate, the name, the rarity mark, the
// range-type (or material) picture with the class label, and the energy cost, held down to the
// card cost limit when limits apply.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include "zokr/ZoSprite.h"

#include <cstdint>
#include <memory>

namespace tav {

class RoboDataWrapper;
class UiLoads;

class RoboInfoContainer : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 463;
    static constexpr int HEIGHT = 67;
    static constexpr int PLATE_WIDTH = 88;
    static constexpr int PLATE_HEIGHT = 61;
    static constexpr uint32_t PLATE_COLOR = 0x80FFFFFF;
    static constexpr int RANGE_TYPES = 6;

    // Starts the loads of the type pictures.
    RoboInfoContainer();

    bool isLoaded() const override;
    // Clears the strip and draws it for the robo; the face follows when its picture arrives.
    void setup(const std::shared_ptr<RoboDataWrapper>& robo, bool limitEnabled = false);
    void dispose() override;

    // The cost as drawn and its colour.
    int32_t shownCost() const { return shownCost_; }
    uint32_t costColor() const { return costColor_; }
    // The name of the type picture drawn.
    const std::string& typePicture() const { return typePicture_; }
    const plat::Bitmap& canvas() const { return canvas_; }

private:
    void drawFace(const plat::Bitmap& face);

    std::shared_ptr<UiLoads> loads_;
    plat::Bitmap canvas_;
    int32_t shownCost_ = 0;
    uint32_t costColor_ = 0xFFFFFFFF;
    std::string typePicture_;
    int generation_ = 0;
};

} // namespace tav
