// One cell of a stage's possible rewards: the item's icon with its amount printed on it and, while
// the stamina boost is chosen, a robo's boosted drop multiplier and badge.
#pragma once

#include "tav/data/compati/ItemParam.h"

#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class ItemIconSprite;

class RewardIcon : public zokr::ZoExtendedSprite {
public:
    static constexpr uint32_t AMOUNT_COLOR = 0xFFFFF04C;

    explicit RewardIcon(const ItemParam& item);

    // Redraws the whole cell for the boost state of the stage-start dialog.
    void refresh(bool staminaBoost, int additionalRoboDropRate);

    const ItemParam& item() const { return item_; }
    // Uploads of a finished canvas since construction.
    int drawCount() const { return draws_; }
    // The amount and the boosted drop multiplier of the last canvas; empty where none is printed.
    const std::string& amountText() const { return amountText_; }
    const std::string& multiplierText() const { return multiplierText_; }

    // The multiplier a boost gives robo drops: (100 + rate) / 100, halves up.
    static int dropMultiplier(int additionalRoboDropRate);
    // Prints an item's amount into its icon's canvas (88 x 61), its box's top at y, and returns the
    // text printed, empty for an item that shows none; the stage's mode rows mark their first-clear
    // prizes with it too.
    static constexpr double AMOUNT_Y = 36;
    static std::string printAmount(plat::Bitmap& canvas, const ItemParam& item, double y = AMOUNT_Y);

private:
    void build(bool staminaBoost, int additionalRoboDropRate);
    void upload(const plat::Bitmap& canvas);

    ItemParam item_;
    int draws_ = 0;
    std::string amountText_;
    std::string multiplierText_;
};

} // namespace tav
