/*
 * Plays sounds through SDL_mixer, with channels_ linking play ids to mixer channels. play fills a
 * slot, and stop, freeClip or takeFinished empties it; takeFinished has to be called regularly, or
 * ended plays keep their slots and no channel comes free. A start inside a clip plays a second
 * chunk, the tail, which points into the clip's samples and so must be released before them. Music
 * is a single track in music_, which takeFinished also frees once it has ended. Without an open
 * device, loads and plays are refused.
 */
#include "platform/audio/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace plat {

namespace {

int mixerVolume(double volume)
{
    // Written as a negation so that NaN, like zero and negative values, gives silence.
    if (!(volume > 0))
        return 0;
    // With a mixer maximum of 128, 0.5 becomes 64 and anything above 1 becomes 128.
    return static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME));
}

void applyPan(int channel, double pan)
{
    pan = std::isfinite(pan) ? std::clamp(pan, -1.0, 1.0) : 0.0;
    // Panning lowers the far side and leaves the near one full: pan 0.5 gives left 128 and right
    // 255, the centre 255 on both.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + pan)));
    Mix_SetPanning(channel, left, right);
}

} // namespace

SdlAudio::SdlAudio(std::string packagedRoot) : root_(std::move(packagedRoot)), channels_(CHANNELS)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "audio: no audio subsystem: " << SDL_GetError() << "\n";
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::cerr << "audio: no audio device: " << Mix_GetError() << "\n";
        // Undone here because the destructor returns early when the device did not open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    int outputs = 0;
    Mix_QuerySpec(&frequency_, &format, &outputs);
    // Bytes of one sample across all outputs: two outputs at 16 bits give 2 * 2 = 4. play needs it
    // to turn a time into an offset.
    frameBytes_ = outputs * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(CHANNELS);
    open_ = true;
}

