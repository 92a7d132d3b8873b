/*
 * Table-driven checks of number grouping, remaining-time splitting, and version parsing with digit
 * picking. The tests walk rows of literal inputs and expected results, and use EXPECT rather than
 * ASSERT, so one failing row does not hide the others.
 */
#include "src/foundation/AppInformationManager.h"
#include "src/foundation/StringUtilities.h"
#include "src/foundation/TimeUtilities.h"

#include <gtest/gtest.h>

#include <climits>

TEST(StringUtilities, GroupsDigitsByThree)
{
    struct Case {
        long value;
        const char* text;
    };
    // The sign takes no part in the grouping, so -12 gets no comma. LONG_MIN has no positive
    // counterpart in a long, so plain negation would overflow; its expected text assumes a 64-bit
    // long.
    const Case cases[] = {{0, "0"},
                          {999, "999"},
                          {1000, "1,000"},
                          {123456, "123,456"},
                          {1234567, "1,234,567"},
                          {2147483647, "2,147,483,647"},
                          {-12, "-12"},
                          {-1234, "-1,234"},
                          {LONG_MIN, "-9,223,372,036,854,775,808"}};
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtilities::intToCommaSeperatedString(c.value), c.text);
    }
}

TEST(TimeUtilities, RemainedTimeFillsOnlyTheLargestUnit)
{
    struct Case {
        int secs, days, hours, minutes, seconds;
    };
    // Smaller units are dropped, not carried: 86399 is 23:59:59 but must give 23 hours and zeros.
    // A negative time stays in seconds.
    const Case cases[] = {{86400, 1, 0, 0, 0}, {86399, 0, 23, 0, 0}, {3600, 0, 1, 0, 0},
                          {59, 0, 0, 0, 59},   {60, 0, 0, 1, 0},     {-5, 0, 0, 0, -5}};
    for (const Case& c : cases) {
        TimeUtilities::RemainedTime time;
        time.update(c.secs);
        EXPECT_EQ(time.days, c.days) << c.secs;
        EXPECT_EQ(time.hours, c.hours) << c.secs;
        EXPECT_EQ(time.minutes, c.minutes) << c.secs;
        EXPECT_EQ(time.seconds, c.seconds) << c.secs;
    }
}

TEST(AppInformationManager, VersionNumbersAndDigitPicking)
{
    struct Case {
        const char* version;
        int major, minor;
    };
    const Case cases[] = {{"2.13.4", 2, 13}, {"7", 7, 0}, {"1.5", 1, 5}, {"v3.x1", 3, 1}, {"", 0, 0}};
    for (const Case& c : cases) {
        // Starting at -1 shows that both outputs are written, even for the empty version, which
        // must give 0 and 0.
        int major = -1, minor = -1;
        AppInformationManager::parseVersion(c.version, major, minor);
        EXPECT_EQ(major, c.major) << c.version;
        EXPECT_EQ(minor, c.minor) << c.version;
    }
    EXPECT_EQ(AppInformationManager::getIntNumber("a1b2c3", 0, 6), 123);
    // A range reaching past the three characters gives 0, not the digits that are there.
    EXPECT_EQ(AppInformationManager::getIntNumber("123", 0, 4), 0);
    EXPECT_EQ(AppInformationManager::getIntNumber("123", 2, 2), 0);
    // Without the Java side the version is empty.
    EXPECT_EQ(AppInformationManager::sharedInstance()->getCurrentVersionString(), "");
}
