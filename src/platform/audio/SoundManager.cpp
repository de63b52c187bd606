/*
 * Keeps the process-wide sound state and drives the installed device. A started Sound enters the
 * playing map through hold and leaves it through release or update; a refused one goes to
 * endedUnplayed instead. Once a frame, update gathers both kinds of ended handle, runs their
 * completions and then refreshes the handles that follow a listener. Callbacks and listeners can
 * call back in here and change the map, so handles are copied out before such code runs.
 */
#include "platform/audio/SoundManager.h"

#include "platform/audio/SoundClip.h"
#include "platform/audio/null/NullAudio.h"

#include <iostream>
#include <map>
#include <vector>

namespace plat {

namespace {

struct State {
    std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudio>();
    // Weak, so the cache does not keep a clip decoded; an expired entry is overwritten when its
    // path is loaded again.
    std::map<std::string, std::weak_ptr<SoundClip>> clips;
    // A playing handle is held here until it ends or stops, so a fire-and-forget play outlives
    // its caller's reference.
    std::map<AudioBackend::PlayId, std::shared_ptr<Sound>> playing;
    // Handles whose play the device refused, kept alive until the next update completes them.
    std::vector<std::shared_ptr<Sound>> endedUnplayed;
    bool musicOff = false;
    bool effectsOff = false;
    bool voicesOff = false;
    bool pausedAll = false;
    // The volume asked for, kept while music is off so that switching it on again restores it.
    double musicVolume = 1;
};

State& state()
{
    // Built on first use, so static initialisers elsewhere can already call the manager.
    static State s;
    return s;
}

double musicDeviceVolume()
{
    return state().musicOff ? 0 : state().musicVolume;
}

} // namespace

void SoundManager::install(std::shared_ptr<AudioBackend> backend)
{
    auto& s = state();
    // Moved out first, because stop() calls release, which erases from s.playing and would break a
    // loop over it.
    auto playing = std::move(s.playing);
    s.playing.clear();
    for (auto& [play, sound] : playing)
        sound->stop();
    s.backend->stopMusic(0);
    s.endedUnplayed.clear();
    // Cached clips belong to the old device; dropping them makes the next load decode on the new
    // one.
    s.clips.clear();
    s.backend = backend ? std::move(backend) : std::make_shared<NullAudio>();
}

AudioBackend& SoundManager::backend()
{
    return *state().backend;
}

void SoundManager::resetForTests()
{
    install(nullptr);
    auto& s = state();
    s.musicOff = s.effectsOff = s.voicesOff = s.pausedAll = false;
    s.musicVolume = 1;
}

std::shared_ptr<SoundClip> SoundManager::loadClip(const std::string& path)
{
    auto& s = state();
    // An entry whose clip has expired falls through to a fresh load.
    if (auto it = s.clips.find(path); it != s.clips.end())
        if (auto clip = it->second.lock())
            return clip;
    auto id = s.backend->loadClip(path);
    if (id == 0) {
        std::cerr << "sound file cannot be read: " << path << "\n";
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>(s.backend, id, path);
    s.clips[path] = clip;
    return clip;
}

std::shared_ptr<Sound> SoundManager::createSound(std::shared_ptr<SoundClip> clip, double volume, bool looped,
    bool autoDestroy, SoundKind kind)
{
    return std::make_shared<Sound>(std::move(clip), volume, looped, autoDestroy, kind);
}

std::shared_ptr<Sound> SoundManager::playVoice(const std::string& path, double volume)
{
    auto sound = createSound(loadClip(path), volume, false, true, SoundKind::Voice);
    sound->play();
    return sound;
}

void SoundManager::playMusic(const std::string& path, double volume, bool loop)
{
    auto& s = state();
    // Stored before the call below, since musicDeviceVolume reads it.
    s.musicVolume = volume;
    if (!s.backend->playMusic(path, loop ? AudioBackend::REPEAT_FOREVER : 0, musicDeviceVolume())) {
        std::cerr << "music file cannot be played: " << path << "\n";
        return;
    }
    // Music started during a global pause is held at once and begins with resumeAll.
    if (s.pausedAll)
        s.backend->pauseMusic();
}

void SoundManager::stopMusic(int fadeOutMs)
{
    state().backend->stopMusic(fadeOutMs);
}

void SoundManager::setMusicVolume(double volume)
{
    state().musicVolume = volume;
    state().backend->setMusicVolume(musicDeviceVolume());
}

double SoundManager::musicVolume()
{
    return state().musicVolume;
}

bool SoundManager::isMusicPlaying()
{
    return state().backend->isMusicPlaying();
}

void SoundManager::setMusicOff(bool off)
{
    if (state().musicOff == off)
        return;
    state().musicOff = off;
    state().backend->setMusicVolume(musicDeviceVolume());
}

void SoundManager::setEffectsOff(bool off)
{
    state().effectsOff = off;
    reapply(SoundKind::Effect);
}

void SoundManager::setVoicesOff(bool off)
{
    state().voicesOff = off;
    reapply(SoundKind::Voice);
}

bool SoundManager::isMusicOff() { return state().musicOff; }
bool SoundManager::isEffectsOff() { return state().effectsOff; }
bool SoundManager::isVoicesOff() { return state().voicesOff; }

bool SoundManager::isOff(SoundKind kind)
{
    switch (kind) {
    case SoundKind::Effect: return state().effectsOff;
    case SoundKind::Voice: return state().voicesOff;
    case SoundKind::Plain: return false;
    }
    return false;
}

void SoundManager::reapply(SoundKind kind)
{
    // The strong copies keep the loop valid when a listener, called through applyToDevice, starts
    // or stops sounds.
    std::vector<std::shared_ptr<Sound>> sounds;
    for (auto& [play, sound] : state().playing)
        if (sound->kind() == kind)
            sounds.push_back(sound);
    for (auto& sound : sounds)
        sound->applyToDevice();
}

void SoundManager::update()
{
    auto& s = state();
    std::vector<std::shared_ptr<Sound>> ended;
    // Leaves an empty list behind, so plays refused during the completions below are not completed
    // in the same pass.
    ended.swap(s.endedUnplayed);
    for (auto play : s.backend->takeFinished()) {
        auto it = s.playing.find(play);
        // A play can finish on the device and still be stopped by its owner before this call; it
        // has left the map and must not complete.
        if (it == s.playing.end())
            continue;
        ended.push_back(it->second);
        s.playing.erase(it);
    }
    // A completion may start new plays; those wait for the next frame.
    for (auto& sound : ended)
        sound->playbackEnded();

    std::vector<std::shared_ptr<Sound>> placed;
    // Distance can change without a call on the handle, so placed sounds are recomputed here; the
    // others are updated when their volume or switch is set.
    for (auto& [play, sound] : s.playing)
        if (sound->listener_)
            placed.push_back(sound);
    for (auto& sound : placed)
        sound->applyToDevice();
}

void SoundManager::pauseAll()
{
    holdAll(true);
}

void SoundManager::resumeAll()
{
    holdAll(false);
}

void SoundManager::holdAll(bool hold)
{
    auto& s = state();
    // A repeated call must not reach the device: a second resumeAll would otherwise resume music
    // paused directly on the backend.
    if (s.pausedAll == hold)
        return;
    s.pausedAll = hold;
    for (auto& [play, sound] : s.playing) {
        // A play its owner paused is already paused on the device and has to stay so after
        // resumeAll.
        if (sound->paused_)
            continue;
        if (hold)
            s.backend->pause(play);
        else
            s.backend->resume(play);
    }
    if (hold)
        s.backend->pauseMusic();
    else
        s.backend->resumeMusic();
}

bool SoundManager::isPausedAll()
{
    return state().pausedAll;
}

size_t SoundManager::playingCount()
{
    return state().playing.size();
}

void SoundManager::hold(const std::shared_ptr<Sound>& sound)
{
    // Needs a play_ the device has accepted, as it is the key that release and update look up.
    state().playing[sound->play_] = sound;
}

void SoundManager::release(AudioBackend::PlayId play)
{
    state().playing.erase(play);
}

void SoundManager::completeLater(const std::shared_ptr<Sound>& sound)
{
    state().endedUnplayed.push_back(sound);
}

} // namespace plat
