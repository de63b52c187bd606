// The skeletal sprite of one robo, built from its definition (the art of the robo its rsrc names),
// mirrored to face the enemy; with the path rules of the robo and weapon effect files.
#pragma once

#include "platform/bitmap/BitmapFilter.h"
#include "tav/common/ArmatureSource.h"
#include "tav/common/RoboArtSource.h"
#include "tav/common/SkeletonSprite.h"

#include <functional>
#include <optional>
#include <string>

namespace tav {

class CommonRoboSprite : public SkeletonSprite {
public:
    static constexpr double SCALE_FACTOR = 1.06;

    void setupByRoboDef(const RoboArt& def, std::optional<plat::BitmapFilter> filter = {});

    static std::string getRsrcPath(const RoboArt& def);
    static std::optional<std::string> getMuzzlePathByName(const std::string& name);
    static std::optional<std::string> getMuzzlePath(const WeaponArt& weapon);
    static std::optional<std::string> getImpactPath(const WeaponArt& weapon);
    static std::optional<std::string> getSkillImpactPath(const SkillArt& skill);
    static std::optional<std::string> getSkillShellPath(const SkillArt& skill);
    // Requests the robo's armature (cb receives the factory) and its weapon's muzzle and impact
    // armatures, so that the battle builds them without a wait.
    static void preload(const RoboArt& def, ArmatureSource::Callback cb,
                        std::optional<plat::BitmapFilter> filter);

    RoboArt roboDef;

private:
    // The definition whose art a robo shows.
    static RoboArt artOf(const RoboArt& def);
};

} // namespace tav
