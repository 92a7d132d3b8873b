#include "PlaySceneFixture.h"
#include "PlayShellDoubles.h"

namespace {

// The router reaches the play scene and the endless rules.
class PlayShellEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static PlaySceneFactory scenes;
        static PlayServices services;
        GameManager::setSceneFactory(&scenes);
        GameManager::setServices(&services);
    }
};

} // namespace

static ::testing::Environment* const kPlayShell = ::testing::AddGlobalTestEnvironment(new PlayShellEnvironment);
// Installed before main runs the tests, so the assets are found from the first.
[[maybe_unused]] static const bool kPlayAssets = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PlayTestAssets);
    return true;
}();
