#include "java/JvmTestEnvironment.h"
#include "src/app/GameApplication.h"

#include <gtest/gtest.h>

namespace {

// The router reaches the game's scenes and managers as it does in the game.
class ShellServicesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GameApplication::registerGameServices(); }
};

} // namespace

// The ad bridge and the analytics reach the recording Java doubles.
static ::testing::Environment* const jvm = ::testing::AddGlobalTestEnvironment(new JvmTestEnvironment);
static ::testing::Environment* const shell = ::testing::AddGlobalTestEnvironment(new ShellServicesEnvironment);
