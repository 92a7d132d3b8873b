#include "engine/base/Singletons.h"
#include "engine/platform/FileUtils.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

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

// Installed before main runs the tests.
[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return true;
}();

} // namespace
