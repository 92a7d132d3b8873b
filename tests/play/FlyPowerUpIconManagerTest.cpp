#include "PlaySceneFixture.h"

#include "src/gameui/FlyPowerUpIconManager.h"

// The manager flies on the director's queue; the scene's own one stays untouched.
using FlyPowerUpIconManagerTest = PlaySceneFixture;

TEST_F(FlyPowerUpIconManagerTest, ArrivalWaitsForTheFlightAndTheFade)
{
    FlyPowerUpIconManager icons(game());
    struct Case {
        engine::Vec2 from;
        engine::Vec2 to;
        float arrival;
    };
    // Speed is one window width (540 points) per second.
    const Case cases[] = {{{100.0f, 100.0f}, {100.0f, 100.0f}, 0.2f}, {{0.0f, 300.0f}, {540.0f, 300.0f}, 1.2f}};
    for (const Case& c : cases) {
        int arrivals = 0;
        icons.setCallbackWhenIconReachTarget([&arrivals] { ++arrivals; });
        icons.flyLollipopIcon(c.from, c.to, 1.0f, 0.5f);
        game()->tickQueuedFunctions(c.arrival - 0.01f);
        EXPECT_EQ(arrivals, 0);
        game()->tickQueuedFunctions(0.02f);
        EXPECT_EQ(arrivals, 1) << c.arrival;
    }
}
