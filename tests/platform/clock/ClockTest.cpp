/*
 * Checks two clocks through the same three readings: elapsed milliseconds, wall time and UTC
 * offset. One is stepped by hand, the other reads the machine and has its zone switched through
 * TZ, which the test puts back afterwards.
 */
#include "platform/clock/manual/ManualClock.h"
#include "platform/clock/system/SystemClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

TEST(ManualClock, AdvancesTimerAndWallTogetherAndWraps)
{
    plat::ManualClock clock(0xFFFFFFF0u, 1000.0, 3600000);
    // 0xFFFFFFF0 + 0x20 is 0x100000010, which 32 bits cut to 0x10, while the wall time grows by
    // the same 32 ms.
    clock.advance(0x20);
    EXPECT_EQ(clock.millisSinceStart(), 0x10u);
    EXPECT_DOUBLE_EQ(clock.wallMillis(), 1032.0);
    EXPECT_EQ(clock.utcOffsetMillisAt(0), 3600000);
}

TEST(SystemClock, UtcOffsetFollowsTheTimeZoneAtTheInstant)
{
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string previous = saved ? saved : "";
    plat::SystemClock clock;
    struct Case {
        const char* zone;
        double instant;
        int64_t offset;
    };
    const Case cases[] = {
        {"UTC", 0, 0},
        {"Asia/Tokyo", 1.7e12, 9 * 3600000LL},
        {"America/New_York", 1719835200000.0, -4 * 3600000LL}, // July: daylight time
        {"America/New_York", 1704110400000.0, -5 * 3600000LL}, // January: standard time
        {"Asia/Kolkata", 1.7e12, 5 * 3600000LL + 1800000LL},
    };
    for (const Case& c : cases) {
        // No tzset here: the offset call must pick up the new zone itself.
        setenv("TZ", c.zone, 1);
        EXPECT_EQ(clock.utcOffsetMillisAt(c.instant), c.offset) << c.zone;
    }
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    const uint32_t a = clock.millisSinceStart();
    EXPECT_GE(clock.millisSinceStart(), a);
    EXPECT_GT(clock.wallMillis(), 1.6e12);
}
