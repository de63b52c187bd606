// One reward of a league's table: the threshold (a win streak or league points), the reward's
// picture and name, and the acquired mark once the player's best in the league reached it.
#pragma once

#include "tav/data/compati/LeagueWinsRewardDef.h"

#include "platform/bitmap/Bitmap.h"
#include "zokr/ZoSprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class UiLoads;

class ChainVictoryRewardItem : public zokr::ZoSprite {
public:
    static constexpr int TYPE_WINS = 0;
    static constexpr int TYPE_POINT = 1;
    static constexpr int WIDTH = 496;
    static constexpr int HEIGHT = 140;
    static constexpr int SQUARE = 120;
    static constexpr uint32_t TEXT_COLOR = 0xFFFFF04C;

    ChainVictoryRewardItem(int type, int width, int height, std::shared_ptr<LeagueWinsRewardDef> reward);

    // Whether the player's best streak (type 0) or best league points (type 1) reached the threshold.
    static bool isAcquired(int type, const LeagueWinsRewardDef& reward);
    // The threshold's box: wider for points.
    static int thresholdWidth(int type) { return type == TYPE_POINT ? 104 : 60; }

    bool isLoaded() const override;
    void setup();
    void dispose() override;

    const std::shared_ptr<LeagueWinsRewardDef>& reward() const { return reward_; }
    bool acquired() const { return acquired_; }
    bool hasItemPicture() const { return itemPicture_ != nullptr; }
    const std::string& thresholdText() const { return thresholdText_; }
    const std::string& nameText() const { return nameText_; }

private:
    const int type_;
    std::shared_ptr<LeagueWinsRewardDef> reward_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<const plat::Bitmap> itemPicture_;
    int itemPending_ = 0;
    bool acquired_ = false;
    std::string thresholdText_;
    std::string nameText_;
};

} // namespace tav
