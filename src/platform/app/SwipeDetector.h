#pragma once

#include "platform/app/AppEvent.h"

#include <cstdint>
#include <optional>

namespace plat {

// Turns quick straight drags of the pointer into swipe gestures, as a touch screen's gesture
// recogniser would: long enough, short enough in time, mostly along one axis.
class SwipeDetector {
public:
    static constexpr float MIN_DISTANCE = 60;
    static constexpr uint32_t MAX_DURATION_MS = 500;

    void pointerDown(float x, float y, uint32_t timeMs);
    // The swipe the finished drag made, if it made one.
    std::optional<AppEvent> pointerUp(float x, float y, uint32_t timeMs);

private:
    bool down_ = false;
    float startX_ = 0;
    float startY_ = 0;
    uint32_t startTime_ = 0;
};

} // namespace plat