SdlAudio::~SdlAudio()
{
    if (!open_)
        return;
    // Channels halt first, then tails go, then the clips whose samples those tails share.
    Mix_HaltChannel(-1);
    for (int i = 0; i < CHANNELS; ++i)
        clearChannel(i);
    freeMusic();
    for (auto& [id, chunk] : clips_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::resolve(const std::string& path) const
{
    if (path.empty() || path.front() == '/' || root_.empty())
        return path;
    return root_ + "/" + path;
}

AudioBackend::ClipId SdlAudio::loadClip(const std::string& path)
{
    if (!open_)
        return 0;
    Mix_Chunk* chunk = Mix_LoadWAV(resolve(path).c_str());
    if (!chunk)
        return 0;
    ClipId id = nextClip_++;
    clips_[id] = chunk;
    return id;
}

void SdlAudio::freeClip(ClipId clip)
{
    auto it = clips_.find(clip);
    if (it == clips_.end())
        return;
    // Mixing must never read freed samples: plays of the clip end first.
    for (int i = 0; i < CHANNELS; ++i) {
        if (channels_[i].clip == clip) {
            Mix_HaltChannel(i);
            clearChannel(i);
        }
    }
    Mix_FreeChunk(it->second);
    clips_.erase(it);
}

AudioBackend::PlayId SdlAudio::play(ClipId clip, double startMs, int repeats, double volume, double pan)
{
    auto it = clips_.find(clip);
    if (!open_ || it == clips_.end())
        return -1;
    Mix_Chunk* chunk = it->second;
    Mix_Chunk* tail = nullptr;
    if (startMs > 0 && std::isfinite(startMs)) {
        // Whole frames only, since an offset inside a frame would misalign the samples. At 44100
        // Hz and 4 bytes a frame, 500 ms is 22050 frames, or 88200 bytes.
        double frames = std::floor(startMs * frequency_ / 1000.0);
        double offset = frames * frameBytes_;
        // Checked while still a double, so a huge start is rejected before the cast to Uint32
        // could overflow.
        if (offset >= chunk->alen)
            return -1;
        auto skip = static_cast<Uint32>(offset);
        // Copies no samples, and repeats loop this chunk, so they start again at startMs and not
        // at the clip's beginning.
        tail = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
        if (!tail)
            return -1;
        chunk = tail;
    }

    int channel = -1;
    // A channel that has gone quiet but still has its id is not free: its end has yet to be
    // reported by takeFinished.
    for (int i = 0; i < CHANNELS && channel < 0; ++i)
        if (channels_[i].play < 0 && !Mix_Playing(i))
            channel = i;
    if (channel < 0) {
        if (tail)
            Mix_FreeChunk(tail);
        return -1;
    }
    // The mixer keeps a channel's volume from play to play, so it is set anew, before the first
    // sample sounds.
    Mix_Volume(channel, mixerVolume(volume));
    applyPan(channel, pan);
    if (Mix_PlayChannel(channel, chunk, repeats < 0 ? -1 : repeats) < 0) {
        if (tail)
            Mix_FreeChunk(tail);
        return -1;
    }
    // From here the slot owns the tail, and clearChannel frees it.
    channels_[channel] = {nextPlay_++, clip, tail};
    return channels_[channel].play;
}

int SdlAudio::channelOf(PlayId play) const
{
    // Free slots have an id below 0, so a negative id must not get as far as the search.
    if (play < 0)
        return -1;
    for (int i = 0; i < CHANNELS; ++i)
        if (channels_[i].play == play)
            return i;
    return -1;
}

// Callers halt the channel, or find it finished, before the tail is freed.
void SdlAudio::clearChannel(int channel)
{
    if (channels_[channel].tail)
        Mix_FreeChunk(channels_[channel].tail);
    channels_[channel] = {};
}

void SdlAudio::stop(PlayId play)
{
    int channel = channelOf(play);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    clearChannel(channel);
}

void SdlAudio::pause(PlayId play)
{
    if (int channel = channelOf(play); channel >= 0)
        Mix_Pause(channel);
}

void SdlAudio::resume(PlayId play)
{
    if (int channel = channelOf(play); channel >= 0)
        Mix_Resume(channel);
}

void SdlAudio::setVolume(PlayId play, double volume)
{
    if (int channel = channelOf(play); channel >= 0)
        Mix_Volume(channel, mixerVolume(volume));
}

void SdlAudio::setPan(PlayId play, double pan)
{
    if (int channel = channelOf(play); channel >= 0)
        applyPan(channel, pan);
}

std::vector<AudioBackend::PlayId> SdlAudio::takeFinished()
{
    std::vector<PlayId> done;
    for (int i = 0; i < CHANNELS; ++i) {
        // Mix_Playing also counts paused channels, so a paused play is not taken for a finished
        // one.
        if (channels_[i].play >= 0 && !Mix_Playing(i)) {
            done.push_back(channels_[i].play);
            clearChannel(i);
        }
    }
    if (music_ && !Mix_PlayingMusic())
        freeMusic();
    return done;
}

void SdlAudio::freeMusic()
{
    if (!music_)
        return;
    // Freeing a track that fades out would block until the fade ends.
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool SdlAudio::playMusic(const std::string& path, int repeats, double volume)
{
    if (!open_)
        return false;
    // The old track goes before the new one is opened, so a failed open leaves no music.
    freeMusic();
    // By the bytes, not by the name: the music decoder would trust a ".mp3" ending.
    SDL_RWops* file = SDL_RWFromFile(resolve(path).c_str(), "rb");
    // The 1 hands the file to the mixer, which closes it.
    music_ = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (!music_)
        return false;
    Mix_VolumeMusic(mixerVolume(volume));
    if (Mix_PlayMusic(music_, repeats < 0 ? -1 : repeats) != 0) {
        freeMusic();
        return false;
    }
    return true;
}

void SdlAudio::stopMusic(int fadeOutMs)
{
    if (!music_)
        return;
    // A fade that starts leaves the track loaded, and takeFinished frees it afterwards. A paused
    // track is not heard, so it is dropped at once.
    if (fadeOutMs > 0 && Mix_PlayingMusic() && !Mix_PausedMusic() && Mix_FadeOutMusic(fadeOutMs))
        return;
    freeMusic();
}

void SdlAudio::setMusicVolume(double volume)
{
    // Depends on the device and not on a track, so the volume can be set with no music loaded.
    if (open_)
        Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudio::pauseMusic()
{
    if (music_)
        Mix_PauseMusic();
}

void SdlAudio::resumeMusic()
{
    if (music_)
        Mix_ResumeMusic();
}

bool SdlAudio::isMusicPlaying() const
{
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

} // namespace plat
