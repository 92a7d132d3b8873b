#pragma once

#include <string>

// The app's version and identity as the platform reports them.
class AppInformationManager {
public:
    static AppInformationManager* sharedInstance();

    // Asked afresh on every call.
    std::string getCurrentVersionString() const;
    std::string getBuildVersionString() const;
    std::string getBundleID() const;

    // The number made of the decimal digits in [begin, end), other characters skipped; 0 when
    // end lies beyond the text or begin >= end.
    static int getIntNumber(const std::string& text, int begin, int end);
    // Major from the digits before the first ".", minor from those up to the second (or the end).
    static void parseVersion(const std::string& version, int& major, int& minor);

    int getMajorVersion() const { return majorVersion_; }
    int getMinorVersion() const { return minorVersion_; }

private:
    AppInformationManager();

    int majorVersion_ = 0;
    int minorVersion_ = 0;
};
