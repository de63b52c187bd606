// Where the parts of a robo go on the field: its box and drawing offset, the shadow, the HP/SP bar,
// the combine mark, the skill-ready icon and the info point of balloons, and the combine glow of
// each level. Plain numbers, so that the view and its tests share one reckoning.
#pragma once

#include "tav/battle/field/FieldEntity.h"

#include <cstdint>
#include <optional>

namespace tav {

// The combine glow's colour, alpha, blur and resolution.
struct RoboGlow {
    uint32_t color = 0;
    double alpha = 0;
    double blur = 0;
    double resolution = 0;
};

struct RoboLayout {
    static constexpr double SMALL_SHADOW_SCALE = 0.82;
    static constexpr double AIR_SHADOW_FACTOR = 0.85;
    static constexpr double LARGE_SHADOW_LIFT = 30;
    // The bar stands this far toward the opposing grid.
    static constexpr double BAR_SHIFT = 28;
    static constexpr double COMBINE_MARK_ALPHA = 0.78;

    static RoboLayout of(bool large, bool air);
    // The level-by-level glow of a combined robo; none below level 1.
    static std::optional<RoboGlow> glow(bool player, int32_t level);
    // Where "+" and the level are stamped on the supporter mat or on the combine mat.
    static FieldPoint combineLabelPlace(bool supporter);

    // Places relative to the robo's box.
    FieldPoint shadowPlace(double shadowWidth, double shadowHeight) const;
    FieldPoint barPlace(bool player, double barWidth, double barHeight) const;
    FieldPoint combineMarkPlace(bool player, FieldPoint bar, double barWidth, double markWidth) const;
    FieldPoint readyIconPlace(double iconWidth, double iconHeight, double backpackY) const;
    // The info point's height in robo coordinates: the bone's y times the robo's y scale below the
    // anchor, or the anchor itself when the armature has no such bone.
    double backpackY(std::optional<double> boneY, double scaleY) const;

    bool large = false;
    bool air = false;
    double width = 0;
    double height = 0;
    FieldPoint offset;
    double shadowScale = 1;
};

} // namespace tav
