// The count-down of one boost: its picture and the rest time as hours, minutes and seconds, "--"
// while the boost is not running; it polls the player model every frame.
#pragma once

#include "tav/ui/PanelParts.h"

#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

#include <memory>

namespace tav {

class UiLoads;
class ZoTextLabel;

class BoostPanel : public zokr::ZoGroup {
public:
    static constexpr double WIDTH = 178;
    static constexpr double BAR_WIDTH = 158;

    explicit BoostPanel(int boostId);

    bool isLoaded() const override;
    // Builds the canvas and the labels; once, after loading.
    void setup();
    bool getCountEnabled() const { return countEnabled; }
    void update() override;

    int boostId;
    bool countEnabled = false;
    int lastRestSec = 0;
    const std::shared_ptr<ZoTextLabel>& hours() const { return hours_; }
    const std::shared_ptr<ZoTextLabel>& minutes() const { return minutes_; }
    const std::shared_ptr<ZoTextLabel>& seconds() const { return seconds_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoSprite> canvas_;
    std::shared_ptr<ZoTextLabel> hours_;
    std::shared_ptr<ZoTextLabel> minutes_;
    std::shared_ptr<ZoTextLabel> seconds_;
};

} // namespace tav
