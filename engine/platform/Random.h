#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// The two random sources of the game: the system source (a fresh 32-bit value per draw,
// taken modulo the number of choices) and the random device (seeds for a Mersenne Twister).
// Tests replace either one with a seeded or scripted source.
class Random {
public:
    using Source = std::function<uint32_t()>;

    static uint32_t systemRandom();
    static uint32_t randomDevice();
    // The seed of a gameplay shuffle: the random device, or in a repeatable run (see
    // setShuffleFromGameplay) a draw from the system source, so a seeded replay shuffles alike.
    static uint32_t shuffleSeed();

    // An empty source restores the real one. A source must not draw from Random itself.
    static void setSystemRandomSource(Source source);
    static void setRandomDeviceSource(Source source);
    static void setShuffleFromGameplay(bool fromGameplay);

    // A reproducible source: a 32-bit Mersenne Twister with this seed.
    static Source seeded(uint32_t seed);
    // Gives the values in order, then starts again from the first; {} gives zeros.
    static Source scripted(std::vector<uint32_t> values);
};

} // namespace engine
