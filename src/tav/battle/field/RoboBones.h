// Where the bones of a robo's armature stand on the field, as the rules read them. The rules time
// hits from bone positions (a shell's flight starts at a muzzle bone), so they never ask the view:
// by default the bones are the rest pose of the placeholder robo armature, placed, scaled and
// mirrored as the view places the armature on the robo. A provider can stand in for it.
#pragma once

#include "tav/battle/field/FieldEntity.h"

#include "platform/process/ProcessReset.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

class RoboSprite;

class RoboBones {
public:
    // The box of the placeholder robo armature, in armature units.
    static constexpr double ARMATURE_SIZE = 96;
    // The robo sprite scales its armature by the definition's scale and this factor.
    static constexpr double ARMATURE_SCALE = 1.06;

    // A bone's place on the canvas, or none when the robo's armature has no such bone.
    using Provider = std::function<std::optional<FieldPoint>(const RoboSprite& robo, std::string_view bone)>;

    static bool hasBone(const RoboSprite& robo, std::string_view bone);
    // The bone's place on the canvas; the armature's anchor when it has no such bone.
    static FieldPoint getBonePosGlobal(const RoboSprite& robo, std::string_view bone);
    // "muzzle_null" and the index when the armature has that bone, else "muzzle_null".
    static std::string muzzleBone(const RoboSprite& robo, int32_t index);

    static void setProvider(Provider provider);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // The placeholder armature's bones on the robo.
    static std::optional<FieldPoint> placeholderBone(const RoboSprite& robo, std::string_view bone);
    // Makes the placeholder armature's rest pose, once, before a battle's first frame needs it.
    static void preparePlaceholderPose();
};

} // namespace tav
