/*
 * Checks how the device's zone is named, whether daylight saving is in force, and how a clock at a
 * given offset from UTC is read. Tests that need real zone rules set TZ through a scope guard and
 * combine it with a clock fixed at one instant. The rounding test uses a manual clock with a plain
 * offset instead. The clock is installed globally in TimeZoneUtil and dropped after each test.
 */
#include "tav/common/TimeZoneUtil.h"

#include "platform/clock/manual/ManualClock.h"
#include "platform/clock/system/SystemClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

using tav::TimeZoneUtil;

namespace {

// The wall clock stands at a chosen instant; the offsets come from the zone named by TZ.
class FixedWallClock : public plat::Clock {
public:
    explicit FixedWallClock(double wall) : wall_(wall) {}
    uint32_t millisSinceStart() const override { return 0; }
    double wallMillis() const override { return wall_; }
    int64_t utcOffsetMillisAt(double epochMillis) const override { return zone_.utcOffsetMillisAt(epochMillis); }

private:
    double wall_;
    // This reads the zone of the process, so the clock gives the intended offsets only while a
    // ZoneScope for that zone is alive.
    plat::SystemClock zone_;
};

// Sets TZ for its lifetime and then restores it. The variable belongs to the whole process, so two
// scopes must be closed in reverse order.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        // The value is copied into a string because the pointer from getenv may no longer hold
        // after setenv.
        if (const char* old = std::getenv("TZ"))
            saved_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps its own zone data, and tzset makes it read the changed variable.
        tzset();
    }
    ~ZoneScope()
    {
        // The optional tells a variable that was not set from one that was set to an empty text,
        // so the former is removed again.
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

class TimeZoneUtilTest : public ::testing::Test {
protected:
    void TearDown() override { TimeZoneUtil::resetForTests(); }
};

// Epoch milliseconds of a UTC time.
double utc(int year, int month, int day, int hour = 12, int minute = 0)
{
    std::tm t{};
    // The tm struct counts years from 1900 and months from 0, so both are shifted: July 2024 is
    // stored as 124 and 6.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // timegm reads the fields as UTC whatever TZ says; mktime would shift them by the local zone.
    return static_cast<double>(timegm(&t)) * 1000;
}

TEST_F(TimeZoneUtilTest, DesignationNamesTheStandardTimeOfTheDevicesZone)
{
    struct Case {
        const char* zone;
        double when;
        const char* expected;
        bool daylight;
    };
    // The name follows the standard offset even in summer: Los Angeles in July is 7 hours behind
    // UTC but is still "PST", from its standard 8. Sydney has its daylight saving in January, so
    // the check cannot assume a northern summer. An offset with no name of its own gives a numeric
    // form such as "GMT+1400".
    const Case cases[] = {
        {"Asia/Tokyo", utc(2024, 7, 1), "JST", false},
        {"America/Los_Angeles", utc(2024, 7, 1), "PST", true},
        {"America/Los_Angeles", utc(2024, 1, 15), "PST", false},
        {"Europe/Berlin", utc(2024, 7, 1), "CET", true},
        {"Europe/Berlin", utc(2024, 1, 15), "CET", false},
        {"Europe/London", utc(2024, 7, 1), "UTC", true},
        {"Asia/Kolkata", utc(2024, 7, 1), "PLT", false},
        {"America/St_Johns", utc(2024, 1, 15), "AGT", false},
        {"America/St_Johns", utc(2024, 7, 1), "AGT", true},
        {"Pacific/Kiritimati", utc(2024, 7, 1), "GMT+1400", false},
        {"Australia/Sydney", utc(2024, 1, 15), "AET", true},
        {"Australia/Sydney", utc(2024, 7, 1), "AET", false},
        {"Pacific/Pago_Pago", utc(2024, 7, 1), "Etc/GMT+11", false},
        {"UTC", utc(2024, 7, 1), "UTC", false},
        // Kept daylight saving in 2015 and has stayed on its former summer time since: that is
        // its standard time now.
        {"Europe/Istanbul", utc(2024, 7, 1), "EAT", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.when));
        // The scope is opened before the clock is asked for any offset and lasts until both checks
        // are done; the next case then starts from the restored zone.
        ZoneScope zone(c.zone);
        TimeZoneUtil::setClock(std::make_shared<FixedWallClock>(c.when));
        EXPECT_EQ(TimeZoneUtil::isObservingDTS(), c.daylight);
        EXPECT_EQ(TimeZoneUtil::getTimeZone(), c.expected);
    }
}

