/*
 * Gives each settings test its own directory, clock, random source and key storage by swapping
 * them into process-wide slots. SetUp fills those slots before a test builds its stores or
 * managers, and TearDown empties them again. A derived fixture that overrides either has to call
 * the base version: first in SetUp, last in TearDown.
 */
#pragma once

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Random.h"
#include "src/foundation/FileKeyStorage.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

// A fresh document directory, a fixed clock at 2017-01-01 00:00 UTC, a scripted key source and
// the key file of a run without the Java side (the binary hosts a VM for its bridge tests).
class SettingsTestFixture : public ::testing::Test {
protected:
    static constexpr long long kReferenceTime = 1483228800;

    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        previousWritablePath_ = files()->getWritablePath();
        ASSERT_TRUE(files()->setWritablePath(directory_.path()));
        engine::Clock::setCurrent(&clock_);
        // Keys come out as "0123456789ABCDEFGHIJKLMNOPQRSTUV".
        engine::Random::setRandomDeviceSource(countingSource());
        ProtectedKeyStorage::setCurrent(&fileKeys_);
    }

    void TearDown() override
    {
        // Clock and key storage are installed as pointers to members of this fixture, so they have
        // to be taken out before those members are destroyed.
        ProtectedKeyStorage::setCurrent(nullptr);
        engine::Random::setRandomDeviceSource(nullptr);
        engine::Clock::setCurrent(nullptr);
        files()->setWritablePath(previousWritablePath_);
    }

    static engine::Random::Source countingSource()
    {
        std::vector<uint32_t> values;
        // The values 0 to 35 cover the 32 characters of one key: 0 becomes '0', 10 becomes 'A' and
        // 31 becomes 'V'.
        for (uint32_t i = 0; i < 36; ++i) {
            values.push_back(i);
        }
        return engine::Random::scripted(values);
    }

    static engine::FileUtils* files() { return engine::FileUtils::sharedFileUtils(); }

    std::string settingsPath() const { return directory_.path() + "user_data.json"; }
    std::string settingsText() const { return files()->getStringFromFile(settingsPath()); }
    // A failed ASSERT leaves just this helper; the calling test is marked as failed but runs on.
    void writeSettings(const std::string& text) { ASSERT_TRUE(files()->writeStringToFile(text, settingsPath())); }

    static std::string fixture(const std::string& name)
    {
        return files()->getStringFromFile(std::string(QUILLORA_FIXTURES_DIR) + "/settings/" + name);
    }

    FileKeyStorage fileKeys_;
    engine::ManualClock clock_{kReferenceTime};
    TemporaryDirectory directory_;
    std::string previousWritablePath_;
};
