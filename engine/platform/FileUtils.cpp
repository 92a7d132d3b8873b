/*
 * Finds files by name over an ordered list of directories, reads them whole and replaces them
 * atomically through a temporary. Lookups and reads go through resolve, which caches hits for
 * regular files; writes end in the pointer overload of writeDataToFile and take their path as
 * given, without a search. One mutex guards the settings and the cache and is not held during file
 * I/O. A second one serializes whole writes and is taken first where both are needed.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Singletons.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

bool isAbsolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// Tries HOME, then the password database entry of the real user, and settles for /tmp when neither
// holds an absolute path.
std::string homeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && isAbsolute(home)) {
        return home;
    }
    struct passwd entry {};
    struct passwd* result = nullptr;
    // The strings of the entry point into this buffer, so pw_dir must be copied into the returned
    // string before the function ends.
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &result) == 0 && result != nullptr &&
        isAbsolute(result->pw_dir)) {
        return result->pw_dir;
    }
    return "/tmp";
}

// The XDG rules: a variable holding a relative path is ignored.
std::string xdgDirectory(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    std::string base =
        (value != nullptr && isAbsolute(value)) ? std::string(value) : homeDirectory() + "/" + fallbackBelowHome;
    return withTrailingSlash(base) + "quillora/";
}

// stat follows symbolic links, so a link counts as what it points to. A dangling link, a device or
// a socket gives false for both kinds.
bool statIs(const std::string& path, bool wantDirectory)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    return wantDirectory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

bool readWholeFile(const std::string& path, std::string& out)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // Opening a directory for reading succeeds, so the type is checked here, on the open
    // descriptor, which is certain to be the file read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    out.clear();
    // The size is only a hint for the allocation. The loop runs to the end of the file, so one
    // that changes its length meanwhile is still read to its real end.
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before it read anything; this is not an error, so try
        // again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ::close(fd);
            out.clear();
            return false;
        }
        if (count == 0) {
            break;
        }
        out.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return true;
}

// Repeats short writes until everything is out: of 10 bytes, a first call that takes 4 leaves 6
// for the next. A size of zero succeeds without calling write.
bool writeAll(const FileUtils::WriteFunction& write, int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t count = write(fd, bytes, size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, since a write that makes no progress would keep the loop
        // running forever.
        if (count <= 0) {
            return false;
        }
        bytes += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

// Makes the rename itself durable. Some file systems refuse fsync on a directory; the new
// file is in place by then, so that is not a failure of the write.
void syncDirectoryOf(const std::string& path)
{
    std::string directory = std::filesystem::path(path).parent_path().string();
    // A bare name such as "save.dat" has no parent part; its directory is the working directory.
    if (directory.empty()) {
        directory = ".";
    }
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileUtils* FileUtils::sharedFileUtils()
{
    // Kept for the process (worker threads may be reading through it); a reset only restores
    // what a fresh process starts with.
    static FileUtils* instance = [] {
        auto* made = new FileUtils();
        Singletons::addReset([made] { made->restoreDefaults(); });
        return made;
    }();
    return instance;
}

FileUtils::FileUtils()
{
    restoreDefaults();
}

// Runs from the constructor and again on each singleton reset. The setters lock the mutex
// themselves, so it must not be held here. Setting the two default paths also creates their
// directories.
void FileUtils::restoreDefaults()
{
    setSearchPaths({});
    setWriteFunction(nullptr);
    setWritablePath(xdgDirectory("XDG_DATA_HOME", ".local/share"));
    setCachePath(xdgDirectory("XDG_CACHE_HOME", ".cache"));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const std::string& path : paths) {
        searchPaths_.push_back(withTrailingSlash(path));
    }
    // Cached paths came from the old list, so they go under the same lock that replaces it.
    fullPathCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.push_back(withTrailingSlash(path));
    fullPathCache_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

// Returns a relative name as the first "directory + name" that exists with the wanted type. The
// search runs on a copy of the list, so that other threads are not blocked while stat touches the
// disk.
std::string FileUtils::resolve(const std::string& filename, bool wantDirectory) const
{
    if (filename.empty() || isAbsolute(filename)) {
        return filename;
    }
    std::vector<std::string> searchPaths;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!wantDirectory) {
            auto cached = fullPathCache_.find(filename);
            if (cached != fullPathCache_.end()) {
                // A cached path is returned without a new stat; entries stay until the search
                // paths are set or extended.
                return cached->second;
            }
        }
        searchPaths = searchPaths_;
    }
    for (const std::string& directory : searchPaths) {
        std::string candidate = directory + filename;
        if (statIs(candidate, wantDirectory)) {
            // Only hits are cached: a file written later must still be found.
            if (!wantDirectory) {
                std::lock_guard<std::mutex> lock(mutex_);
                // Another thread may have changed the list while the lock was open. Storing the
                // hit then would put a path from the old list into the freshly cleared cache.
                if (searchPaths_ == searchPaths) {
                    fullPathCache_.emplace(filename, candidate);
                }
            }
            return candidate;
        }
    }
    return filename;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    return resolve(filename, false);
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    // A relative name that no search path holds comes back unchanged, so this stat tests it
    // against the working directory.
    return !filename.empty() && statIs(resolve(filename, false), false);
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    return !path.empty() && statIs(resolve(path, true), true);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const
{
    std::string text = getStringFromFile(filename);
    return std::vector<unsigned char>(text.begin(), text.end());
}

// An empty file and a failed read give the same result here.
std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string text;
    if (filename.empty() || !readWholeFile(fullPathForFilename(filename), text)) {
        return std::string();
    }
    return text;
}

// The order carries the guarantee: the data is synced before the rename, so after a crash the name
// refers to either the complete old file or the complete new one. The directory is synced last.
bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& path, mode_t mode)
{
    if (path.empty() || path.back() == '/') {
        return false;
    }
    std::lock_guard<std::mutex> writeLock(writeMutex_);
    // Works on a copy of the hook, so mutex_ is free during the slow write and a concurrent
    // setWriteFunction affects only later writes.
    WriteFunction write;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        write = write_;
    }
    if (!write) {
        write = [](int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); };
    }

    const std::string temporary = path + ".tmp";
    // A temporary left by a crash could carry other permissions; start from a fresh file.
    ::unlink(temporary.c_str());
    // O_EXCL makes the open fail if the name exists again after the unlink. The mode applies only
    // when a file is created, and is reduced by the umask.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(write, fd, data, size);
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even after a failed write; otherwise the
    // descriptor would leak.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path, mode_t mode)
{
    return writeDataToFile(data.data(), data.size(), path, mode);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path, mode_t mode)
{
    return writeDataToFile(text.data(), text.size(), path, mode);
}

bool FileUtils::createDirectory(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories reports false for a directory that already exists, so the outcome is
    // judged by what is there afterwards.
    return statIs(path, true);
}

bool FileUtils::removeFile(const std::string& path)
{
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool FileUtils::removeDirectory(const std::string& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a link to a directory is refused, as are plain
    // files and missing paths.
    if (path.empty() || !std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) {
        return false;
    }
    std::filesystem::remove_all(path, error);
    return !error;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to)
{
    return !from.empty() && !to.empty() && ::rename(from.c_str(), to.c_str()) == 0;
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return writablePath_;
}

std::string FileUtils::getCachePath() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return cachePath_;
}

// The target must be a member guarded by mutex_. The path is stored even when its directory could
// not be created, and the result tells the caller so.
bool FileUtils::setDirectoryPath(std::string path, std::string& target)
{
    if (path.empty()) {
        return false;
    }
    path = withTrailingSlash(path);
    // Done before locking, to keep disk access outside the mutex.
    bool created = createDirectory(path);
    std::lock_guard<std::mutex> lock(mutex_);
    target = path;
    return created;
}

bool FileUtils::setWritablePath(const std::string& path)
{
    return setDirectoryPath(path, writablePath_);
}

bool FileUtils::setCachePath(const std::string& path)
{
    return setDirectoryPath(path, cachePath_);
}

void FileUtils::setWriteFunction(WriteFunction write)
{
    std::lock_guard<std::mutex> lock(mutex_);
    write_ = std::move(write);
}

} // namespace engine
