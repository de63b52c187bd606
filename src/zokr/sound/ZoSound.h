// An engine sound in the scene tree: plays one clip, follows the engine's sound volume and mute
// switch every frame while it is in Zo's sounds group, and leaves that group when it ends.
#pragma once

#include "zokr/ZoEntity.h"

#include <memory>

namespace plat {
class Sound;
class SoundClip;
} // namespace plat

namespace zokr {

class ZoSound : public ZoEntity {
public:
    // The repeat count of a looping sound: it ends only after that many repeats.
    static constexpr int LOOP_REPEATS = 2147483647;

    explicit ZoSound(std::shared_ptr<plat::SoundClip> sound, double volume = 1, bool loop = false, double start = 0);

    // Starts the clip `start` milliseconds in; the entity.
    ZoSound& play();
    // Only applies the volume: sounds have no motion, paths or timers.
    void update() override;
    // Detaches from the channel, stops what still plays and leaves the sounds group.
    void destroy() override;
    virtual void updateVolume();

    // The base volume, 0 to 1.
    double volume;
    bool loop;
    // Where playback starts, in milliseconds from the beginning of the clip.
    double start;

    // The playing channel from play() on; none before and after the end.
    const std::shared_ptr<plat::Sound>& channel() const { return channel_; }
    // The volume last handed to the channel.
    double holderVolume() const { return holderVolume_; }

    std::string className() const override { return "ZoSound"; }

protected:
    void applyHolder(double volume);

private:
    std::shared_ptr<plat::SoundClip> sound_;
    std::shared_ptr<plat::Sound> channel_;
    double holderVolume_;
};

class ZoMusic : public ZoSound {
public:
    ZoMusic(std::shared_ptr<plat::SoundClip> sound, double volume, bool loop = true, double start = 0);

    // The music volume and mute switch instead of the sound ones.
    void updateVolume() override;

    std::string className() const override { return "ZoMusic"; }
};

} // namespace zokr
