#include "GameClock.h"

#include <atomic>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

namespace standin {

namespace {

using std::chrono::milliseconds;

std::mutex followMutex;
// -1 while the system's clock is used; else the wall time followed, with the steady time that
// stood beside the real wall time when following began.
std::atomic<int64_t> followed{-1};
std::chrono::steady_clock::time_point steadyAnchor;
int64_t wallAnchor = 0;

int64_t systemWallMillis()
{
    return std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::mutex heldMutex;
// The end of each reply held back, as the clock's wall time.
std::multiset<int64_t> heldUntil;

} // namespace

int64_t GameClock::wallMillis()
{
    const int64_t told = followed.load();
    return told < 0 ? systemWallMillis() : told;
}

std::chrono::system_clock::time_point GameClock::wallNow()
{
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(milliseconds(wallMillis())));
}

std::chrono::steady_clock::time_point GameClock::now()
{
    std::lock_guard lock(followMutex);
    const int64_t told = followed.load();
    if (told < 0)
        return std::chrono::steady_clock::now();
    return steadyAnchor + milliseconds(told - wallAnchor);
}

int64_t GameClock::follow(int64_t wallMillis)
{
    std::lock_guard lock(followMutex);
    int64_t told = followed.load();
    if (told < 0) {
        // The steady times handed out so far stay in the past of the followed clock.
        steadyAnchor = std::chrono::steady_clock::now();
        wallAnchor = systemWallMillis();
        told = wallAnchor;
    }
    if (wallMillis > told)
        told = wallMillis;
    followed.store(told);
    return told;
}

void GameClock::holdUntil(int64_t untilWallMillis, int realCapMillis, const std::atomic<bool>& stopping)
{
    std::multiset<int64_t>::iterator entry;
    {
        std::lock_guard lock(heldMutex);
        entry = heldUntil.insert(untilWallMillis);
    }
    const auto cap = std::chrono::steady_clock::now() + milliseconds(realCapMillis);
    while (wallMillis() < untilWallMillis && std::chrono::steady_clock::now() < cap && !stopping)
        std::this_thread::sleep_for(milliseconds(1));
    std::lock_guard lock(heldMutex);
    heldUntil.erase(entry);
}

int GameClock::heldReplies()
{
    const int64_t now = wallMillis();
    std::lock_guard lock(heldMutex);
    return int(std::distance(heldUntil.upper_bound(now), heldUntil.end()));
}

} // namespace standin
