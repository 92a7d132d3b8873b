/*
 * Stores each named text as one whole file under the writable path. Reads and writes both check
 * the name first, and a refused name returns false before a path is built.
 */
#include "src/foundation/FileKeyStorage.h"

#include "engine/platform/FileUtils.h"

using engine::FileUtils;

namespace {

// Without separators or dots a name cannot leave the directory or change the suffix: "a/b", "a.b"
// and "" are refused.
bool isPlainName(const std::string& name)
{
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string FileKeyStorage::pathFor(const std::string& name)
{
    return FileUtils::sharedFileUtils()->getWritablePath() + name + ".key";
}

bool FileKeyStorage::readText(const std::string& name, std::string& text)
{
    FileUtils* files = FileUtils::sharedFileUtils();
    if (!isPlainName(name) || !files->isFileExist(pathFor(name))) {
        return false;
    }
    text = files->getStringFromFile(pathFor(name));
    return true;
}

bool FileKeyStorage::writeText(const std::string& name, const std::string& text)
{
    return isPlainName(name) && FileUtils::sharedFileUtils()->writeStringToFile(text, pathFor(name), 0600);
}
