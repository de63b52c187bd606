// The sound device on SDL2_mixer: clips decoded whole into chunks on a fixed set of mixer
// channels, and the one streamed music track. Plays are polled for their end on the frame
// thread, so no mixer callback ever runs game code.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plat {

class SdlAudio : public AudioBackend {
public:
    static constexpr int CHANNELS = 32;

    // Opens the default audio device; relative paths resolve against `packagedRoot`. Without a
    // device (or with the dummy driver) it still works and plays to nowhere.
    explicit SdlAudio(std::string packagedRoot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return open_; }

    ClipId loadClip(const std::string& path) override;
    void freeClip(ClipId clip) override;
    PlayId play(ClipId clip, double startMs, int repeats, double volume, double pan) override;
    void stop(PlayId play) override;
    void pause(PlayId play) override;
    void resume(PlayId play) override;
    void setVolume(PlayId play, double volume) override;
    void setPan(PlayId play, double pan) override;
    std::vector<PlayId> takeFinished() override;

    bool playMusic(const std::string& path, int repeats, double volume) override;
    void stopMusic(int fadeOutMs) override;
    void setMusicVolume(double volume) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

private:
    struct Channel {
        PlayId play = -1;
        ClipId clip = 0;
        // The part of a clip after a start offset; shares the clip's samples.
        Mix_Chunk* tail = nullptr;
    };

    std::string resolve(const std::string& path) const;
    int channelOf(PlayId play) const;
    void clearChannel(int channel);
    void freeMusic();

    std::string root_;
    bool open_ = false;
    int frequency_ = 0;
    int frameBytes_ = 0;
    std::map<ClipId, Mix_Chunk*> clips_;
    std::vector<Channel> channels_;
    ClipId nextClip_ = 1;
    PlayId nextPlay_ = 1;
    Mix_Music* music_ = nullptr;
};

} // namespace plat
