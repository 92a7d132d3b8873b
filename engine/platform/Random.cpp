/*
 * Hands out 32-bit random values from two sources, arc4random and the kernel's getrandom, each
 * replaceable by a function. Draws and setters share one mutex, which is held while a replacement
 * runs, so one that called back into Random would deadlock. The factories at the end build
 * repeatable sources whose state sits behind a shared pointer, so copies of one source continue a
 * common sequence.
 */
#include "engine/platform/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>

namespace engine {

namespace {

std::mutex g_mutex;
Random::Source g_systemOverride;
Random::Source g_deviceOverride;
bool g_shuffleFromGameplay = false;

uint32_t readRandomDevice()
{
    uint32_t value = 0;
    for (;;) {
        ssize_t count = getrandom(&value, sizeof value, 0);
        // Only a full four-byte read is accepted; a short read or an interrupting signal goes
        // round again.
        if (count == static_cast<ssize_t>(sizeof value)) {
            return value;
        }
        if (count < 0 && errno != EINTR) {
            // Kernels without getrandom: the C library's generator reads the same pool.
            return arc4random();
        }
    }
}

} // namespace

uint32_t Random::systemRandom()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_systemOverride ? g_systemOverride() : arc4random();
}

uint32_t Random::randomDevice()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_deviceOverride ? g_deviceOverride() : readRandomDevice();
}

uint32_t Random::shuffleSeed()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Repeats the choices of systemRandom and randomDevice instead of calling them, since they
    // would lock the mutex a second time.
    if (g_shuffleFromGameplay) {
        return g_systemOverride ? g_systemOverride() : arc4random();
    }
    return g_deviceOverride ? g_deviceOverride() : readRandomDevice();
}

void Random::setShuffleFromGameplay(bool fromGameplay)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_shuffleFromGameplay = fromGameplay;
}

void Random::setSystemRandomSource(Source source)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_systemOverride = std::move(source);
}

void Random::setRandomDeviceSource(Source source)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_deviceOverride = std::move(source);
}

Random::Source Random::seeded(uint32_t seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine]() { return static_cast<uint32_t>((*engine)()); };
}

Random::Source Random::scripted(std::vector<uint32_t> values)
{
    // Pairs the values with the index of the next one: {5, 7} gives 5, 7, 5 and so on.
    auto state = std::make_shared<std::pair<std::vector<uint32_t>, size_t>>(std::move(values), 0);
    return [state]() -> uint32_t {
        // Without this, an empty list would lead to a modulo by zero below.
        if (state->first.empty()) {
            return 0;
        }
        uint32_t value = state->first[state->second];
        state->second = (state->second + 1) % state->first.size();
        return value;
    };
}

} // namespace engine
