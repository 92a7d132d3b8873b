#pragma once

#include <rapidjson/document.h>

#include <string>

// "user_data.json": one flat JSON object of strings and integers, held in memory and written
// whole by flush(). Members of one name may repeat; reads and sets use the first of them.
// Not locked: its owner serialises every call.
class DataRecorder {
public:
    static constexpr const char* kFileName = "user_data.json";
    // Where a settings file that cannot be read is moved before the defaults are used.
    static constexpr const char* kBadFileSuffix = ".bad";

    // Reads the file of the engine's current document directory.
    DataRecorder();

    bool loadFromFile();

    void setStringForKey(const char* key, const char* value);
    void setStringForKey(const char* key, const std::string& value);
    void setIntForKey(const char* key, int value);
    void addStringValueForKey(const char* key, const char* value);
    void addStringValueForKey(const char* key, const std::string& value);
    void addIntValueForKey(const char* key, int value);

    // Valid until that member changes; null when absent or not a string.
    const char* getStringForKeyMaybeNull(const char* key) const;
    int getIntForKey(const char* key, int defaultValue) const;

    // Replaces the file atomically; false leaves the previous file as it was.
    bool flush();
    void removeValueForKey(const char* key);

    // The pretty-printed file text: four-space indent, no trailing newline, "{}" when empty.
    std::string serialize() const;
    const std::string& getFilePath() const { return filePath_; }

private:
    rapidjson::Value::ConstMemberIterator findFirst(const char* key) const;
    rapidjson::Value::MemberIterator findFirst(const char* key);
    rapidjson::Value makeString(const char* text, size_t length);
    void setAside();
    void keepFlatMembers(const rapidjson::Document& parsed);

    std::string filePath_;
    rapidjson::Document document_;
};
