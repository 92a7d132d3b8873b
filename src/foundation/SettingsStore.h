#pragma once

#include "src/foundation/DataRecorder.h"

#include <ctime>
#include <mutex>
#include <string>

// The typed steps of the settings operations over "user_data.json": flags, ints, texts,
// seconds texts, day texts and enciphered values, each write followed by a file write.
// Every step takes the one recursive mutex, which callers also hold across a compound
// operation. A write answers whether the file now holds it; while file writes are held it
// answers true, and releaseFileWrites() answers for all of them.
class SettingsStore {
public:
    // Reads the settings file and fixes the reference time, 1 January 2017 00:00 local time.
    SettingsStore();

    std::recursive_mutex& mutex() const { return mutex_; }

    // Whole seconds since the reference time.
    int relativeSecondsNow() const;
    // Today's local date as "dd/mm/yyyy".
    std::string today() const;

    int readInt(const char* key, int defaultValue) const;
    bool readFlag(const char* key) const; // true only for 1
    bool writeInt(const char* key, int value);
    bool writeInts(const char* firstKey, int firstValue, const char* secondKey, int secondValue);
    bool increaseInt(const char* key, int step);

    bool readText(const char* key, std::string& text) const; // false when absent
    std::string readText(const char* key) const;             // empty when absent
    bool writeText(const char* key, const std::string& text);
    bool writeTexts(const char* firstKey, const std::string& firstText, const char* secondKey,
                    const std::string& secondText);
    bool isTodayStored(const char* key) const;

    bool writeSecondsText(const char* key, long long seconds);
    bool readSecondsText(const char* key, double& seconds) const;

    // "<key><decimal>" enciphered: absent reads the default, undecipherable reads 0.
    int readEncryptedInt(const char* key, int defaultValue) const;
    bool writeEncryptedInt(const char* key, int value);
    // "<key><text>" enciphered: false when absent, undecipherable or not of this key.
    bool readEncryptedText(const char* key, std::string& text) const;
    // False, with nothing written, when the text is longer than StringCipher::kMaxValueLength
    // bytes; false too when the file write fails.
    bool writeEncryptedText(const char* key, const std::string& text);
    // A value an older file kept in the clear is rewritten enciphered.
    void encipherPlainText(const char* key);

    // Between the two, the changes stay in memory and the file is written once, at the
    // outermost release, so a kill keeps all of them or none. The caller holds the mutex
    // across both. The release answers whether that write succeeded (true with no change).
    void holdFileWrites();
    bool releaseFileWrites();

    // Finds or makes the cipher key and hands it to the cipher; false when it had to be made.
    // A stored text that is not a key of the form the game makes counts as no key.
    bool setUpCipherKey();

    static int clampToInt(long long value);
    // The decimal number at the start of the text (blanks and a sign allowed), 0 when none.
    static int leadingInt(const char* text);

private:
    bool decipher(const char* key, const char* stored, bool nameMustMatch, std::string& value) const;
    bool encipher(const char* key, const std::string& value);
    // The file write after a change; the first failure of the run is said on the log.
    bool flush();

    using Lock = std::lock_guard<std::recursive_mutex>;

    mutable std::recursive_mutex mutex_;
    DataRecorder recorder_;
    std::time_t referenceTime_;
    int heldWrites_ = 0;
    bool changedWhileHeld_ = false;
    bool failureSaid_ = false;
};
