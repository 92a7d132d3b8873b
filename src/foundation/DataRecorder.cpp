/*
 * Holds the settings as one flat JSON object in memory, backed by a file in the writable path. The
 * constructor loads the file, the getters and setters work on the document alone, and flush writes
 * all of it back. Keys are looked up by a linear search that takes the first match, and the
 * getters treat a value of the wrong type like a missing one.
 */
#include "src/foundation/DataRecorder.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "src/foundation/JsonDocumentReader.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstring>

using engine::FileUtils;

DataRecorder::DataRecorder() : filePath_(FileUtils::sharedFileUtils()->getWritablePath() + kFileName)
{
    // The document must be an object before any member call, also when no file is loaded after
    // this.
    document_.SetObject();
    loadFromFile();
}

bool DataRecorder::loadFromFile()
{
    FileUtils* files = FileUtils::sharedFileUtils();
    if (!files->isFileExist(filePath_)) {
        // A missing file is no error: the document stays an empty object and nothing is set aside.
        return false;
    }
    const std::string text = files->getStringFromFile(filePath_);
    rapidjson::Document parsed;
    // Numbers read exactly, so a fraction another writer left is written back unchanged.
    if (!JsonDocumentReader::parse(text, parsed) || !parsed.IsObject()) {
        // Valid JSON whose root is not an object, such as a list, ends here too.
        setAside();
        return false;
    }
    keepFlatMembers(parsed);
    return true;
}

void DataRecorder::setAside()
{
    // The next flush would replace it; keep what the player had for inspection.
    const std::string aside = filePath_ + kBadFileSuffix;
    // The file is moved, not copied, so the next start finds no settings file unless a flush has
    // written a new one.
    if (FileUtils::sharedFileUtils()->renameFile(filePath_, aside)) {
        engine::log("[settings] %s could not be read; it was kept as %s and the settings start from their defaults",
                    filePath_.c_str(), aside.c_str());
    } else {
        engine::log("[settings] %s could not be read nor set aside; the settings start from their defaults",
                    filePath_.c_str());
    }
}

// Settings are flat: a nested member is dropped, so no write ever has to recurse through it.
void DataRecorder::keepFlatMembers(const rapidjson::Document& parsed)
{
    rapidjson::Document flat;
    flat.SetObject();
    for (auto it = parsed.MemberBegin(); it != parsed.MemberEnd(); ++it) {
        // Strings, numbers, booleans and nulls stay: {"a":1,"b":{"c":2}} is kept as {"a":1}.
        if (!it->value.IsObject() && !it->value.IsArray()) {
            // Name and value are copied with the allocator of flat, because parsed and its memory
            // are gone once loading ends.
            flat.AddMember(rapidjson::Value(it->name, flat.GetAllocator()),
                           rapidjson::Value(it->value, flat.GetAllocator()), flat.GetAllocator());
        }
    }
    // Swap exchanges the allocators along with the members, so the kept values stay with the
    // memory they live in.
    document_.Swap(flat);
}

rapidjson::Value::ConstMemberIterator DataRecorder::findFirst(const char* key) const
{
    const size_t length = std::strlen(key);
    for (auto it = document_.MemberBegin(); it != document_.MemberEnd(); ++it) {
        // Lengths are compared first, so memcmp stays within both texts and a key that is only the
        // beginning of a name does not match.
        if (it->name.GetStringLength() == length && std::memcmp(it->name.GetString(), key, length) == 0) {
            return it;
        }
    }
    return document_.MemberEnd();
}

rapidjson::Value::MemberIterator DataRecorder::findFirst(const char* key)
{
    const auto found = static_cast<const DataRecorder*>(this)->findFirst(key);
    // Turns the const result into a mutable iterator by its distance from the start, so the search
    // exists only once. A miss comes out as MemberEnd().
    return document_.MemberBegin() + (found - document_.MemberBegin());
}

rapidjson::Value DataRecorder::makeString(const char* text, size_t length)
{
    // Given an allocator, the value copies the text, so the caller's buffer need not outlive the
    // call.
    return rapidjson::Value(text, static_cast<rapidjson::SizeType>(length), document_.GetAllocator());
}

void DataRecorder::setStringForKey(const char* key, const char* value)
{
    // A null key or value leaves the settings unchanged; a null value does not remove the key.
    if (key == nullptr || value == nullptr) {
        return;
    }
    auto member = findFirst(key);
    if (member != document_.MemberEnd() && member->value.IsString()) {
        // Changes the member in place, which keeps its position in the written file.
        member->value.SetString(value, static_cast<rapidjson::SizeType>(std::strlen(value)), document_.GetAllocator());
        return;
    }
    addStringValueForKey(key, value);
}

void DataRecorder::setStringForKey(const char* key, const std::string& value)
{
    setStringForKey(key, value.c_str());
}

void DataRecorder::setIntForKey(const char* key, int value)
{
    if (key == nullptr) {
        return;
    }
    auto member = findFirst(key);
    if (member != document_.MemberEnd() && member->value.IsInt()) {
        member->value.SetInt(value);
        return;
    }
    addIntValueForKey(key, value);
}

void DataRecorder::addStringValueForKey(const char* key, const char* value)
{
    if (key == nullptr || value == nullptr) {
        return;
    }
    document_.AddMember(makeString(key, std::strlen(key)), makeString(value, std::strlen(value)),
                        document_.GetAllocator());
}

void DataRecorder::addStringValueForKey(const char* key, const std::string& value)
{
    addStringValueForKey(key, value.c_str());
}

void DataRecorder::addIntValueForKey(const char* key, int value)
{
    if (key == nullptr) {
        return;
    }
    // Appends without a lookup: after adding 3 and then 5 under one new key, both are stored and
    // getIntForKey reads 3. setIntForKey is the call that looks for an existing number first.
    document_.AddMember(makeString(key, std::strlen(key)), rapidjson::Value(value), document_.GetAllocator());
}

// The pointer leads into the document, so copy the text before changing any setting.
const char* DataRecorder::getStringForKeyMaybeNull(const char* key) const
{
    if (key == nullptr) {
        return nullptr;
    }
    auto member = findFirst(key);
    return member != document_.MemberEnd() && member->value.IsString() ? member->value.GetString() : nullptr;
}

int DataRecorder::getIntForKey(const char* key, int defaultValue) const
{
    if (key == nullptr) {
        return defaultValue;
    }
    auto member = findFirst(key);
    // IsInt accepts only whole numbers in the int range; a stored 2.5 gives the default.
    return member != document_.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : defaultValue;
}

std::string DataRecorder::serialize() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 4);
    document_.Accept(writer);
    // The size is passed along, so the string is built without searching for its end.
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Until this runs, changes exist only in memory and are lost when the process ends. The whole file
// is rewritten each time, and a false result leaves the document as it was, so the caller can try
// again.
bool DataRecorder::flush()
{
    return FileUtils::sharedFileUtils()->writeStringToFile(serialize(), filePath_);
}

// Removes every member of that name, not just the first, since the add methods can store
// duplicates. The search starts afresh after each removal because erasing makes the old iterator
// unusable. The file keeps the key until the next flush.
void DataRecorder::removeValueForKey(const char* key)
{
    if (key == nullptr) {
        return;
    }
    // EraseMember keeps the order of the other members; RemoveMember would not.
    for (auto member = findFirst(key); member != document_.MemberEnd(); member = findFirst(key)) {
        document_.EraseMember(member);
    }
}
