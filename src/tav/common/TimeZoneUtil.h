// The device's time zone as the short designation the server is told, the month labels of
// dates, and the clock of the zone the server gives the player.
#pragma once

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat {
class Clock;
}

namespace tav {

class TimeZoneUtil {
public:
    // A moment read as calendar fields.
    struct CalendarTime {
        int year = 1970;
        int month = 0; // 0 to 11
        int date = 1;  // day of the month, 1 to 31
        int day = 4;   // day of the week, 0 Sunday to 6 Saturday
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        int milliseconds = 0;
        // The shifted instant that, read in the device's local time, shows these fields.
        double time = 0;
    };

    // The zone's standard time as an abbreviation of the table ("JST", "PST", "Etc/GMT+12"), or as
    // "GMT+hh00" / "GMT-hh00" when the table has none.
    static std::string getTimeZone();
    // Whether the device keeps daylight-saving time now.
    static bool isObservingDTS();
    // The fields of UTC now plus `offset` milliseconds.
    static CalendarTime getTimeZoneTime(int32_t offset);
    // The fields of an epoch instant in the device's local time.
    static CalendarTime getLocalTime(double epochMillis);
    // Epoch milliseconds now plus `offset`; read as UTC it is the wall clock of that zone.
    static double getTimeZoneTimeInMillis(int32_t offset);
    // "1" to "12" for month indexes 0 to 11; "" for any other index.
    static std::string getMonthLabels(int index);

    // The wall clock and UTC offsets read; the system clock until set.
    static void setClock(std::shared_ptr<const plat::Clock> clock);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace tav
