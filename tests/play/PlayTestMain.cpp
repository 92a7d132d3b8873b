#include "PlaySceneFixture.h"

// Registered before main runs the tests, so the assets are found from the first.
static ::testing::Environment* const kPlayEnvironment = ::testing::AddGlobalTestEnvironment(new PlayTestEnvironment);
