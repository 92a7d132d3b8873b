#pragma once

#include "engine/platform/FileUtils.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

// While it lives, the atomic file replace writes through it: every whole-file write is
// recorded (what the file would hold after it), and from a chosen write on each one fails with
// an I/O error, as on a broken disk or in a process killed just before that write. The files
// of one test are small, so each is written by one call.
class FileWriteSeam {
public:
    static constexpr int kNever = -1;

    FileWriteSeam()
    {
        engine::FileUtils::sharedFileUtils()->setWriteFunction(
            [state = state_](int fd, const void* data, size_t size) -> ssize_t {
                const int index = static_cast<int>(state->attempts.size());
                state->attempts.emplace_back(static_cast<const char*>(data), size);
                if (state->failFrom != kNever && index >= state->failFrom) {
                    errno = EIO;
                    return -1;
                }
                return ::write(fd, data, size);
            });
    }
    ~FileWriteSeam() { engine::FileUtils::sharedFileUtils()->setWriteFunction(nullptr); }
    FileWriteSeam(const FileWriteSeam&) = delete;
    FileWriteSeam& operator=(const FileWriteSeam&) = delete;

    // Counted from this seam's first write, 0-based; kNever lets every write through.
    void failFrom(int write) { state_->failFrom = write; }
    void failFromNow() { state_->failFrom = writeCount(); }
    int writeCount() const { return static_cast<int>(state_->attempts.size()); }
    // What each write tried to put in its file, in order, failed ones included.
    const std::vector<std::string>& attempts() const { return state_->attempts; }

private:
    struct State {
        int failFrom = kNever;
        std::vector<std::string> attempts;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
