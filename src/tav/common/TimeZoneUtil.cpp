/*
 * Reads calendar fields by shifting an epoch instant by an offset and splitting the result as if
 * it were UTC. The current time and the device's offsets come from one replaceable clock, so
 * setting it changes both together. getTimeZone() asks isObservingDTS() whether to take the summer
 * hour off before it looks up the table, and fieldsOf() does the splitting for both calendar
 * readers.
 */
#include "tav/common/TimeZoneUtil.h"

#include "platform/clock/Clock.h"
#include "platform/clock/system/SystemClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

namespace tav {

namespace {

// The left column must match the text getTimeZone() prints, character for character. In the
// "Etc/GMT" names the sign counts hours west of Greenwich, hence the opposite signs.
constexpr std::pair<const char*, const char*> ABBREVIATIONS[] = {
    {"GMT-1200", "Etc/GMT+12"}, {"GMT-1100", "Etc/GMT+11"}, {"GMT-1000", "HST"}, {"GMT-0900", "AST"},
    {"GMT-0800", "PST"}, {"GMT-0700", "MST"}, {"GMT-0600", "CST"}, {"GMT-0500", "EST"},
    {"GMT-0400", "PRT"}, {"GMT-0300", "AGT"}, {"GMT-0200", "Etc/GMT+2"}, {"GMT-0100", "Etc/GMT+1"},
    {"GMT+0000", "UTC"}, {"GMT+0100", "CET"}, {"GMT+0200", "EET"}, {"GMT+0300", "EAT"},
    {"GMT+0400", "NET"}, {"GMT+0500", "PLT"}, {"GMT+0600", "BST"}, {"GMT+0700", "VST"},
    {"GMT+0800", "CTT"}, {"GMT+0900", "JST"}, {"GMT+1000", "AET"}, {"GMT+1100", "SST"},
    {"GMT+1200", "NST"}, {"GMT+1300", "MIT"},
};

std::shared_ptr<const plat::Clock>& clockSlot()
{
    static std::shared_ptr<const plat::Clock> clock = std::make_shared<plat::SystemClock>();
    return clock;
}

const plat::Clock& clock()
{
    return *clockSlot();
}

using Millis = std::chrono::duration<int64_t, std::milli>;

int64_t wholeMillis(double epochMillis)
{
    // floor keeps instants before 1970 in their own millisecond: -0.5 gives -1, where a plain cast
    // gives 0. Casting NaN or infinity would be undefined, so they become 0.
    return std::isfinite(epochMillis) ? static_cast<int64_t>(std::floor(epochMillis)) : 0;
}

double utcMidnightMillis(int year, unsigned month)
{
    std::chrono::sys_days day = std::chrono::year{year} / std::chrono::month{month} / 1;
    return static_cast<double>(std::chrono::duration_cast<Millis>(day.time_since_epoch()).count());
}

int utcYear(double epochMillis)
{
    auto days = std::chrono::floor<std::chrono::days>(std::chrono::sys_time<Millis>(Millis(wholeMillis(epochMillis))));
    return static_cast<int>(std::chrono::year_month_day(days).year());
}

} // namespace

bool TimeZoneUtil::isObservingDTS()
{
    double now = clock().wallMillis();
    int64_t current = clock().utcOffsetMillisAt(now);
    // The offsets of the local first days of the current year's months. (A fixed reference
    // year would take a zone that has since stayed on its former summer time for one that
    // keeps daylight saving, and name it an hour west of where it is.)
    int year = utcYear(now + static_cast<double>(current));
    int64_t smallest = INT64_MAX;
    int64_t largest = INT64_MIN;
    for (unsigned month = 1; month <= 12; ++month) {
        double midnight = utcMidnightMillis(year, month);
        // Local midnight lies the zone's offset before UTC midnight: at +9 hours, 1 January 00:00
        // is 15:00 UTC on 31 December.
        double localMidnight = midnight - static_cast<double>(clock().utcOffsetMillisAt(midnight));
        int64_t offset = clock().utcOffsetMillisAt(localMidnight);
        smallest = std::min(smallest, offset);
        largest = std::max(largest, offset);
    }
    // Daylight saving is the larger of two differing offsets, in either hemisphere. With +1 hour
    // in January and +2 in July, a current +2 gives true; a zone with one offset all year fails
    // the second test.
    return current == largest && current != smallest;
}

std::string TimeZoneUtil::getTimeZone()
{
    int64_t minutes = clock().utcOffsetMillisAt(clock().wallMillis()) / 60000;
    int64_t hours = minutes / 60;
    // A summer offset of -4 hours becomes -5, prints as "GMT-0500" and is found as "EST".
    if (isObservingDTS())
        hours -= 1;
    char designation[16];
    // The sign is printed apart from the magnitude, so zero reads "GMT+0000" as in the table.
    std::snprintf(designation, sizeof designation, "GMT%c%02d00", hours >= 0 ? '+' : '-',
        static_cast<int>(hours < 0 ? -hours : hours));
    for (const auto& [zone, abbreviation] : ABBREVIATIONS)
        if (designation == std::string(zone))
            return abbreviation;
    return designation;
}

namespace {

// The UTC fields of a shifted instant.
TimeZoneUtil::CalendarTime fieldsOf(int64_t shifted)
{
    auto instant = std::chrono::sys_time<Millis>(Millis(shifted));
    auto days = std::chrono::floor<std::chrono::days>(instant);
    std::chrono::year_month_day ymd(days);
    // The day was rounded down, so the remainder is not negative: -1 ms is 23:59:59.999 on 31
    // December 1969.
    std::chrono::hh_mm_ss<Millis> clockTime(instant - days);

    TimeZoneUtil::CalendarTime fields;
    fields.year = static_cast<int>(ymd.year());
    // chrono counts months from 1, CalendarTime from 0.
    fields.month = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    fields.date = static_cast<int>(static_cast<unsigned>(ymd.day()));
    fields.day = static_cast<int>(std::chrono::weekday(days).c_encoding());
    fields.hours = static_cast<int>(clockTime.hours().count());
    fields.minutes = static_cast<int>(clockTime.minutes().count());
    fields.seconds = static_cast<int>(clockTime.seconds().count());
    fields.milliseconds = static_cast<int>(clockTime.subseconds().count());
    return fields;
}

} // namespace

TimeZoneUtil::CalendarTime TimeZoneUtil::getTimeZoneTime(int32_t offset)
{
    double now = clock().wallMillis();
    CalendarTime fields = fieldsOf(wholeMillis(now) + offset);
    // Reading this locally adds the device's offset again, which cancels the subtraction: on a +9
    // hour device with offset +1 hour, now - 9 + 1 shows as now + 1.
    fields.time = now - static_cast<double>(clock().utcOffsetMillisAt(now)) + offset;
    return fields;
}

TimeZoneUtil::CalendarTime TimeZoneUtil::getLocalTime(double epochMillis)
{
    CalendarTime fields = fieldsOf(wholeMillis(epochMillis) + clock().utcOffsetMillisAt(epochMillis));
    fields.time = epochMillis;
    return fields;
}

double TimeZoneUtil::getTimeZoneTimeInMillis(int32_t offset)
{
    return clock().wallMillis() + offset;
}

std::string TimeZoneUtil::getMonthLabels(int index)
{
    return index >= 0 && index < 12 ? std::to_string(index + 1) : std::string();
}

void TimeZoneUtil::setClock(std::shared_ptr<const plat::Clock> clock)
{
    // Null puts the system clock back, so clock() has an object to dereference.
    clockSlot() = clock ? std::move(clock) : std::make_shared<plat::SystemClock>();
}

void TimeZoneUtil::resetForTests()
{
    setClock(nullptr);
}

} // namespace tav
