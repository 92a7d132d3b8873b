/*
 * Reads the app's identity through AppInformationProxy and splits the version text into numbers.
 * The split happens once, in the constructor, so the major and minor numbers stay fixed while the
 * string getters ask the proxy again.
 */
#include "src/foundation/AppInformationManager.h"

#include "engine/base/SingletonSlot.h"
#include "src/foundation/AppInformationProxy.h"

AppInformationManager* AppInformationManager::sharedInstance()
{
    static engine::SingletonSlot<AppInformationManager> instance;
    return instance.get([] { return new AppInformationManager(); });
}

AppInformationManager::AppInformationManager()
{
    parseVersion(getCurrentVersionString(), majorVersion_, minorVersion_);
}

std::string AppInformationManager::getCurrentVersionString() const
{
    return AppInformationProxy::getAppVerionString();
}

std::string AppInformationManager::getBuildVersionString() const
{
    return AppInformationProxy::getAppBuildVersionString();
}

std::string AppInformationManager::getBundleID() const
{
    return AppInformationProxy::getBundleID();
}

int AppInformationManager::getIntNumber(const std::string& text, int begin, int end)
{
    // With begin known to be at least 0 and below end, end is positive and its cast to size_t
    // keeps the value.
    if (begin < 0 || begin >= end || static_cast<size_t>(end) > text.size()) {
        return 0;
    }
    int number = 0;
    for (int i = begin; i < end; ++i) {
        const char c = text[static_cast<size_t>(i)];
        // The limit is tested before multiplying, so the int cannot overflow; a digit that would
        // pass it is skipped. "2147483648" gives 214748364, since the final 8 no longer fits.
        if (c >= '0' && c <= '9' && number <= (2147483647 - (c - '0')) / 10) {
            number = number * 10 + (c - '0');
        }
    }
    return number;
}

void AppInformationManager::parseVersion(const std::string& version, int& major, int& minor)
{
    const int length = static_cast<int>(version.size());
    const size_t firstDot = version.find('.');
    // Without a dot the whole text is the major number: "7" gives 7 and 0.
    if (firstDot == std::string::npos) {
        major = getIntNumber(version, 0, length);
        minor = 0;
        return;
    }
    const size_t secondDot = version.find('.', firstDot + 1);
    major = getIntNumber(version, 0, static_cast<int>(firstDot));
    // "3.14.2" gives 3 and 14, and so does "3.14", where the end of the text stands in for the
    // second dot. "3." leaves an empty range and thus minor 0.
    minor = getIntNumber(version, static_cast<int>(firstDot) + 1,
                         secondDot == std::string::npos ? length : static_cast<int>(secondDot));
}
