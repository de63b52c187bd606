// The stamina counter: the value (light green at the maximum), the maximum, and a live count-down
// to the next point, kept current by polling the player model every frame.
#pragma once

#include "tav/ui/PanelParts.h"

#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

#include <functional>
#include <memory>

namespace tav {

class StaminaPanel : public zokr::ZoGroup {
public:
    static constexpr double PANEL_WIDTH = 225;
    static constexpr double PLUS_WIDTH = 24;
    static constexpr uint32_t FULL_COLOR = 0xFF99FF77;
    static constexpr const char* NO_COUNT = "--";

    // Its right edge `offset` px from the canvas's right edge, at y 4.
    explicit StaminaPanel(double offset = 0, std::function<void()> callback = {});

    // Redraws from the player's stamina record.
    void setup();
    void update() override;
    void dispose() override;

    bool plusEnabled;
    int lastRestSec = 0;
    const std::shared_ptr<zokr::ZoSprite>& canvas() const { return canvas_; }
    const std::shared_ptr<plat::TextField>& valueText() const { return value_; }
    const std::shared_ptr<plat::TextField>& maxText() const { return max_; }
    const std::shared_ptr<ZoTextLabel>& minutes() const { return minutes_; }
    const std::shared_ptr<ZoTextLabel>& seconds() const { return seconds_; }
    const std::shared_ptr<PictureButton>& plusButton() const { return plus_.button; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& touchArea() const { return plus_.touch; }

private:
    void link();

    std::shared_ptr<zokr::ZoSprite> canvas_;
    std::shared_ptr<plat::TextField> value_;
    std::shared_ptr<plat::TextField> max_;
    std::shared_ptr<ZoTextLabel> minutes_;
    std::shared_ptr<ZoTextLabel> colon_;
    std::shared_ptr<ZoTextLabel> seconds_;
    PanelParts::Plus plus_;
};

} // namespace tav
