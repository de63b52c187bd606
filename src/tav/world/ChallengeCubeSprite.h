// One place of the player's cube row: a held cube (free, or veiled while a device holds it) or an
// empty place. A press that goes up 31 px or more drags a copy of the cube towards the devices; any
// other press on a free cube is a tap.
#pragma once

#include "zokr/ex/ZoExtendedSprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoState;
}

namespace tav {

class UiLoads;

class ChallengeCubeSprite : public zokr::ZoExtendedSprite {
public:
    static constexpr int WIDTH = 137;
    static constexpr int HEIGHT = 175;
    // How far up the pointer must go from the press before the cube leaves its place.
    static constexpr double DRAG_RISE = 30;

    // Done: the screen's answer to a drop, which takes the copy away again.
    using Done = std::function<void()>;
    using DraggingCallback = std::function<void(ChallengeCubeSprite& slot, double x, double y)>;
    using ReleaseCallback = std::function<void(ChallengeCubeSprite& slot, double x, double y, Done done)>;
    using ClickCallback = std::function<void(ChallengeCubeSprite& slot)>;

    ChallengeCubeSprite(zokr::ZoState& state, int32_t idx, int32_t uniqueKey);

    bool isLoaded() const override;
    void setup(DraggingCallback dragging, ReleaseCallback release, ClickCallback click);
    void refresh();
    void updateBasePosition();
    void update() override;
    void dispose() override;

    std::string getChallengeCubeName() const;
    bool existsCube() const;
    double getAcquiredTime() const;
    int32_t getId() const;
    bool isMousePressEnabled() const;
    bool isSet() const;

    int32_t idx() const { return idx_; }
    int32_t uniqueKey = 0;
    double baseX = 0;
    double baseY = 0;
    bool dragging() const { return dragging_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& dragCopy() const { return copy_; }

private:
    void loadCube();
    void startDrag();

    zokr::ZoState& state_;
    int32_t idx_;
    DraggingCallback draggingCallback_;
    ReleaseCallback releaseCallback_;
    ClickCallback clickCallback_;
    bool click_ = false;
    bool dragging_ = false;
    bool canvasReady_ = false;
    int32_t loadedKind_ = 0;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoExtendedSprite> copy_;
};

} // namespace tav
