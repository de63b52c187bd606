// The one place where the skill moves of lasers, volleys, bombardments and area skills fire a
// skill shell: the muzzle flash, the start and end points of the flight and its time, which the
// move times its hit by. The flight itself shows in the view; the shell deals nothing.
#pragma once

#include "tav/battle/field/FieldEntity.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

class RoboSprite;
class SectionSprite;
struct SkillDef;

class SkillShellLaunch {
public:
    static constexpr int32_t SHELLMOTION_PARABOLA = 0;
    static constexpr uint32_t DEFAULT_SPEED = 1000;
    // A straight flight is this much faster than the arc.
    static constexpr uint32_t LINEAR_SPEED_RAISE = 350;
    // The shell lands this far short of the cell's centre, on the shooter's side.
    static constexpr double SHORT_OF_CENTRE = 15;

    // Fires the shell `name` from the shooter's muzzle bone at a point of the cell; answers the
    // flight time in ms.
    static int32_t startShootFromRobo(RoboSprite& shooter, SectionSprite& target, std::string_view name,
                                      int32_t motion = SHELLMOTION_PARABOLA, std::string_view muzzle = {},
                                      int32_t muzzleBoneIndex = 2, uint32_t speed = DEFAULT_SPEED,
                                      double rndRange = 0);
    // The flight time from one point to another: 1000 × distance / speed, truncated.
    static int32_t flightTime(FieldPoint from, FieldPoint to, uint32_t speed);
    // An integer from -r/2 to r/2, halves rounded up; 0 for r = 0.
    static int32_t randomRange(double u, double r);

    // The per-shell lookups of the moves that fire several kinds of shell.
    static int32_t shellMotion(const SkillDef& skill, size_t i);
    static int32_t muzzleBoneIndex(const SkillDef& skill, size_t i);
    // Entry i of a comma-separated list of names; entry 0 past the end.
    static std::string_view nameAt(std::string_view list, size_t i);
};

} // namespace tav
