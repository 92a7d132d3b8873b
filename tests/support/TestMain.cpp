#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
// The leak checker can fault reading a dynamic thread-local block of the software GL driver
// at exit, so it is not told of them. A binary that hosts the VM has its own, stronger settings.
extern "C" __attribute__((weak)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

// Every test binary runs headless, silent, on a fixed time zone and with a bounded llvmpipe,
// whichever runner starts it; a value already set in the environment wins.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("TZ", "UTC", 0);
    tzset();
    // A forked child inherits none of the parent's threads (the VM's, the GL driver's, the
    // decode workers'), only whatever locks they held: a death test starts its child afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
