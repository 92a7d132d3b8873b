#include "PlaySceneFixture.h"

// Registered before main runs the tests, so the game's data directory is set first.
static ::testing::Environment* const kPlayEnvironment = ::testing::AddGlobalTestEnvironment(new PlayTestEnvironment);
