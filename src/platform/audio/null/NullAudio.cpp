/*
 * Simulates a device in memory: operations are logged in calls_, while clips_ and plays_ hold what
 * would be loaded and running. A play leaves plays_ through stop, which reports nothing, or
 * through finish, which queues its id for takeFinished. Time does not pass here, so a play runs
 * until one of the two is called.
 */
#include "platform/audio/null/NullAudio.h"

namespace plat {

// The returned reference is valid until the next record, which may reallocate calls_.
NullAudio::Call& NullAudio::record(const char* op)
{
    calls_.push_back({});
    calls_.back().op = op;
    return calls_.back();
}

AudioBackend::ClipId NullAudio::loadClip(const std::string& path)
{
    Call& call = record("loadClip");
    call.path = path;
    // A failing path leaves call.clip at its default 0, the failure value; real ids start at 1.
    if (!failing_.contains(path)) {
        call.clip = nextClip_++;
        clips_[call.clip] = path;
    }
    return call.clip;
}

void NullAudio::freeClip(ClipId clip)
{
    record("freeClip").clip = clip;
    clips_.erase(clip);
}

AudioBackend::PlayId NullAudio::play(ClipId clip, double startMs, int repeats, double volume, double pan)
{
    Call& call = record("play");
    call.clip = clip;
    call.startMs = startMs;
    call.repeats = repeats;
    call.volume = volume;
    call.pan = pan;
    // A refused play keeps the default id -1 but stays in the log with its arguments.
    if (clips_.contains(clip) && !exhausted_) {
        call.play = nextPlay_++;
        plays_[call.play] = {clip, startMs, repeats, volume, pan, false};
    }
    return call.play;
}

void NullAudio::stop(PlayId play)
{
    record("stop").play = play;
    // An id already queued by finish is not withdrawn and still comes out of takeFinished.
    plays_.erase(play);
}

void NullAudio::pause(PlayId play)
{
    record("pause").play = play;
    if (auto it = plays_.find(play); it != plays_.end())
        it->second.paused = true;
}

void NullAudio::resume(PlayId play)
{
    record("resume").play = play;
    if (auto it = plays_.find(play); it != plays_.end())
        it->second.paused = false;
}

void NullAudio::setVolume(PlayId play, double volume)
{
    record("setVolume").play = play;
    calls_.back().volume = volume;
    if (auto it = plays_.find(play); it != plays_.end())
        it->second.volume = volume;
}

void NullAudio::setPan(PlayId play, double pan)
{
    record("setPan").play = play;
    calls_.back().pan = pan;
    if (auto it = plays_.find(play); it != plays_.end())
        it->second.pan = pan;
}

std::vector<AudioBackend::PlayId> NullAudio::takeFinished()
{
    std::vector<PlayId> done;
    // The swap empties the queue, so an id is handed out once.
    done.swap(finished_);
    return done;
}

bool NullAudio::playMusic(const std::string& path, int repeats, double volume)
{
    Call& call = record("playMusic");
    call.path = path;
    call.repeats = repeats;
    call.volume = volume;
    if (failing_.contains(path))
        return false;
    musicPath_ = path;
    musicVolume_ = volume;
    musicPlaying_ = true;
    musicPaused_ = false;
    return true;
}

void NullAudio::stopMusic(int fadeOutMs)
{
    record("stopMusic").fadeOutMs = fadeOutMs;
    musicPlaying_ = false;
    musicPaused_ = false;
}

void NullAudio::setMusicVolume(double volume)
{
    record("setMusicVolume").volume = volume;
    musicVolume_ = volume;
}

void NullAudio::pauseMusic()
{
    record("pauseMusic");
    // Without a track there is nothing to hold, so the flag stays false.
    if (musicPlaying_)
        musicPaused_ = true;
}

void NullAudio::resumeMusic()
{
    record("resumeMusic");
    musicPaused_ = false;
}

std::vector<NullAudio::Call> NullAudio::callsOf(const std::string& op) const
{
    // Returns copies, which stay usable after clearCalls.
    std::vector<Call> found;
    for (const auto& call : calls_)
        if (call.op == op)
            found.push_back(call);
    return found;
}

void NullAudio::finish(PlayId play)
{
    // erase gives 0 for an unknown, stopped or already finished play, so none is reported twice.
    if (plays_.erase(play))
        finished_.push_back(play);
}

const NullAudio::Play* NullAudio::findPlay(PlayId play) const
{
    auto it = plays_.find(play);
    // The pointer is valid until that play stops or finishes.
    return it == plays_.end() ? nullptr : &it->second;
}

std::string NullAudio::clipPath(ClipId clip) const
{
    auto it = clips_.find(clip);
    return it == clips_.end() ? std::string() : it->second;
}

} // namespace plat
