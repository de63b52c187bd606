/*
 * Turns a bone name into a canvas point for the rules. A query goes to the installed provider when
 * there is one, otherwise to placeholderBone, which scales and mirrors a cached rest pose around
 * the robo's anchor. The provider is a single slot shared by the whole process.
 */
#include "tav/battle/field/RoboBones.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/data/compati/RoboDef.h"

#include "platform/skeleton/PlaceholderPose.h"

#include <cmath>
#include <map>

namespace tav {

namespace {

RoboBones::Provider& provider()
{
    static RoboBones::Provider current;
    return current;
}

// The rest pose of the placeholder robo armature: each bone's place relative to the armature's
// origin, its parents' transforms applied.
const std::map<std::string, FieldPoint, std::less<>>& restPose()
{
    // Built on the first call and then kept; of two placed bones with the same name the later one
    // wins.
    static const std::map<std::string, FieldPoint, std::less<>> pose = [] {
        std::map<std::string, FieldPoint, std::less<>> made;
        for (const plat::PlacedBone& bone :
             plat::placeholderRoboPose(int(RoboBones::ARMATURE_SIZE), int(RoboBones::ARMATURE_SIZE)))
            made[bone.name] = {bone.x, bone.y};
        return made;
    }();
    return pose;
}

} // namespace

std::optional<FieldPoint> RoboBones::placeholderBone(const RoboSprite& robo, std::string_view bone)
{
    const auto found = restPose().find(bone);
    if (found == restPose().end())
        return std::nullopt;
    const RoboModel& model = *robo.model;
    const RoboDef& art = *(model.rsrcDef ? model.rsrcDef : model.def);
    const double scale = double(art.scale) * RoboBones::ARMATURE_SCALE;
    // Player robos face left: their armature is mirrored.
    const double sx = robo.playerSide() ? -scale : scale;
    const FieldPoint anchor = robo.getPosWithOffset();
    // Only x is mirrored. With an art scale of 1, a bone at x 10 lands 10.6 right of the anchor,
    // or 10.6 left of it on the player's side.
    return FieldPoint{anchor.x + found->second.x * sx, anchor.y + found->second.y * scale};
}

void RoboBones::preparePlaceholderPose()
{
    restPose();
}

bool RoboBones::hasBone(const RoboSprite& robo, std::string_view bone)
{
    return (provider() ? provider()(robo, bone) : placeholderBone(robo, bone)).has_value();
}

FieldPoint RoboBones::getBonePosGlobal(const RoboSprite& robo, std::string_view bone)
{
    // When a provider answers none, the placeholder is not tried as well: the point is the anchor.
    const std::optional<FieldPoint> at = provider() ? provider()(robo, bone) : placeholderBone(robo, bone);
    return at ? *at : robo.getPosWithOffset();
}

std::string RoboBones::muzzleBone(const RoboSprite& robo, int32_t index)
{
    std::string bone = "muzzle_null" + std::to_string(index);
    // The plain name is returned unchecked; if that bone is missing too, getBonePosGlobal answers
    // with the anchor.
    return hasBone(robo, bone) ? bone : "muzzle_null";
}

void RoboBones::setProvider(Provider p)
{
    provider() = std::move(p);
}

void RoboBones::resetForTests()
{
    provider() = {};
}

} // namespace tav
