/*
 * Prints a reward's amount, and for a boosted robo its drop multiplier and badge, onto the item's
 * icon, then takes the finished picture as its own. The work runs through callbacks: build() asks
 * for the icon, the icon's arrival prints the texts, and a boosted robo asks for the badge before
 * the upload. The icon is only a canvas and is disposed once its picture is taken. refresh()
 * repeats the whole path from a new icon.
 */
#include "tav/ui/RewardIcon.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ItemIconSprite.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/util/ZoNumber.h"

#include <cmath>
#include <optional>
#include <string>

namespace tav {

namespace {

constexpr double AMOUNT_WIDTH = 88;
constexpr double AMOUNT_SIZE = 20;
constexpr double MULTIPLIER_Y = 12;
constexpr double MULTIPLIER_SIZE = 18;

// The amount a cell prints: the id for amounts that stand in it, "x" + count for counted items.
struct Amount {
    std::string text;
    plat::TextAlign align = plat::TextAlign::RIGHT;
};

std::optional<Amount> amountOf(const ItemParam& item)
{
    // Money and metals carry their amount in the id, not in num. Counted items use num, so 3
    // prints "x3", and 0 or less prints nothing.
    switch (item.kind) {
    case ItemParam::KIND_ROBO:
    case ItemParam::KIND_CHALLENGE_CUBE:
        return std::nullopt;
    case ItemParam::KIND_MONEY:
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
        return Amount{CommonUIDesc::getNumStringCommas(item.id), plat::TextAlign::CENTER};
    default:
        if (item.num > 0)
            return Amount{"x" + std::to_string(item.num), plat::TextAlign::RIGHT};
        return std::nullopt;
    }
}

void print(plat::Bitmap& canvas, const std::string& text, const std::string& font, double size,
           plat::TextAlign align, double y)
{
    UiTextStyle style;
    // The box starts at x 0 and is as wide as the icon's canvas, so right-aligned text ends at the
    // icon's right edge.
    style.width = AMOUNT_WIDTH;
    style.font = font;
    style.size = size;
    style.color = RewardIcon::AMOUNT_COLOR;
    style.align = align;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    auto field = UiTextFields::make(style, text);
    field->setPosition(0, y);
    field->drawOnto(canvas);
}

} // namespace

RewardIcon::RewardIcon(const ItemParam& item)
    : item_(item)
{
    width = ItemIconSprite::WIDTH;
    height = ItemIconSprite::HEIGHT;
    build(false, 0);
}

int RewardIcon::dropMultiplier(int additionalRoboDropRate)
{
    // The 100.0 keeps the division in floating point: a rate of 100 gives 2, 50 gives 1.5 and so
    // 2, and 40 gives 1.4 and so 1.
    return zokr::ZoNumber::roundedInt((100.0 + additionalRoboDropRate) / 100.0);
}

void RewardIcon::refresh(bool staminaBoost, int additionalRoboDropRate) { build(staminaBoost, additionalRoboDropRate); }

void RewardIcon::build(bool staminaBoost, int additionalRoboDropRate)
{
    // The boost concerns robo drops only; other items are drawn the same with or without it.
    const bool boosted = staminaBoost && item_.kind == ItemParam::KIND_ROBO;
    ItemIconSprite::create(0, 0, item_, guard([this, boosted, additionalRoboDropRate](
                                             const std::shared_ptr<ItemIconSprite>& icon) {
        plat::Bitmap& canvas = icon->bitmap();
        amountText_ = printAmount(canvas, item_);
        // Cleared on each build, so that a cell whose boost was taken back does not keep its old
        // multiplier.
        multiplierText_.clear();
        if (!boosted) {
            // The canvas belongs to the icon, so the upload has to come before the dispose.
            upload(canvas);
            icon->dispose();
            return;
        }
        multiplierText_ = "x" + std::to_string(dropMultiplier(additionalRoboDropRate));
        print(canvas, multiplierText_, CommonUIDesc::headlineFontName, MULTIPLIER_SIZE, plat::TextAlign::RIGHT,
              MULTIPLIER_Y);
        // The list that holds the cell has this badge cached, so it arrives at once.
        UiPorts::assetSource().loadLocaleUI("txt_droprate", guard([this, icon](const UiAssets::Picture& badge) {
            // The captured icon keeps the canvas alive until the badge answers. Without a badge
            // the cell is still uploaded, with amount and multiplier.
            if (badge)
                icon->bitmap().draw(*badge);
            upload(icon->bitmap());
            icon->dispose();
        }));
    }), true);
}

std::string RewardIcon::printAmount(plat::Bitmap& canvas, const ItemParam& item, double y)
{
    const auto amount = amountOf(item);
    if (!amount)
        return "";
    print(canvas, amount->text, CommonUIDesc::gothicFontName, AMOUNT_SIZE, amount->align, y);
    return amount->text;
}

void RewardIcon::upload(const plat::Bitmap& canvas)
{
    overwrite(canvas);
    ++draws_;
}

} // namespace tav
