/*
 * Ties a decoded clip to its backend, which it keeps alive until the clip is freed.
 */
#include "platform/audio/SoundClip.h"

namespace plat {

SoundClip::SoundClip(std::shared_ptr<AudioBackend> backend, AudioBackend::ClipId id, std::string path)
    : backend_(std::move(backend)), id_(id), path_(std::move(path))
{
}

SoundClip::~SoundClip()
{
    backend_->freeClip(id_);
}

} // namespace plat
