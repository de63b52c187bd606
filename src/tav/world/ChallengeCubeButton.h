// The world map's challenge-cube button with the number of cubes ready to open.
#pragma once

#include "tav/ui/ButtonBase.h"

#include "zokr/ZoRect.h"

#include <cstdint>
#include <memory>

namespace tav {

class UiLoads;

class ChallengeCubeButton : public ButtonBase {
public:
    static constexpr int WIDTH = 130;
    static constexpr int HEIGHT = 134;

    ChallengeCubeButton();

    bool isLoaded() const override;
    // Drawn once per world map: the picture and, above 0, the count badge.
    void setup(int32_t num);
    void dispose() override;

    // The face keeps the room above the picture and at its right for the count badge.
    zokr::ZoRect pictureBounds() const override { return picture_; }
    bool badgeShown() const { return badge_ > 0; }
    int32_t badge() const { return badge_; }

private:
    std::shared_ptr<UiLoads> loads_;
    int32_t badge_ = 0;
    zokr::ZoRect picture_{0, 0, WIDTH, HEIGHT};
};

} // namespace tav
