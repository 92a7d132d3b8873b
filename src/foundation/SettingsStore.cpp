/*
 * Puts typed reads and writes on top of a key-value recorder, under one lock. Every write changes
 * the recorder in memory first and then calls flush, which saves the file or, while writes are
 * held, only notes that there is something to save. Encrypted values take the same path as text:
 * the setting's name is put in front of the value, both are enciphered together, and reading
 * strips the name again. setUpCipherKey has to run before encrypted values are used, because it
 * gives the cipher its key. Methods call each other with the lock held, so the mutex must allow
 * the same thread to lock it again.
 */
#include "src/foundation/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "src/foundation/ProtectedKeyStorage.h"
#include "src/foundation/StringCipher.h"
#include "src/foundation/TimeUtilities.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using engine::Clock;

namespace {

const char kCipherKeyName[] = "CFGStatistic";
constexpr int kCipherKeyLength = 32;

// What generateRandomKey makes: any other text (a file cut short, edited or of another
// program) would decipher nothing and encipher new values under a key that was never made.
bool isKeyTheGameMakes(const std::string& key)
{
    if (key.size() != static_cast<size_t>(kCipherKeyLength)) {
        return false;
    }
    for (char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return true;
}

} // namespace

SettingsStore::SettingsStore() : referenceTime_(TimeUtilities::getReferenceTime())
{
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int SettingsStore::clampToInt(long long value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// Reads the number at the start and ignores what follows: "12abc" gives 12, while "abc" and ""
// give 0.
int SettingsStore::leadingInt(const char* text)
{
    return clampToInt(std::strtoll(text, nullptr, 10));
}

int SettingsStore::relativeSecondsNow() const
{
    return clampToInt(static_cast<long long>(TimeUtilities::getSecondsSinceReferenceTime(referenceTime_)));
}

std::string SettingsStore::today() const
{
    const std::tm now = Clock::localTime(Clock::current().now());
    char text[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the additions. isTodayStored compares this
    // text exactly, so a new format would make every stored day look like another day.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", now.tm_mday, now.tm_mon + 1, now.tm_year + 1900);
    return text;
}

int SettingsStore::readInt(const char* key, int defaultValue) const
{
    Lock lock(mutex_);
    return recorder_.getIntForKey(key, defaultValue);
}

// Only a stored 1 is true; a missing key or any other number is false.
bool SettingsStore::readFlag(const char* key) const
{
    return readInt(key, 0) == 1;
}

// Expects the caller to hold the lock. While writes are held, true means noted, not saved.
bool SettingsStore::flush()
{
    if (heldWrites_ > 0) {
        changedWhileHeld_ = true;
        return true;
    }
    if (recorder_.flush()) {
        return true;
    }
    // The failure is logged once per store, so a full disk does not fill the log with a line for
    // every write.
    if (!failureSaid_) {
        failureSaid_ = true;
        engine::log("[settings] %s could not be saved; the changes stay in memory and go with the next write that "
                    "succeeds",
                    recorder_.getFilePath().c_str());
    }
    return false;
}

// Holds nest: each one needs its own releaseFileWrites, and only the last release saves.
void SettingsStore::holdFileWrites()
{
    Lock lock(mutex_);
    ++heldWrites_;
}

bool SettingsStore::releaseFileWrites()
{
    Lock lock(mutex_);
    // A release without a hold is ignored and does not push the count below 0. With two holds, the
    // first release takes the count to 1 and returns true without writing.
    if (heldWrites_ == 0 || --heldWrites_ > 0 || !changedWhileHeld_) {
        return true;
    }
    changedWhileHeld_ = false;
    return flush();
}

bool SettingsStore::writeInt(const char* key, int value)
{
    Lock lock(mutex_);
    recorder_.setIntForKey(key, value);
    return flush();
}

// Both values are set before the single flush, so no save made through this store contains one
// without the other.
bool SettingsStore::writeInts(const char* firstKey, int firstValue, const char* secondKey, int secondValue)
{
    Lock lock(mutex_);
    recorder_.setIntForKey(firstKey, firstValue);
    recorder_.setIntForKey(secondKey, secondValue);
    return flush();
}

// The lock spans the read and the write, so two threads cannot both add to the same old value. The
// sum is formed in long long: 2147483647 plus 1 stays 2147483647.
bool SettingsStore::increaseInt(const char* key, int step)
{
    Lock lock(mutex_);
    return writeInt(key, clampToInt(static_cast<long long>(readInt(key, 0)) + step));
}

bool SettingsStore::readText(const char* key, std::string& text) const
{
    Lock lock(mutex_);
    const char* stored = recorder_.getStringForKeyMaybeNull(key);
    if (stored == nullptr) {
        return false;
    }
    text = stored;
    return true;
}

// Gives "" both for a missing key and for a stored empty text; the overload with the bool tells
// them apart.
std::string SettingsStore::readText(const char* key) const
{
    std::string text;
    readText(key, text);
    return text;
}

bool SettingsStore::writeText(const char* key, const std::string& text)
{
    Lock lock(mutex_);
    recorder_.setStringForKey(key, text);
    return flush();
}

bool SettingsStore::writeTexts(const char* firstKey, const std::string& firstText, const char* secondKey,
                               const std::string& secondText)
{
    Lock lock(mutex_);
    recorder_.setStringForKey(firstKey, firstText);
    recorder_.setStringForKey(secondKey, secondText);
    return flush();
}

bool SettingsStore::isTodayStored(const char* key) const
{
    Lock lock(mutex_);
    const char* stored = recorder_.getStringForKeyMaybeNull(key);
    return stored != nullptr && today() == stored;
}

bool SettingsStore::writeSecondsText(const char* key, long long seconds)
{
    return writeText(key, std::to_string(seconds));
}

bool SettingsStore::readSecondsText(const char* key, double& seconds) const
{
    Lock lock(mutex_);
    const char* stored = recorder_.getStringForKeyMaybeNull(key);
    if (stored == nullptr) {
        return false;
    }
    seconds = static_cast<double>(std::strtoll(stored, nullptr, 10));
    return true;
}

// For the key "coins" a deciphered "coins25" yields "25". On failure value is left untouched,
// which encipherPlainText depends on.
bool SettingsStore::decipher(const char* key, const char* stored, bool nameMustMatch, std::string& value) const
{
    std::string plain;
    if (!StringCipher::sharedInstance()->decryptString(stored, static_cast<int>(std::strlen(stored)), plain)) {
        return false;
    }
    const size_t nameLength = std::strlen(key);
    if (nameMustMatch && plain.compare(0, nameLength, key) != 0) {
        return false;
    }
    // substr would throw if the text were shorter than the name, so that case yields an empty
    // value.
    value = plain.size() < nameLength ? std::string() : plain.substr(nameLength);
    return true;
}

bool SettingsStore::encipher(const char* key, const std::string& value)
{
    // The bound is on the value alone: the name in front of it must not shorten it.
    if (value.size() > static_cast<size_t>(StringCipher::kMaxValueLength) ||
        std::strlen(key) > static_cast<size_t>(StringCipher::kMaxNameLength)) {
        return false;
    }
    const std::string plain = key + value;
    std::string text;
    if (!StringCipher::sharedInstance()->encryptString(plain.data(), static_cast<int>(plain.size()), text)) {
        return false;
    }
    return writeText(key, text);
}

int SettingsStore::readEncryptedInt(const char* key, int defaultValue) const
{
    Lock lock(mutex_);
    // There are three outcomes: a missing key gives the default, text that cannot be deciphered
    // gives 0 and not the default, and otherwise the leading number is returned.
    const char* stored = recorder_.getStringForKeyMaybeNull(key);
    if (stored == nullptr) {
        return defaultValue;
    }
    // The name part is not compared: a value copied from another key still reads.
    std::string value;
    return decipher(key, stored, false, value) ? leadingInt(value.c_str()) : 0;
}

bool SettingsStore::writeEncryptedInt(const char* key, int value)
{
    Lock lock(mutex_);
    return encipher(key, std::to_string(value));
}

bool SettingsStore::readEncryptedText(const char* key, std::string& text) const
{
    Lock lock(mutex_);
    const char* stored = recorder_.getStringForKeyMaybeNull(key);
    return stored != nullptr && decipher(key, stored, true, text);
}

bool SettingsStore::writeEncryptedText(const char* key, const std::string& text)
{
    Lock lock(mutex_);
    return encipher(key, text);
}

void SettingsStore::encipherPlainText(const char* key)
{
    Lock lock(mutex_);
    std::string value;
    // Skips keys that are missing or already enciphered, so running it twice does no harm. When
    // deciphering fails, value still holds the plain text from the first read.
    if (!readText(key, value) || readEncryptedText(key, value)) {
        return;
    }
    encipher(key, value);
}

// Looks for the key in protected storage first, then in the settings file, and makes a new one if
// neither has a valid one. Returns false only in that last case, when values enciphered under an
// earlier key can no longer be read.
bool SettingsStore::setUpCipherKey()
{
    Lock lock(mutex_);
    ProtectedKeyStorage& storage = ProtectedKeyStorage::current();
    std::string inFile;
    const bool keyInFile = readText(kCipherKeyName, inFile) && isKeyTheGameMakes(inFile);
    std::string key;
    bool found = true;
    // A valid stored key wins over the one in the file. If the two differ, the file's copy is left
    // where it is.
    if (storage.readText(kCipherKeyName, key) && isKeyTheGameMakes(key)) {
        // A move cut short after the key was stored: the clear copy is no longer needed.
        if (keyInFile && key == inFile) {
            recorder_.removeValueForKey(kCipherKeyName);
            flush();
        }
    } else if (keyInFile) {
        key = inFile;
        // Without the stored copy the key must stay in the file, or every value is lost.
        if (storage.writeText(kCipherKeyName, key)) {
            recorder_.removeValueForKey(kCipherKeyName);
            flush();
        }
    } else {
        StringCipher::generateRandomKey(key, kCipherKeyLength);
        storage.writeText(kCipherKeyName, key);
        found = false;
    }
    StringCipher::sharedInstance()->setKey(key.c_str());
    return found;
}
