#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Asset lookup, whole-file reads and atomic whole-file writes, plus the document and cache
// directories. Every operation is safe to call from any thread.
class FileUtils {
public:
    // The low-level write of the atomic replace; tests swap it to simulate a full disk.
    using WriteFunction = std::function<ssize_t(int fd, const void* data, size_t size)>;

    static FileUtils* sharedFileUtils();

    // Relative names are looked up in these directories in order; the first hit wins.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    std::vector<std::string> getSearchPaths() const;

    // An absolute path is returned as it is. A relative name that no search path holds is
    // returned unchanged, so the caller's own existence test fails.
    std::string fullPathForFilename(const std::string& filename) const;

    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads through fullPathForFilename; empty when the file cannot be read.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Atomic replace: the data goes to "<path>.tmp" beside the file, is synced and renamed
    // over the old file. On any failure the old file is left as it was and false returned.
    bool writeDataToFile(const void* data, size_t size, const std::string& path, mode_t mode = 0666);
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path, mode_t mode = 0666);
    bool writeStringToFile(const std::string& text, const std::string& path, mode_t mode = 0666);

    bool createDirectory(const std::string& path); // with every missing parent
    bool removeFile(const std::string& path);
    bool removeDirectory(const std::string& path); // with its content
    bool renameFile(const std::string& from, const std::string& to);

    // Both end with "/" and exist once set; the defaults follow the XDG base directories.
    std::string getWritablePath() const;
    std::string getCachePath() const;
    bool setWritablePath(const std::string& path);
    bool setCachePath(const std::string& path);

    // Null restores the real write(2).
    void setWriteFunction(WriteFunction write);

private:
    FileUtils();
    void restoreDefaults();

    bool setDirectoryPath(std::string path, std::string& target);
    std::string resolve(const std::string& filename, bool wantDirectory) const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
    std::string writablePath_;
    std::string cachePath_;
    WriteFunction write_;
    // Two writers of one path would share its temporary file.
    std::mutex writeMutex_;
};

} // namespace engine
