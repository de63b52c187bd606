// The one busy indicator: a character picture and a rotating text image in the middle of the
// screen, in the engine's front group. It appears only after 300 ms of being busy and, once
// shown, stays at least 600 ms, so short waits show nothing and long ones do not flicker.
#pragma once

#include "zokr/ZoGroup.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class LoadingIcon : public zokr::ZoGroup {
public:
    static constexpr int32_t SHOW_DELAY_MS = 300;
    static constexpr int32_t MIN_SHOWN_MS = 600;
    static constexpr int32_t FADE_MS = 100;
    static constexpr const char* CHARACTER_PICTURE = "loading";
    static constexpr const char* TEXT_PICTURE = "loading_txt";

    static inline std::shared_ptr<LoadingIcon> singleton;

    // Replaces the singleton with a new one in the engine's front group, hidden.
    static void setup();

    // Made by setup, which adds the two pictures once the icon is owned.
    LoadingIcon();

    void show();
    void hide();
    void update() override;

    bool shown() const { return shown_; }
    int64_t showTime() const { return showTime_; }
    int64_t hideTime() const { return hideTime_; }
    const std::shared_ptr<zokr::ZoSprite>& character() const { return character_; }
    const std::shared_ptr<zokr::ZoSprite>& text() const { return text_; }

    static void resetForTests() { singleton.reset(); }
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    std::shared_ptr<zokr::ZoSprite> character_;
    std::shared_ptr<zokr::ZoSprite> text_;
    // Real-time ms; -1 for none.
    int64_t showTime_ = -1;
    int64_t hideTime_ = -1;
    bool shown_ = false;
    uint32_t lastRealTime_ = 0;
};

} // namespace tav
