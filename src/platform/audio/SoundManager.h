// The sound manager: the one place that plays sounds. It hands out clip handles, plays one
// music track and streamed voices, keeps the switches that silence music, effects and voices,
// pauses everything while the application is in the background and, once a frame, completes
// the plays that ended. Process-wide; the device behind it is installed at start-up.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Sound.h"
#include "platform/process/ProcessReset.h"

#include <memory>
#include <string>

namespace plat {

class SoundClip;

class SoundManager {
public:
    // Replaces the device (stopping what played on the old one). Until then a NullAudio serves.
    static void install(std::shared_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};

    // The decoded clip of a file, shared while anyone holds it; none when it cannot be read.
    static std::shared_ptr<SoundClip> loadClip(const std::string& path);
    // A handle that is not playing yet; a null clip gives a silent handle.
    static std::shared_ptr<Sound> createSound(std::shared_ptr<SoundClip> clip, double volume, bool looped,
        bool autoDestroy, SoundKind kind = SoundKind::Effect);
    // Streams a voice file once; the handle goes away when it ends. Silent when the file cannot
    // be read.
    static std::shared_ptr<Sound> playVoice(const std::string& path, double volume = 1);

    static void playMusic(const std::string& path, double volume = 1, bool loop = true);
    static void stopMusic(int fadeOutMs = 0);
    static void setMusicVolume(double volume);
    static double musicVolume();
    static bool isMusicPlaying();

    // While a switch is on, what it covers plays at volume 0.
    static void setMusicOff(bool off);
    static void setEffectsOff(bool off);
    static void setVoicesOff(bool off);
    static bool isMusicOff();
    static bool isEffectsOff();
    static bool isVoicesOff();
    static bool isOff(SoundKind kind);

    // Once a frame: completes the plays that ended and follows listeners.
    static void update();
    // Focus lost and gained: everything holds where it is; what the owner paused stays paused.
    static void pauseAll();
    static void resumeAll();
    static bool isPausedAll();

    // Plays running now, paused ones included.
    static size_t playingCount();

private:
    friend class Sound;
    static void hold(const std::shared_ptr<Sound>& sound);
    static void release(AudioBackend::PlayId play);
    static void completeLater(const std::shared_ptr<Sound>& sound);
    static void reapply(SoundKind kind);
    static void holdAll(bool hold);
};

} // namespace plat
