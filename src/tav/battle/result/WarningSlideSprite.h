// A warning band of the raid-boss encounter: 1400 x 130, scrolling its picture right or left and
// jumping back every 80 px, so that it seems to run on for ever.
#pragma once

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class UiLoads;

class WarningSlideSprite : public zokr::ZoGroup {
public:
    static constexpr int TYPE_RIGHT = 0;
    static constexpr int TYPE_LEFT = 1;
    static constexpr int WIDTH = 1400;
    static constexpr int HEIGHT = 130;
    static constexpr double MOVE_WIDTH = 80;

    WarningSlideSprite();

    bool isLoaded() const override;
    void setup();
    // time: the ms one scroll period of 80 px takes; 0 stands still.
    void setMove(bool move, int type = TYPE_RIGHT, int32_t time = 0);
    void update() override;
    void dispose() override;

    double mvx() const { return mvx_; }
    const std::shared_ptr<zokr::ZoSprite>& band() const { return band_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoSprite> band_;
    bool move_ = false;
    int type_ = TYPE_RIGHT;
    int32_t time_ = 0;
    double mvx_ = 0;
};

} // namespace tav
