/*
 * Registers the JVM environment during static initialisation, before googletest runs any test.
 */
#include "java/JvmTestEnvironment.h"

#include <gtest/gtest.h>

static ::testing::Environment* const jvm = ::testing::AddGlobalTestEnvironment(new JvmTestEnvironment);
