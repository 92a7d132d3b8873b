#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

// Each test starts with empty document and cache directories, and once it and its fixture are
// gone the process-wide managers and the director go back to what a fresh process has: no test
// sees what another left, in any order. A fixture may still choose directories of its own.
class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        directory_ = std::make_unique<TemporaryDirectory>();
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        files->setWritablePath(directory_->path());
        files->setCachePath(directory_->path() + "cache/");
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        engine::Singletons::resetForTesting();
        directory_.reset();
    }

    std::unique_ptr<TemporaryDirectory> directory_;
};

} // namespace

// Every test binary runs headless, silent, on a fixed time zone and with a bounded llvmpipe,
// whichever runner starts it; a value already set in the environment wins.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("TZ", "UTC", 0);
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return RUN_ALL_TESTS();
}
