#include "PlaySceneFixture.h"
#include "PlayShellDoubles.h"

// Registered before main runs the tests, so the game's data directory is set first.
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
static ::testing::Environment* const kPlayEnvironment = ::testing::AddGlobalTestEnvironment(new PlayTestEnvironment);
