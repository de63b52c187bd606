/*
 * Resolves which robo's art to show, turns it into a file path and requests the armature, whose
 * factory then scales and builds the sprite. The path helpers return no path when a name is
 * missing or "NONE", and preload skips those.
 */
#include "tav/common/CommonRoboSprite.h"

#include "tav/common/ArmatureSource.h"

namespace tav {

// The table is asked once and the art it returns is not followed further. For id 12 with rsrc 5
// and no entry 5, the definition itself comes back and getRsrcPath still gives "_5.png", but with
// the scale and weapon of robo 12.
RoboArt CommonRoboSprite::artOf(const RoboArt& def)
{
    if (def.rsrc < 0)
        return def;
    // A robo whose art names a robo missing from the table shows its own instead of failing.
    const RoboArtSource* table = RoboArtSource::installed();
    std::optional<RoboArt> art = table ? table->getRoboDef(def.rsrc) : std::nullopt;
    return art ? *art : def;
}

void CommonRoboSprite::setupByRoboDef(const RoboArt& def, std::optional<plat::BitmapFilter> filter)
{
    // Stored before the request because the callback can run inside it and reads roboDef.scale.
    roboDef = artOf(def);
    ArmatureSource::request(
        getRsrcPath(roboDef),
        guard([this](const std::shared_ptr<plat::SkeletonFactory>& factory) {
            if (!factory)
                return;
            const double s = double(roboDef.scale) * SCALE_FACTOR;
            // Multiplied onto the current scale, with the minus mirroring the sprite: from (1, 1),
            // an art scale of 0.5 gives (-0.53, 0.53).
            scale.x *= -s;
            scale.y *= s;
            setupByArmature(factory->buildArmature());
        }),
        std::move(filter));
}

std::string CommonRoboSprite::getRsrcPath(const RoboArt& def)
{
    return "rsrc/robo/_" + std::to_string(def.rsrc >= 0 ? def.rsrc : def.id) + ".png";
}

std::optional<std::string> CommonRoboSprite::getMuzzlePathByName(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    return "rsrc/effect/mzl_" + name + ".png";
}

// An empty muzzle borrows the impact name, so impact "a" alone gives "mzl_a.png"; "NONE"
// suppresses the flash without that fallback.
std::optional<std::string> CommonRoboSprite::getMuzzlePath(const WeaponArt& weapon)
{
    if (weapon.muzzle == "NONE")
        return std::nullopt;
    return getMuzzlePathByName(weapon.muzzle.empty() ? weapon.impact : weapon.muzzle);
}

std::optional<std::string> CommonRoboSprite::getImpactPath(const WeaponArt& weapon)
{
    if (weapon.impact.empty())
        return std::nullopt;
    return "rsrc/effect/exp_" + weapon.impact + ".png";
}

std::optional<std::string> CommonRoboSprite::getSkillImpactPath(const SkillArt& skill)
{
    if (skill.impact == "NONE")
        return std::nullopt;
    const std::string& name = skill.impact.empty() ? skill.shell : skill.impact;
    if (name.empty())
        return std::nullopt;
    return "rsrc/effect/exp_" + name + ".png";
}

std::optional<std::string> CommonRoboSprite::getSkillShellPath(const SkillArt& skill)
{
    if (skill.shell.empty())
        return std::nullopt;
    return "rsrc/effect/shell_" + skill.shell + ".png";
}

// Resolves the art as setupByRoboDef does, so both ask for the same path. cb answers for the robo
// alone; the weapon files load without callback or filter.
void CommonRoboSprite::preload(const RoboArt& def, ArmatureSource::Callback cb, std::optional<plat::BitmapFilter> filter)
{
    const RoboArt art = artOf(def);
    ArmatureSource::request(getRsrcPath(art), std::move(cb), std::move(filter));
    const RoboArtSource* table = RoboArtSource::installed();
    const std::optional<WeaponArt> weapon = table ? table->getWeaponDef(art.weaponId) : std::nullopt;
    if (!weapon)
        return;
    for (const auto& path : {getMuzzlePath(*weapon), getImpactPath(*weapon)})
        if (path)
            ArmatureSource::request(*path, {});
}

} // namespace tav
