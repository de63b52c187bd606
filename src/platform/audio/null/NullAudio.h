// A sound device that plays nothing and records every call, for tests and for runs without
// audio. Tests end plays by hand with finish().
#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace plat {

class NullAudio : public AudioBackend {
public:
    struct Call {
        std::string op;
        std::string path;
        ClipId clip = 0;
        PlayId play = -1;
        double startMs = 0;
        int repeats = 0;
        double volume = 0;
        double pan = 0;
        int fadeOutMs = 0;
    };
    struct Play {
        ClipId clip = 0;
        double startMs = 0;
        int repeats = 0;
        double volume = 0;
        double pan = 0;
        bool paused = false;
    };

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
    bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }

    // Every call in order.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(const std::string& op) const;
    void clearCalls() { calls_.clear(); }

    // Ends a play as if it had run to its end; it is reported by the next takeFinished.
    void finish(PlayId play);
    // The plays still running (paused ones included), by id.
    const std::map<PlayId, Play>& plays() const { return plays_; }
    const Play* findPlay(PlayId play) const;
    // The path a clip was loaded from; "" for an unknown or freed clip.
    std::string clipPath(ClipId clip) const;
    size_t liveClips() const { return clips_.size(); }

    // Paths whose loading fails, and a device with no free channel.
    void failPath(const std::string& path) { failing_.insert(path); }
    void setChannelsExhausted(bool exhausted) { exhausted_ = exhausted; }

    const std::string& musicPath() const { return musicPath_; }
    double musicVolume() const { return musicVolume_; }
    bool musicPaused() const { return musicPaused_; }

private:
    Call& record(const char* op);

    std::vector<Call> calls_;
    std::map<ClipId, std::string> clips_;
    std::map<PlayId, Play> plays_;
    std::vector<PlayId> finished_;
    std::set<std::string> failing_;
    bool exhausted_ = false;
    ClipId nextClip_ = 1;
    PlayId nextPlay_ = 1;
    std::string musicPath_;
    double musicVolume_ = 1;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
};

} // namespace plat
