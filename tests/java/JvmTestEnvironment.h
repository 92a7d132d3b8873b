#pragma once

#include <string>

#include <gtest/gtest.h>

// Starts the one JVM of a test process with the recording doubles on its class path, a fresh
// document directory and short HTTP time-outs. A test binary registers it once:
//   static auto* const jvm = ::testing::AddGlobalTestEnvironment(new JvmTestEnvironment);
class JvmTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // The document directory the Java side writes into ("-Dquillora.dataDir").
    static const std::string& dataDir();
    // The read time-out the desktop HTTP transport uses in tests, in milliseconds.
    static constexpr int kReadTimeoutMs = 2000;
};
