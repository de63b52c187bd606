// One row of the raid's random prizes: the item's icon and its name.
#pragma once

#include "tav/data/compati/ProbableItemDef.h"

#include "zokr/ZoSprite.h"

#include <memory>
#include <string>

namespace tav {

class ItemIconSprite;

class RaidRandomRewardItem : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 496;
    static constexpr int HEIGHT = 86;

    RaidRandomRewardItem(int width, int height, std::shared_ptr<ProbableItemDef> def);

    bool isLoaded() const override { return iconDrawn_; }
    void setup();
    const std::string& shownName() const { return name_; }

private:
    int width_;
    int height_;
    std::shared_ptr<ProbableItemDef> def_;
    std::shared_ptr<ItemIconSprite> icon_;
    bool iconDrawn_ = false;
    std::string name_;
};

} // namespace tav
