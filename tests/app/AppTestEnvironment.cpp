#include "java/JvmTestEnvironment.h"

#include <gtest/gtest.h>

// The ad bridge and the analytics reach the recording Java doubles.
static ::testing::Environment* const jvm = ::testing::AddGlobalTestEnvironment(new JvmTestEnvironment);
