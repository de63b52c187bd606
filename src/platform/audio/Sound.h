// A sound handle of the sound manager: one clip with its volume, played, restarted, paused,
// placed relative to a listener and destroyed by its owner. A handle without a clip is silent:
// every operation on it does nothing, so it can be handed to any number of callers.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <functional>
#include <memory>

namespace plat {

class SoundClip;

// Which of the manager's switches silences a handle.
enum class SoundKind { Effect, Voice, Plain };

class Sound : public std::enable_shared_from_this<Sound> {
public:
    struct Point {
        double x = 0;
        double y = 0;
    };
    using Listener = std::function<Point()>;

    // Made by SoundManager::createSound.
    Sound(std::shared_ptr<SoundClip> clip, double volume, bool looped, bool autoDestroy, SoundKind kind);

    // Starts the clip from its beginning (looping when the handle is looped). A handle that is
    // playing goes on, or starts again from the beginning with `restart`; a paused one resumes.
    void play(bool restart = false);
    // Starts a new playback `startMs` into the clip, then `repeats` more times from there; what
    // was playing on the handle stops.
    void start(double startMs, int repeats);
    void pause();
    // Ends the playback without completing it.
    void stop();
    // Pans and fades the handle by where (x, y) lies from the listener, out to `radius`; followed
    // every frame while it plays.
    void setPosition(double x, double y, Listener listener, double radius);
    // Stops it and lets go of the clip; the handle stays, silent.
    void destroy();
    // Runs each time a playback reaches its end (not on stop or destroy).
    void setOnComplete(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }

    void setVolume(double volume);
    double volume() const { return volume_; }
    bool isLooped() const { return looped_; }
    bool isAutoDestroy() const { return autoDestroy_; }
    SoundKind kind() const { return kind_; }
    bool isSilent() const { return !clip_; }
    bool isDestroyed() const { return destroyed_; }
    // Started and neither paused, stopped nor completed.
    bool isPlaying() const { return play_ >= 0 && !paused_; }
    bool isPaused() const { return play_ >= 0 && paused_; }
    const SoundClip* clip() const { return clip_.get(); }

private:
    friend class SoundManager;

    void startPlayback(double startMs, int repeats);
    void releasePlayback();
    void playbackEnded();
    // The volume and pan the device gets now: switches, position and the handle's volume.
    double deviceVolume() const;
    double devicePan() const;
    void applyToDevice();

    std::shared_ptr<SoundClip> clip_;
    double volume_;
    bool looped_;
    bool autoDestroy_;
    SoundKind kind_;
    bool destroyed_ = false;
    AudioBackend::PlayId play_ = -1;
    bool paused_ = false;
    double appliedVolume_ = 0;
    double appliedPan_ = 0;
    Point position_;
    Listener listener_;
    double radius_ = 0;
    std::function<void()> onComplete_;
};

} // namespace plat
