/*
 * Plays one clip on a channel of the platform's sound manager and keeps that channel's volume in
 * step with Zo's fields. play() opens the channel, update() pushes the current volume to it, and
 * destroy() lets go of it, whether the game calls it or the channel's completion callback does.
 */
#include "zokr/sound/ZoSound.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"

#include "platform/audio/SoundManager.h"

namespace zokr {

ZoSound::ZoSound(std::shared_ptr<plat::SoundClip> sound, double volumeValue, bool loopValue, double startValue)
    : volume(volumeValue), loop(loopValue), start(startValue), sound_(std::move(sound)), holderVolume_(volumeValue)
{
}

ZoSound& ZoSound::play()
{
    if (!sound_)
        return *this;
    // The engine's own sounds answer to its volume and mute fields, not to the game's switches.
    channel_ = plat::SoundManager::createSound(sound_, holderVolume_, false, false, plat::SoundKind::Plain);
    // A weak reference, so the channel does not keep the entity alive and a late completion finds
    // nothing to destroy.
    std::weak_ptr<ZoEntity> self = weak_from_this();
    channel_->setOnComplete([self] {
        if (auto entity = self.lock())
            entity->destroy();
    });
    channel_->start(start, loop ? LOOP_REPEATS : 0);
    return *this;
}

void ZoSound::update()
{
    updateVolume();
}

void ZoSound::updateVolume()
{
    applyHolder(Zo::soundMuted ? 0 : volume * Zo::soundVolume);
}

void ZoSound::applyHolder(double value)
{
    // Kept even without a channel, so a later play() opens at the latest volume.
    holderVolume_ = value;
    if (channel_)
        channel_->setVolume(value);
}

void ZoSound::destroy()
{
    if (channel_) {
        // Cleared before stop(), which then cannot re-enter destroy() through the callback.
        channel_->setOnComplete(nullptr);
        // Nothing else could ever end a looping sound.
        channel_->stop();
    }
    channel_.reset();
    sound_.reset();
    if (auto self = weak_from_this().lock())
        Zo::sounds()->remove(self);
    ZoEntity::destroy();
}

ZoMusic::ZoMusic(std::shared_ptr<plat::SoundClip> sound, double volumeValue, bool loopValue, double startValue)
    : ZoSound(std::move(sound), volumeValue, loopValue, startValue)
{
}

void ZoMusic::updateVolume()
{
    applyHolder(Zo::musicMuted ? 0 : volume * Zo::musicVolume);
}

} // namespace zokr
