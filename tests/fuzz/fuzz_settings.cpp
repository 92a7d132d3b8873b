// Arbitrary bytes as "user_data.json": loaded, changed, flushed and loaded again, which must
// give back the very text that was written.
#include "engine/platform/FileUtils.h"
#include "src/foundation/DataRecorder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A directory of its own, in memory where the system has one since every input is written;
// removed when the run ends.
class DataDirectory {
public:
    DataDirectory()
    {
        std::string pattern =
            access("/dev/shm", W_OK) == 0 ? "/dev/shm/quillora-fuzz-XXXXXX" : "/tmp/quillora-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern + "/";
    }
    ~DataDirectory()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& dataDirectory()
{
    static const DataDirectory directory;
    return directory.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    files->setWritablePath(dataDirectory());
    const std::string path = dataDirectory() + DataRecorder::kFileName;
    files->removeFile(path + DataRecorder::kBadFileSuffix);
    if (!files->writeDataToFile(data, size, path)) {
        std::abort();
    }
    DataRecorder recorder;
    recorder.getIntForKey("CFGStarCount", 0);
    recorder.getStringForKeyMaybeNull("CFGStarCount");
    recorder.setIntForKey("CFGStarCount", 3);
    recorder.setStringForKey("CFGSoundoff", "1");
    if (!recorder.flush()) {
        std::abort();
    }
    const std::string written = files->getStringFromFile(path);
    DataRecorder reread;
    if (reread.serialize() != written) {
        std::fprintf(stderr, "a flushed settings file reads back differently\n");
        std::abort();
    }
    files->removeFile(path);
    return 0;
}
