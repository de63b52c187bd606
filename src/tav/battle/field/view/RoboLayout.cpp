/*
 * Turns a robo's size class, flight and side into plain coordinates relative to its box. of() has
 * to fill the box, offset and shadow scale first, since the place methods work from those fields
 * and a default-made layout has a width and height of 0.
 */
#include "tav/battle/field/view/RoboLayout.h"

#include "tav/battle/field/RoboSprite.h"

namespace tav {

RoboLayout RoboLayout::of(bool large, bool air)
{
    RoboLayout l;
    l.large = large;
    l.air = air;
    l.width = large ? RoboSprite::LARGE_WIDTH : RoboSprite::SMALL_WIDTH;
    l.height = large ? RoboSprite::LARGE_HEIGHT : RoboSprite::SMALL_HEIGHT;
    l.offset.x = -l.width / 2;
    // Large adds 38 and air adds 12 to the base of 32, so a large air robo's anchor, at -offset.y
    // in the box, lies 82 above the box's bottom.
    l.offset.y = -l.height + 32 + (large ? 38 : 0) + (air ? 12 : 0);
    l.shadowScale = (large ? 1 : SMALL_SHADOW_SCALE) * (air ? AIR_SHADOW_FACTOR : 1);
    return l;
}

std::optional<RoboGlow> RoboLayout::glow(bool player, int32_t level)
{
    if (level < 1)
        return std::nullopt;
    if (player) {
        if (level == 1)
            return RoboGlow{0x00CCFF, 3, 1.8, 1.1};
        if (level == 2)
            return RoboGlow{0x00CCFF, 3.5, 2, 0.8};
        return RoboGlow{0x00DDFF, 4.5, 2.5, 0.6};
    }
    if (level == 1)
        return RoboGlow{0xAA0077, 2.5, 1, 0.9};
    if (level == 2)
        return RoboGlow{0xAA0077, 2.5, 2.5, 0.85};
    // Levels from 3 up share this entry.
    return RoboGlow{0xAA0077, 2.5, 4, 0.8};
}

FieldPoint RoboLayout::combineLabelPlace(bool supporter)
{
    return supporter ? FieldPoint{13, 10} : FieldPoint{5, 5};
}

FieldPoint RoboLayout::shadowPlace(double shadowWidth, double shadowHeight) const
{
    return {width / 2 - shadowWidth / 2, height - (shadowHeight / 2 + 36) - (large ? LARGE_SHADOW_LIFT : 0)};
}

FieldPoint RoboLayout::barPlace(bool player, double barWidth, double barHeight) const
{
    // With a box 100 wide and a bar 60 wide the centred x is 20; a player gets -8, an enemy 48.
    return {(width - barWidth) / 2 + (player ? -BAR_SHIFT : BAR_SHIFT), -offset.y - barHeight - 3};
}

FieldPoint RoboLayout::combineMarkPlace(bool player, FieldPoint bar, double barWidth, double markWidth) const
{
    return {player ? bar.x + barWidth : bar.x - markWidth, bar.y - 14};
}

FieldPoint RoboLayout::readyIconPlace(double iconWidth, double iconHeight, double backpackY) const
{
    return {width / 2 - iconWidth / 2 + 20, backpackY - iconHeight - 24};
}

double RoboLayout::backpackY(std::optional<double> boneY, double scaleY) const
{
    return -offset.y + (boneY ? *boneY * scaleY : 0);
}

} // namespace tav
