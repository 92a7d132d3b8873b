#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Random::setSystemRandomSource(nullptr);
        Random::setRandomDeviceSource(nullptr);
        Random::setShuffleFromGameplay(false);
    }
};

// A shuffle seed comes from the random device, unless the run is made repeatable: then from the
// gameplay source, which leaves the device (cipher keys) alone.
TEST_F(RandomTest, AShuffleSeedFollowsTheGameplaySourceOnlyInARepeatableRun)
{
    Random::setSystemRandomSource(Random::scripted({7}));
    Random::setRandomDeviceSource(Random::scripted({42}));
    EXPECT_EQ(Random::shuffleSeed(), 42u);
    Random::setShuffleFromGameplay(true);
    EXPECT_EQ(Random::shuffleSeed(), 7u);
    EXPECT_EQ(Random::randomDevice(), 42u);
}

TEST_F(RandomTest, ScriptedSourcesRepeatTheirValuesInOrder)
{
    Random::setSystemRandomSource(Random::scripted({7, 0xFFFFFFFFu, 3}));
    Random::setRandomDeviceSource(Random::scripted({42}));
    const uint32_t expected[] = {7, 0xFFFFFFFFu, 3, 7};
    for (uint32_t value : expected) {
        EXPECT_EQ(Random::systemRandom(), value);
    }
    EXPECT_EQ(Random::randomDevice(), 42u);
    EXPECT_EQ(Random::randomDevice(), 42u);

    Random::setSystemRandomSource(Random::scripted({}));
    EXPECT_EQ(Random::systemRandom(), 0u);
}

TEST_F(RandomTest, SeededSourceIsTheStandardMersenneTwister)
{
    Random::setSystemRandomSource(Random::seeded(5489));
    // The 10000th value of the default-seeded mt19937, fixed by the C++ standard.
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) {
        value = Random::systemRandom();
    }
    EXPECT_EQ(value, 4123659995u);
}

TEST_F(RandomTest, RealSourcesGiveFreshValues)
{
    Random::setSystemRandomSource(Random::scripted({1}));
    Random::setSystemRandomSource(nullptr);
    std::set<uint32_t> system;
    std::set<uint32_t> device;
    for (int i = 0; i < 16; ++i) {
        system.insert(Random::systemRandom());
        device.insert(Random::randomDevice());
    }
    // Sixteen 32-bit draws repeat with a chance of about 3e-8.
    EXPECT_EQ(system.size(), 16u);
    EXPECT_EQ(device.size(), 16u);
}

} // namespace
