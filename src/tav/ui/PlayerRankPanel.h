// The player-rank badge: a star with the rank number and a gauge of the progress to the next rank.
#pragma once

#include "zokr/ZoSprite.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

#include <memory>

namespace tav {

class UiLoads;

class PlayerRankPanel : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 175;
    static constexpr int HEIGHT = 78;
    static constexpr double GAUGE_WIDTH = 115;
    static constexpr double RANK_SIZE = 32;
    // How wide the star's body is across the rows the number covers: a rank of two or more digits
    // at 32 px ran out over the star's arms into the gauge, so it is set smaller to stay inside.
    static constexpr double RANK_ROOM = 32;

    PlayerRankPanel();

    bool isLoaded() const override;
    // Redraws from the player model; again after the rank changes.
    void setup();

    const std::shared_ptr<plat::TextField>& rankText() const { return rank_; }
    const std::shared_ptr<plat::TextField>& rateText() const { return rate_; }
    double gaugeWidth() const { return gaugeWidth_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<plat::TextField> rank_;
    std::shared_ptr<plat::TextField> rate_;
    double gaugeWidth_ = 0;
};

} // namespace tav
