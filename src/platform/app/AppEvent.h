// One event of the application runtime: a frame tick, focus, a key, the pointer or a swipe.
#pragma once

#include <cstdint>

namespace plat {

enum class AppEventType {
    Frame,
    FocusLost,
    FocusGained,
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    Swipe,
    Quit,
};

struct AppEvent {
    AppEventType type = AppEventType::Frame;
    // Common virtual-key code; the hardware back key is KEY_BACK.
    uint32_t keyCode = 0;
    // Pointer position in window pixels, origin top-left.
    float x = 0;
    float y = 0;
    // Swipe direction: -1, 0 or 1 on each axis.
    int swipeX = 0;
    int swipeY = 0;

    // The code a phone's hardware back key carries; on the desktop Escape sends it.
    static constexpr uint32_t KEY_BACK = 0x01000016;
    static constexpr uint32_t KEY_MENU = 0x01000012;
    static constexpr uint32_t KEY_SEARCH = 0x0100001F;

    static AppEvent frame() { return AppEvent{}; }
    static AppEvent of(AppEventType type) { AppEvent e; e.type = type; return e; }
    static AppEvent key(AppEventType type, uint32_t code) { AppEvent e; e.type = type; e.keyCode = code; return e; }
    static AppEvent pointer(AppEventType type, float x, float y) { AppEvent e; e.type = type; e.x = x; e.y = y; return e; }
    static AppEvent swipe(int dx, int dy) { AppEvent e; e.type = AppEventType::Swipe; e.swipeX = dx; e.swipeY = dy; return e; }
};

} // namespace plat