TEST_F(TimeZoneUtilTest, WholeHoursDropTheMinutesTowardZero)
{
    // Offsets in minutes are cut to whole hours toward zero: 330 and 345 both become 5 and give
    // "PLT", -210 becomes -3 and not -4, and -30 becomes 0, which is "UTC". Hours 14 and -13 have
    // no name and are written out.
    const std::pair<int64_t, const char*> cases[] = {
        {330, "PLT"}, {-210, "AGT"}, {345, "PLT"}, {-30, "UTC"}, {0, "UTC"}, {-720, "Etc/GMT+12"}, {780, "MIT"},
        {840, "GMT+1400"}, {-780, "GMT-1300"},
    };
    for (const auto& [minutes, expected] : cases) {
        TimeZoneUtil::setClock(std::make_shared<plat::ManualClock>(0, utc(2024, 3, 1), minutes * 60000));
        EXPECT_EQ(TimeZoneUtil::getTimeZone(), expected) << minutes;
    }
}

TEST_F(TimeZoneUtilTest, ServerZoneClockReadsUtcNowPlusTheOffset)
{
    ZoneScope zone("America/Los_Angeles");
    // The instant is 00:30:15.250 UTC on a leap day, so moving back by one hour crosses into the
    // previous date.
    double now = utc(2024, 2, 29, 0, 30) + 15'250;
    TimeZoneUtil::setClock(std::make_shared<FixedWallClock>(now));

    // 32,400,000 milliseconds are 9 hours. The result is UTC plus that offset; the device's own
    // zone plays no part.
    EXPECT_EQ(TimeZoneUtil::getTimeZoneTimeInMillis(32'400'000), now + 32'400'000);
    auto nine = TimeZoneUtil::getTimeZoneTime(32'400'000);
    EXPECT_EQ(nine.year, 2024);
    // Months count from 0, so 1 is February, and weekdays count from Sunday as 0, so 4 is
    // Thursday.
    EXPECT_EQ(nine.month, 1);
    EXPECT_EQ(nine.date, 29);
    EXPECT_EQ(nine.day, 4);
    EXPECT_EQ(nine.hours, 9);
    EXPECT_EQ(nine.minutes, 30);
    EXPECT_EQ(nine.seconds, 15);
    EXPECT_EQ(nine.milliseconds, 250);
    // The time value is no true instant. It adds the 8 hours that Los Angeles lies behind UTC in
    // February to the 9 hours asked for.
    EXPECT_EQ(nine.time, now + 8 * 3'600'000.0 + 32'400'000) << "read in Pacific time it shows the same fields";

    // One hour back from 00:30 is 23:30 on Wednesday the 28th, so date, weekday and hour all have
    // to change together.
    auto behind = TimeZoneUtil::getTimeZoneTime(-3'600'000);
    EXPECT_EQ(behind.month, 1);
    EXPECT_EQ(behind.date, 28);
    EXPECT_EQ(behind.day, 3);
    EXPECT_EQ(behind.hours, 23);
    auto utcNow = TimeZoneUtil::getTimeZoneTime(0);
    EXPECT_EQ(utcNow.hours, 0);
    EXPECT_EQ(utcNow.date, 29);
}

TEST_F(TimeZoneUtilTest, MonthLabelsCountFromOne)
{
    // The argument is a month index from 0 to 11; outside that range the label is empty.
    EXPECT_EQ(TimeZoneUtil::getMonthLabels(0), "1");
    EXPECT_EQ(TimeZoneUtil::getMonthLabels(8), "9");
    EXPECT_EQ(TimeZoneUtil::getMonthLabels(11), "12");
    EXPECT_EQ(TimeZoneUtil::getMonthLabels(12), "");
    EXPECT_EQ(TimeZoneUtil::getMonthLabels(-1), "");
}

} // namespace
