/*
 * Checks a hand-driven clock, the process-wide override of the current clock, and the conversion
 * between local time and UTC. The manual clock keeps a time of day that can be set and a separate
 * monotonic count that only forward steps move. The current clock and the time zone belong to the
 * process, so tests that change them put them back.
 */
#include "engine/platform/Clock.h"
#include "engine/platform/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using engine::Clock;
using engine::ManualClock;

namespace {

// 2017-01-01 00:00:00 UTC.
constexpr long long k2017 = 1483228800;

// Restores the zone in its destructor, so leaving a scope early cannot leak it into other tests.
// Each change is followed by tzset so the C library takes it up.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        // An unset TZ and an empty one mean different things, so the two are told apart. The value
        // is copied because setenv may invalidate the pointer.
        hadOld_ = old != nullptr;
        old_ = hadOld_ ? old : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (hadOld_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

TEST(ClockTest, ManualClockIsFixedUntilStepped)
{
    // One microsecond short of a full second, so the first small step has to carry into the
    // seconds.
    ManualClock clock(k2017, 999999);
    EXPECT_EQ(clock.timeOfDay().seconds, k2017);
    EXPECT_EQ(clock.timeOfDay().microseconds, 999999);
    EXPECT_EQ(clock.monotonicSeconds(), 0.0);

    clock.advance(0.000001);
    EXPECT_EQ(clock.timeOfDay().seconds, k2017 + 1);
    EXPECT_EQ(clock.timeOfDay().microseconds, 0);
    clock.advance(0.040);
    EXPECT_EQ(clock.timeOfDay().microseconds, 40000);
    EXPECT_DOUBLE_EQ(clock.monotonicSeconds(), 0.040001);
    // A negative step is ignored by both readings.
    clock.advance(-5.0);
    EXPECT_EQ(clock.timeOfDay().microseconds, 40000);

    clock.setTime(k2017 - 10);
    EXPECT_EQ(clock.now(), k2017 - 10);
    EXPECT_DOUBLE_EQ(clock.monotonicSeconds(), 0.040001);

    // A negative microsecond part borrows from the seconds: 0 s - 1 us becomes -1 s + 999999 us.
    ManualClock beforeEpoch(0, -1);
    EXPECT_EQ(beforeEpoch.timeOfDay().seconds, -1);
    EXPECT_EQ(beforeEpoch.timeOfDay().microseconds, 999999);
}

TEST(ClockTest, OverrideReplacesAndRestoresTheSystemClock)
{
    ManualClock clock(k2017);
    Clock::setCurrent(&clock);
    EXPECT_EQ(Clock::current().now(), k2017);
    clock.advance(86400);
    EXPECT_EQ(Clock::current().now(), k2017 + 86400);
    // Null brings the system clock back, before the local clock that was installed goes out of
    // scope.
    Clock::setCurrent(nullptr);

    const double before = Clock::current().monotonicSeconds();
    EXPECT_GT(Clock::current().now(), k2017 + 86400);
    EXPECT_LT(Clock::current().timeOfDay().microseconds, 1000000);
    EXPECT_GE(Clock::current().monotonicSeconds(), before);
}

TEST(ClockTest, LocalTimeFollowsTheProcessTimeZone)
{
    struct Case {
        const char* zone;
        long long utcSeconds; // of 2017-01-01 00:00 local
    };
    // POSIX zone strings count westward: CET-1 is an hour ahead of UTC, so its midnight comes 3600
    // s earlier, and EST5 is five hours behind.
    const Case cases[] = {{"UTC", k2017}, {"CET-1", k2017 - 3600}, {"EST5", k2017 + 5 * 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ScopedTimeZone zone(c.zone);
        std::tm midnight{};
        // Years count from 1900 and months from 0, so this is 1 January 2017, and one second
        // earlier is 31 December 2016.
        midnight.tm_year = 117;
        midnight.tm_mday = 1;
        midnight.tm_isdst = 0;
        EXPECT_EQ(Clock::makeLocalTime(midnight), c.utcSeconds);

        std::tm local = Clock::localTime(static_cast<std::time_t>(c.utcSeconds) - 1);
        EXPECT_EQ(local.tm_year, 116);
        EXPECT_EQ(local.tm_mon, 11);
        EXPECT_EQ(local.tm_mday, 31);
        EXPECT_EQ(local.tm_hour, 23);
        EXPECT_EQ(local.tm_sec, 59);
    }
}

} // namespace
