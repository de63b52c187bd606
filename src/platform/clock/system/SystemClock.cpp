/*
 * Elapsed time comes from the steady clock, the date from the system clock and the zone offset
 * from the C library; the start instant is the one thing stored.
 */
#include "platform/clock/system/SystemClock.h"

#include <cmath>
#include <ctime>

namespace plat {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

uint32_t SystemClock::millisSinceStart() const
{
    auto elapsed = std::chrono::steady_clock::now() - start_;
    // The timer is 32 bits wide and wraps like the platform's.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

double SystemClock::wallMillis() const
{
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

int64_t SystemClock::utcOffsetMillisAt(double epochMillis) const
{
    if (!std::isfinite(epochMillis))
        return 0;
    // localtime_r need not reread TZ by itself, so a changed zone is picked up here.
    tzset();
    // Floor keeps instants before 1970 in their own second: -1 ms becomes second -1, where a plain
    // cast would give 0.
    std::time_t seconds = static_cast<std::time_t>(std::floor(epochMillis / 1000.0));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

} // namespace plat
