// What the rest of the program may ask of the sound device: clips decoded whole and played on
// channels, and one streamed music track. The sound manager builds handles, switches and focus
// pauses on top of it; nothing here knows of those.
#pragma once

#include <string>
#include <vector>

namespace plat {

class AudioBackend {
public:
    // 0 is no clip.
    using ClipId = int;
    // Every play gets a new id, never reused, so a stale id can never reach a later sound on the
    // same device channel. Below 0 is no play.
    using PlayId = long long;
    static constexpr int REPEAT_FOREVER = -1;

    virtual ~AudioBackend() = default;

    // Decodes a sound file whole (a relative path resolves against the packaged root); 0 when it
    // cannot be read or decoded.
    virtual ClipId loadClip(const std::string& path) = 0;
    virtual void freeClip(ClipId clip) = 0;

    // Starts a clip at `startMs` into it, played once and then `repeats` more times from there
    // (REPEAT_FOREVER: until stopped). Volume 0 to 1 (more is clamped), pan -1 (left) to 1 (right).
    // Below 0 when the clip is unknown, the start lies past its end or no channel is free.
    virtual PlayId play(ClipId clip, double startMs, int repeats, double volume, double pan) = 0;
    // Ends a play without reporting it as finished.
    virtual void stop(PlayId play) = 0;
    virtual void pause(PlayId play) = 0;
    virtual void resume(PlayId play) = 0;
    virtual void setVolume(PlayId play, double volume) = 0;
    virtual void setPan(PlayId play, double pan) = 0;
    // The plays that ran to their end since the last call, oldest first.
    virtual std::vector<PlayId> takeFinished() = 0;

    // The one music track: a new one replaces the playing one. False when it cannot be opened.
    virtual bool playMusic(const std::string& path, int repeats, double volume) = 0;
    // Stops the track, fading it out over `fadeOutMs` when that is above 0.
    virtual void stopMusic(int fadeOutMs) = 0;
    virtual void setMusicVolume(double volume) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
};

} // namespace plat
