// A decoded sound file held on the device; freed when the last handle that plays it lets go.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace plat {

class SoundClip {
public:
    SoundClip(std::shared_ptr<AudioBackend> backend, AudioBackend::ClipId id, std::string path);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    AudioBackend& backend() const { return *backend_; }
    AudioBackend::ClipId id() const { return id_; }
    const std::string& path() const { return path_; }

private:
    std::shared_ptr<AudioBackend> backend_;
    AudioBackend::ClipId id_;
    std::string path_;
};

} // namespace plat
