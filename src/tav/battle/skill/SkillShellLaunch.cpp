#include "tav/battle/skill/SkillShellLaunch.h"

#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/data/compati/SkillDef.h"

#include <cmath>

namespace tav {

int32_t SkillShellLaunch::startShootFromRobo(RoboSprite& shooter, SectionSprite& target, std::string_view name,
                                             int32_t motion, std::string_view muzzle, int32_t muzzleBoneIndex,
                                             uint32_t speed, double rndRange)
{
    shooter.generateSkillMuzzleSprite(muzzle, muzzleBoneIndex);
    // The field has no bones: the shell leaves from the shooter's position, as from an armature
    // without a muzzle bone.
    const FieldPoint from{shooter.x, shooter.y};
    const double sign = shooter.x < target.x ? 1 : -1;
    // The spread moves the end point and so the flight time, which times the hit: a rule draw.
    BattleRandom& rules = shooter.field().rules;
    const double dx = randomRange(rules.next(), rndRange);
    const double dy = randomRange(rules.next(), rndRange);
    const FieldPoint to{target.x + target.width / 2 - sign * SHORT_OF_CENTRE + dx, target.y + target.height / 2 + dy};
    if (motion != SHELLMOTION_PARABOLA)
        speed += LINEAR_SPEED_RAISE;
    shooter.view().effect("shell_" + std::string(name), from, to.x < from.x ? 1 : -1);
    return flightTime(from, to, speed);
}

int32_t SkillShellLaunch::flightTime(FieldPoint from, FieldPoint to, uint32_t speed)
{
    if (speed == 0)
        return 0;
    const double distance = std::hypot(to.x - from.x, to.y - from.y);
    return int32_t(uint32_t(1000 * distance / speed));
}

int32_t SkillShellLaunch::randomRange(double u, double r)
{
    return int32_t(std::floor(u * r - r / 2 + 0.5));
}

int32_t SkillShellLaunch::shellMotion(const SkillDef& skill, size_t i)
{
    if (!skill.shellMotions || skill.shellMotions->empty())
        return skill.shellMotion;
    const auto& motions = *skill.shellMotions;
    return uint8_t(motions[i < motions.size() ? i : 0]);
}

int32_t SkillShellLaunch::muzzleBoneIndex(const SkillDef& skill, size_t i)
{
    if (!skill.muzzleBoneIndex || skill.muzzleBoneIndex->empty())
        return 2;
    const auto& bones = *skill.muzzleBoneIndex;
    return uint8_t(bones[i < bones.size() ? i : 0]);
}

std::string_view SkillShellLaunch::nameAt(std::string_view list, size_t i)
{
    // Walked in place: a shot's names are looked up at every launch, in the middle of a battle.
    std::string_view first;
    size_t start = 0;
    for (size_t n = 0;; ++n) {
        const size_t comma = list.find(',', start);
        const std::string_view name = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (n == 0)
            first = name;
        if (n == i)
            return name;
        if (comma == std::string_view::npos)
            return first;
        start = comma + 1;
    }
}

} // namespace tav
