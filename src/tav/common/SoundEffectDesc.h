// The catalogue of the game's sound effects: an effect name gives a handle of the sound manager
// on its packaged clip, at 60 % of the volume asked for. Names it does not know give one shared
// silent handle, so effect names from data never fail.
#pragma once

#include "platform/audio/Sound.h"
#include "platform/process/ProcessReset.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tav {

class SoundEffectDesc {
public:
    static constexpr double VOLUME_FACTOR = 0.6;

    // Plays the effect once, overlapping whatever else plays.
    static void play(const std::string& name, double volume = 1);
    // A handle that does not play yet; the owner plays, places and destroys it.
    static std::shared_ptr<plat::Sound> createSound(const std::string& name, double volume = 1, bool autoDestroy = false);

    // Every effect name with its clip, in catalogue order.
    static const std::vector<std::pair<std::string, std::string>>& entries();
    // The packaged file of a clip.
    static std::string clipPath(const std::string& clip);

    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace tav
