// Arbitrary bytes as "user_data.json": loaded, changed, flushed and loaded again, which must
// give back the very text that was written.
#include "FuzzDataDirectory.h"

#include "engine/platform/FileUtils.h"
#include "src/foundation/DataRecorder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    files->setWritablePath(FuzzDataDirectory::path());
    // The first recorder writes to this path and the second reads it back, so both must resolve to
    // it through the writable path set above.
    const std::string path = FuzzDataDirectory::path() + DataRecorder::kFileName;
    // A file left under this name by an earlier input would let one run influence the next.
    files->removeFile(path + DataRecorder::kBadFileSuffix);
    if (!files->writeDataToFile(data, size, path)) {
        std::abort();
    }
    DataRecorder recorder;
    // One key is read as a number and as text before it is set, so both readers meet whatever the
    // input held for it.
    recorder.getIntForKey("CFGStarCount", 0);
    recorder.getStringForKeyMaybeNull("CFGStarCount");
    recorder.setIntForKey("CFGStarCount", 3);
    recorder.setStringForKey("CFGSoundoff", "1");
    if (!recorder.flush()) {
        std::abort();
    }
    // Taken before the second recorder exists, so the comparison is with what flush left on disk.
    const std::string written = files->getStringFromFile(path);
    DataRecorder reread;
    if (reread.serialize() != written) {
        std::fprintf(stderr, "a flushed settings file reads back differently\n");
        std::abort();
    }
    files->removeFile(path);
    return 0;
}
