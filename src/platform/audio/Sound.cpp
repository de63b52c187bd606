/*
 * Turns a handle's calls into device calls for one playback at a time, identified by play_, which
 * is below 0 when nothing runs. Starting a playback registers the handle with SoundManager, which
 * keeps it alive and calls playbackEnded when the device reports the end; stopping unregisters it.
 * Volume and pan come from the kind's switch, the listener's distance and the handle's own volume,
 * and a running play gets them again only when they differ from the last values sent.
 */
#include "platform/audio/Sound.h"

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace plat {

Sound::Sound(std::shared_ptr<SoundClip> clip, double volume, bool looped, bool autoDestroy, SoundKind kind)
    : clip_(std::move(clip)), volume_(volume), looped_(looped), autoDestroy_(autoDestroy), kind_(kind)
{
}

void Sound::play(bool restart)
{
    if (!clip_)
        return;
    if (play_ >= 0 && !restart) {
        if (paused_) {
            paused_ = false;
            // During a global pause only the flag changes; resumeAll then resumes this play
            // because paused_ is false.
            if (!SoundManager::isPausedAll())
                clip_->backend().resume(play_);
        }
        return;
    }
    startPlayback(0, looped_ ? AudioBackend::REPEAT_FOREVER : 0);
}

void Sound::start(double startMs, int repeats)
{
    if (clip_)
        startPlayback(startMs, repeats);
}

void Sound::startPlayback(double startMs, int repeats)
{
    if (play_ >= 0) {
        clip_->backend().stop(play_);
        releasePlayback();
    }
    appliedVolume_ = deviceVolume();
    appliedPan_ = devicePan();
    play_ = clip_->backend().play(clip_->id(), startMs, repeats, appliedVolume_, appliedPan_);
    // A play the device cannot take (no free channel, a start past the end) still completes, so
    // that owners waiting for the end are not left hanging.
    if (play_ < 0) {
        SoundManager::completeLater(shared_from_this());
        return;
    }
    SoundManager::hold(shared_from_this());
    if (SoundManager::isPausedAll())
        clip_->backend().pause(play_);
}

void Sound::pause()
{
    if (!clip_ || play_ < 0 || paused_)
        return;
    paused_ = true;
    if (!SoundManager::isPausedAll())
        clip_->backend().pause(play_);
}

void Sound::stop()
{
    if (!clip_ || play_ < 0)
        return;
    clip_->backend().stop(play_);
    releasePlayback();
}

void Sound::releasePlayback()
{
    auto play = play_;
    // Cleared before the manager lets go, since that may drop the last reference to this handle.
    play_ = -1;
    paused_ = false;
    SoundManager::release(play);
}

void Sound::setPosition(double x, double y, Listener listener, double radius)
{
    if (!clip_)
        return;
    position_ = {x, y};
    listener_ = std::move(listener);
    radius_ = radius;
    applyToDevice();
}

void Sound::destroy()
{
    if (!clip_)
        return;
    stop();
    destroyed_ = true;
    onComplete_ = nullptr;
    listener_ = nullptr;
    clip_.reset();
}

void Sound::setVolume(double volume)
{
    volume_ = volume;
    applyToDevice();
}

void Sound::playbackEnded()
{
    play_ = -1;
    paused_ = false;
    if (onComplete_) {
        // Runs a copy, because the callback may replace onComplete_ or destroy the handle, which
        // clears it.
        auto onComplete = onComplete_;
        onComplete();
    }
    if (autoDestroy_)
        destroy();
}

double Sound::deviceVolume() const
{
    if (SoundManager::isOff(kind_))
        return 0;
    if (!listener_ || radius_ <= 0)
        return volume_;
    Point at = listener_();
    double distance = std::hypot(position_.x - at.x, position_.y - at.y);
    // Linear fade: volume 0.8 at distance 50 with radius 200 gives 0.8 * 0.75 = 0.6; from 200
    // outwards it is 0.
    return volume_ * std::clamp(1.0 - distance / radius_, 0.0, 1.0);
}

double Sound::devicePan() const
{
    if (!listener_ || radius_ <= 0)
        return 0;
    // 100 to the right of the listener with radius 200 gives 0.5.
    return std::clamp((position_.x - listener_().x) / radius_, -1.0, 1.0);
}

void Sound::applyToDevice()
{
    if (!clip_ || play_ < 0)
        return;
    double volume = deviceVolume();
    double pan = devicePan();
    if (volume != appliedVolume_) {
        appliedVolume_ = volume;
        clip_->backend().setVolume(play_, volume);
    }
    if (pan != appliedPan_) {
        appliedPan_ = pan;
        clip_->backend().setPan(play_, pan);
    }
}

} // namespace plat
