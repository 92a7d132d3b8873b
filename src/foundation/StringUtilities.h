#pragma once

#include <string>

// Text forms of numbers for display.
class StringUtilities {
public:
    // Decimal digits grouped by three from the right with ","; a minus sign stays in front.
    static std::string intToCommaSeperatedString(long value);
};
