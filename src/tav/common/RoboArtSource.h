// What the robo sprites read of the robo, weapon and skill definitions: the art a robo shows, its
// scale and weapon, and the names of the effect files. Main backs it with the settings' tables.
#pragma once

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tav {

struct RoboArt {
    int32_t id = 0;
    // The robo whose armature this one shows; below 0 its own.
    int32_t rsrc = -1;
    float scale = 1;
    int32_t weaponId = 0;
};

// In muzzle and impact "" gives no name and "NONE" means no effect.
struct WeaponArt {
    std::string muzzle;
    std::string impact;
};

struct SkillArt {
    std::string impact;
    std::string shell;
};

class RoboArtSource {
public:
    virtual ~RoboArtSource() = default;
    virtual std::optional<RoboArt> getRoboDef(int32_t id) const = 0;
    virtual std::optional<WeaponArt> getWeaponDef(int32_t id) const = 0;

    static void install(std::shared_ptr<RoboArtSource> source) { installed_ = std::move(source); }
    static const RoboArtSource* installed() { return installed_.get(); }
    static void resetForTests() { installed_.reset(); }
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    static inline std::shared_ptr<RoboArtSource> installed_;
};

} // namespace tav
