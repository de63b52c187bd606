// One unlocking device: free with uses left, unlimited, needing a charge, or holding a cube with
// its stamina gauge. It can be tapped when there is something to do (open a ready cube, charge an
// empty one) and lights up as the target of a dragged cube.
#pragma once

#include "tav/ui/ButtonBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoSprite;
class ZoState;
}

namespace tav {

class HelpButton;
class UiLoads;

class ChallengeCubeUnlockingDeviceSprite : public ButtonBase {
public:
    static constexpr int WIDTH = 246;
    static constexpr int HEIGHT = 187;
    static constexpr int GAUGE_WIDTH = 150;
    static constexpr int GAUGE_HEIGHT = 11;
    static constexpr uint32_t GREY = 0xFF707070;
    static constexpr int32_t NOTICE_CUBE = 12;
    static constexpr int32_t HELP_DELAY_MS = 600;

    ChallengeCubeUnlockingDeviceSprite(zokr::ZoState& state, int32_t id, bool help = false);

    bool isLoaded() const override;
    void setup(std::function<void(int32_t)> callback);
    void refresh();
    void updateReaction(double x, double y);
    void endReaction();
    bool isContainsAndPlaceable(double x, double y) const;
    void dispose() override;

    int32_t deviceId() const { return id_; }
    bool reaction() const { return reaction_; }
    bool tappable() const { return tappable_; }
    // Stamina spent on the set cube and the gauge's width, 0 without a cube.
    int32_t spent() const { return spent_; }
    int gaugeWidth() const { return gaugeWidth_; }
    // The device's middle texts as drawn.
    const std::string& usesText() const { return usesText_; }
    const std::shared_ptr<zokr::ZoSprite>& chargeLabel() const { return chargeLabel_; }
    const std::shared_ptr<HelpButton>& helpButton() const { return helpButton_; }

private:
    bool placeable() const;
    void showChargeLabel();

    zokr::ZoState& state_;
    int32_t id_;
    bool help_;
    std::function<void(int32_t)> callback_;
    bool reaction_ = false;
    bool tappable_ = false;
    int32_t spent_ = 0;
    int gaugeWidth_ = 0;
    std::string usesText_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoSprite> chargeLabel_;
    std::shared_ptr<HelpButton> helpButton_;
};

} // namespace tav
