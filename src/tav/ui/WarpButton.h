// The warp gate between a main planet and its extra planet: a turning gate with its caption, which
// the world map tilts with the stage and spins up for the warp itself.
#pragma once

#include "tav/ui/ButtonBase.h"

#include <functional>
#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class UiLoads;

class WarpButton : public ButtonBase {
public:
    static constexpr int SIZE = 128;
    // The warp effect runs this long; the world map times its steps to it.
    static constexpr int32_t WARP_MS = 4000;

    using WarpCallback = std::function<void(std::function<void()> startWarp)>;

    WarpButton();

    bool isLoaded() const override;
    // Adds the gate and its caption to the state and starts the turn.
    void setup(zokr::ZoGroup& state, bool extra);
    void startRotate();
    void stopRotate();
    bool isRolling() const { return rolling_; }
    void hideLabel();
    void showLabel();
    void setVisible(bool b) override;
    // The action hands the callback the start of the warp effect.
    void setWarpCallback(WarpCallback callback);
    void startWarp();
    void mousePressedHandler() override;
    void mouseReleasedHandler(bool cancel) override;
    void dispose() override;

    std::shared_ptr<zokr::ZoSprite> label;

private:
    std::shared_ptr<UiLoads> loads_;
    bool rolling_ = true;
};

} // namespace tav
