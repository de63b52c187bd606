// The full-screen tutorial notice: after the caller's delay a flash, the guide sound and voice, the
// notice's picture and text on a dark veil and the guide figure sliding in. A tap or the back key
// closes it, but not within its first second, and only once.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zokr {
class ZoExtendedSprite;
class ZoSprite;
}

namespace tav {

class UiLoads;

class NoticeDialog : public zokr::ZoState {
public:
    static constexpr uint32_t FLASH_COLOR = 0xBBFFFFFF;
    static constexpr uint32_t FLASH_MS = 500;
    static constexpr uint32_t VEIL_COLOR = 0xCC000000;
    static constexpr int VEIL_OVERHANG = 200;
    static constexpr double CANVAS_Y = -100;
    static constexpr double PICTURE_TOP = 126;
    static constexpr double TEXT_BELOW_PICTURE = 142;
    static constexpr double TEXT_INSET = 20;
    // Real time after the notice shows before a close request counts, and after one that counted.
    static constexpr uint32_t CLOSE_LOCK_MS = 1000;
    static constexpr uint32_t CLOSED_LOCK_MS = 8000;
    static constexpr int32_t POP_DELAY_MS = 150;
    static constexpr int32_t GUIDE_DELAY_MS = 220;
    static constexpr double GUIDE_SPEED = 1500;

    using Callback = std::function<void()>;

    NoticeDialog(int id, int delay, Callback callback);
    // Pushed behind the loading wait until the picture is in.
    static std::shared_ptr<NoticeDialog> show(int id, int delayMs, Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    int id() const { return id_; }
    // The veil with the notice drawn on it; none until the notice shows.
    const std::shared_ptr<zokr::ZoExtendedSprite>& canvas() const { return canvas_; }
    const std::shared_ptr<zokr::ZoSprite>& guide() const { return guide_; }

private:
    void setup();
    void requestClose();

    int id_;
    int delay_;
    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    uint32_t closeLockTime_ = 0;
    std::shared_ptr<zokr::ZoExtendedSprite> canvas_;
    std::shared_ptr<zokr::ZoSprite> guide_;
};

} // namespace tav
