#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// Every test binary runs headless, silent, on a fixed time zone and with a bounded llvmpipe,
// whichever runner starts it; a value already set in the environment wins.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("TZ", "UTC", 0);
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
