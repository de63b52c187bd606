#include "tav/battle/field/BattleClock.h"

#include "zokr/util/ZoNumber.h"

#include <cmath>

namespace tav {

namespace {

// Enough for every robo's shots in flight and watchdogs without growing during a battle.
constexpr size_t SCHEDULED_RESERVE = 256;

} // namespace

BattleClock::BattleClock()
{
    scheduled_.reserve(SCHEDULED_RESERVE);
}

void BattleClock::advance(uint32_t elapsedMs)
{
    dt = now == 0 ? 0 : elapsedMs / 1000.0;
    now += elapsedMs;
    runScheduled(zokr::ZoNumber::toInt32(std::trunc(dt * 1000)));
}

void BattleClock::scheduleCallback(int32_t ms, std::function<void()> fn, const void* owner)
{
    if (ms <= 0) {
        fn();
        return;
    }
    scheduled_.push_back(Scheduled{ms, std::move(fn), owner});
}

void BattleClock::cancelCallbacks(const void* owner)
{
    if (!owner)
        return;
    // Left in place and skipped: a pass may be walking the list right now.
    for (Scheduled& entry : scheduled_)
        if (entry.owner == owner) {
            entry.fn = nullptr;
            entry.owner = nullptr;
        }
}

size_t BattleClock::scheduledCount() const
{
    size_t count = 0;
    for (const Scheduled& entry : scheduled_)
        if (entry.fn)
            ++count;
    return count;
}

void BattleClock::runScheduled(int32_t step)
{
    // Only the entries present when the pass began; what a callback schedules waits for the next.
    const size_t present = scheduled_.size();
    for (size_t i = 0; i < present; ++i) {
        Scheduled& entry = scheduled_[i];
        if (!entry.fn)
            continue;
        entry.count -= step;
        if (entry.count > 0)
            continue;
        // Out of the list before it runs, so a callback that throws does not run again.
        std::function<void()> fn = std::move(entry.fn);
        entry.fn = nullptr;
        fn();
    }
    size_t kept = 0;
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        if (!scheduled_[i].fn)
            continue;
        if (kept != i)
            scheduled_[kept] = std::move(scheduled_[i]);
        ++kept;
    }
    scheduled_.resize(kept);
}

} // namespace tav
