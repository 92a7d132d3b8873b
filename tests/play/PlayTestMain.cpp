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
// Registered before main runs the tests, so the assets are found from the first.
static ::testing::Environment* const kPlayEnvironment = ::testing::AddGlobalTestEnvironment(new PlayTestEnvironment);
