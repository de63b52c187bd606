// One bracket of a raid ranking's prize table: its places on the ribbon, the main prize with its
// picture on the light plate, and at most two more prizes by name.
#pragma once

#include "tav/data/compati/RankPrizeItemDef.h"

#include "zokr/ZoSprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class ItemIconSprite;

class RaidRankingRewardItem : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 496;
    static constexpr int HEIGHT = 140;

    RaidRankingRewardItem(int w, int h, int32_t higher, int32_t lower, std::shared_ptr<RankPrizeItemDef> rankPrizeItem);

    bool isLoaded() const override;
    void setup();

    // "No. 1" for a bracket of one place, "No. 4 – No. 10" for a range, "No. 101 – " open-ended.
    static std::string bracketLabel(int32_t higher, int32_t lower);
    const std::vector<std::string>& shownNames() const { return names_; }

    const int32_t higher;
    const int32_t lower;

private:
    int width_;
    int height_;
    std::shared_ptr<RankPrizeItemDef> rankPrizeItem_;
    std::shared_ptr<ItemIconSprite> icon_;
    bool iconDrawn_ = false;
    std::vector<std::string> names_;
};

} // namespace tav
