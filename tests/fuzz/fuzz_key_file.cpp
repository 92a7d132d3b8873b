// Arbitrary bytes as the settings cipher key's file, found at a start after an earlier start
// left enciphered values: the start must hold, and what is stored after it must read back at
// the next start.
#include "FuzzDataDirectory.h"

#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "src/foundation/DataRecorder.h"
#include "src/foundation/FileKeyStorage.h"
#include "src/foundation/UserDataManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// What a new process of the game starts from, in the run's directory.
void freshProcess()
{
    engine::Singletons::resetForTesting();
    engine::FileUtils::sharedFileUtils()->setWritablePath(FuzzDataDirectory::path());
    engine::Random::setRandomDeviceSource(engine::Random::seeded(1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    freshProcess();
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    const std::string settings = FuzzDataDirectory::path() + DataRecorder::kFileName;
    const std::string keyFile = FileKeyStorage::pathFor("CFGStatistic");
    for (const std::string& path : {settings, settings + DataRecorder::kBadFileSuffix, keyFile}) {
        files->removeFile(path);
    }
    {
        UserDataManager first;
        first.saveLastUnlockedLevelIndex(30);
        first.addNewStars(5);
    }
    if (!files->writeDataToFile(data, size, keyFile)) {
        std::abort();
    }

    freshProcess();
    int stars = 0;
    {
        UserDataManager second;
        second.getLastUnlockedLevelIndex();
        second.addNewStars(2);
        second.saveLastUnlockedLevelIndex(31);
        stars = second.getStarsCount();
    }

    freshProcess();
    UserDataManager third;
    if (third.getStarsCount() != stars || third.getLastUnlockedLevelIndex() != 31) {
        std::fprintf(stderr, "values stored after a start with this key file do not read back at the next start\n");
        std::abort();
    }
    return 0;
}
