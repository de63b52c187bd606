// The world map's mission button: its picture and, while rewards wait to be claimed, their count on
// a badge at its top right.
#pragma once

#include "tav/ui/ButtonBase.h"

#include <cstdint>
#include <memory>

namespace tav {

class UiLoads;

class MissionButton : public ButtonBase {
public:
    // The picture's 90 px square and room for the badge to stand out above its right edge.
    static constexpr int WIDTH = 102;
    static constexpr int HEIGHT = 96;
    static constexpr int32_t MAX_SHOWN = 99;

    MissionButton();

    bool isLoaded() const override;
    // Redraws the face: the picture at the bottom left and, above 0, min(99, count) on the badge.
    void refresh(int32_t count);
    void dispose() override;

    // A mark keeps left of the room the face keeps for the badge, shown or not, so the count's
    // first digit is never hidden.
    double markReach() const override;
    // The count the badge shows; 0 when it shows none.
    int32_t badge() const { return badge_; }

private:
    std::shared_ptr<UiLoads> loads_;
    int32_t badge_ = 0;
};

} // namespace tav
