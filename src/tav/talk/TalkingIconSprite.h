// The small icon beside a speaker's name that pulses while the speaker's voice plays, swings once
// and hides when the voice has ended.
#pragma once

#include "zokr/ZoGroup.h"

#include "platform/audio/Sound.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class TalkingIconSprite : public zokr::ZoGroup {
public:
    static constexpr double WIDTH = 36;
    static constexpr double HEIGHT = 32;
    static constexpr int32_t SWING_MS = 300;

    TalkingIconSprite();

    // The voice to follow; none counts as a voice that has ended.
    void updateVoice(std::shared_ptr<plat::Sound> sound) { voice_ = std::move(sound); }
    // Passed on to the inner icon, so that stretches and fades of the panel act on it.
    void affect(int32_t type, int32_t ms = -1, std::function<void()> callback = {});
    void update() override;

    const std::shared_ptr<zokr::ZoSprite>& icon() const { return icon_; }

private:
    void attachIcon();
    bool attached_ = false;
    bool voicePlaying() const { return voice_ && voice_->isPlaying(); }

    std::shared_ptr<zokr::ZoSprite> icon_;
    std::shared_ptr<plat::Sound> voice_;
    bool swinging_ = false;
};

} // namespace tav
