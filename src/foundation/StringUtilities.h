#pragma once

#include <string>

class StringUtilities {
public:
    // Digits grouped by three with ",", the sign kept in front: -1234567 gives "-1,234,567".
    static std::string intToCommaSeperatedString(long value);
};
