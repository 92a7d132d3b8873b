/*
 * Ties a scratch directory on disk to the lifetime of one object: the constructor creates it and
 * the destructor deletes it, while an empty path records that creation failed.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory under the system's temporary directory, removed with its content.
class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillora-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern + "/" : std::string();
    }
    ~TemporaryDirectory()
    {
        // With an error_code, a failed removal is dropped instead of thrown out of the destructor.
        std::error_code error;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, error);
        }
    }
    // A copy would remove the same directory a second time.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Ends with "/".
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
