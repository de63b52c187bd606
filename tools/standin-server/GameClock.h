// The game's clock: the system's own, until a scripted play tells the server the program's time.
// From then on it is the time told, which moves only when told again and never back, so that what
// the server counts by the clock (stamina, the player's day, count-downs, waiting times) runs on
// the program's clock, days that the play lets pass included.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace standin {

class GameClock {
public:
    static std::chrono::steady_clock::time_point now();
    static std::chrono::system_clock::time_point wallNow();
    static int64_t wallMillis();
    // Follows the program's wall time (ms since the epoch) and answers the time now followed: a
    // time before it changes nothing.
    static int64_t follow(int64_t wallMillis);

    // Blocks until the clock reaches `untilWallMillis`, `realCapMillis` of real time have gone or
    // `stopping` is set: a reply a scenario holds back until the program's time has moved on.
    static void holdUntil(int64_t untilWallMillis, int realCapMillis, const std::atomic<bool>& stopping);
    // The replies held back whose time the clock has not reached: a reply leaves the count the
    // moment the time told reaches its end, before it is sent.
    static int heldReplies();
};

} // namespace standin
