#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The document directory of a fuzz run: one of its own, in memory where the system has one
// since every input is written, and removed when the run ends.
class FuzzDataDirectory {
public:
    // The run's directory, with a trailing "/".
    static const std::string& path()
    {
        static const FuzzDataDirectory directory;
        return directory.path_;
    }

private:
    FuzzDataDirectory()
    {
        std::string pattern =
            access("/dev/shm", W_OK) == 0 ? "/dev/shm/quillora-fuzz-XXXXXX" : "/tmp/quillora-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern + "/";
    }
    ~FuzzDataDirectory()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    std::string path_;
};
