// The player-rank badge: a star with the rank number and a gauge of the progress to the next rank.
#pragma once

#include "zokr/ZoSprite.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

#include <memory>

namespace tav {

class PlayerRankPanel : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 175;
    static constexpr int HEIGHT = 78;
    static constexpr double GAUGE_WIDTH = 115;

    PlayerRankPanel();

    bool isLoaded() const override { return loads_->pending == 0; }
    // Redraws from the player model; again after the rank changes.
    void setup();

    const std::shared_ptr<plat::TextField>& rankText() const { return rank_; }
    const std::shared_ptr<plat::TextField>& rateText() const { return rate_; }
    double gaugeWidth() const { return gaugeWidth_; }

private:
    struct Loads {
        int pending = 0;
        std::shared_ptr<plat::Bitmap> star;
        std::shared_ptr<plat::Bitmap> frame;
    };

    std::shared_ptr<Loads> loads_ = std::make_shared<Loads>();
    std::shared_ptr<plat::TextField> rank_;
    std::shared_ptr<plat::TextField> rate_;
    double gaugeWidth_ = 0;
};

} // namespace tav
