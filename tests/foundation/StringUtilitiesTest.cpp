/*
 * Checks comma grouping over a table of values: 999 stays whole, 1000 becomes "1,000", and the
 * minus sign does not count as a digit, so -12 gets no comma.
 */
#include "src/foundation/StringUtilities.h"

#include <gtest/gtest.h>

#include <climits>

TEST(StringUtilitiesTest, CommasGroupThreeDigitsFromTheRight)
{
    const struct {
        long value;
        const char* text;
    } cases[] = {
        {0, "0"},           {999, "999"},           {1000, "1,000"},         {123456, "123,456"},
        {1234567, "1,234,567"}, {INT_MAX, "2,147,483,647"}, {-12, "-12"}, {-1000, "-1,000"},
        {-123456789, "-123,456,789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtilities::intToCommaSeperatedString(c.value), c.text) << c.value;
}
