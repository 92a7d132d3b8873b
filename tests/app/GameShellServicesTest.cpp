#include "GameShellFixture.h"

#include "engine/base/MainThreadQueue.h"
#include "src/foundation/UserDataManager.h"
#include "src/league/LeaderboardManager.h"
#include "src/play/EndlessModeManager.h"

#include <thread>

namespace {

class GameShellServicesTest : public GameShellFixture {};

} // namespace

// The league reaches the game's endless rules only through the callback the shell registered.
TEST_F(GameShellServicesTest, ANewLeagueOnTheNetworkThreadBecomesTheEndlessBestScore)
{
    EndlessModeManager* endless = game()->endlessModeManager_;
    ASSERT_NE(endless, nullptr);
    const int leagueId = 424242;
    std::thread network(
        [leagueId] { LeaderboardManager::sharedInstance()->checkWhetherNewLeagueStarted(leagueId, 300); });
    network.join();
    director()->getMainThreadQueue()->drain();
    EXPECT_EQ(endless->bestScore_, 300);
    EXPECT_EQ(UserDataManager::sharedInstance()->getEndlessModeBestScore(), 300);

    // A league already attended is not new.
    std::thread again([leagueId] { LeaderboardManager::sharedInstance()->checkWhetherNewLeagueStarted(leagueId, 5); });
    again.join();
    director()->getMainThreadQueue()->drain();
    EXPECT_EQ(endless->bestScore_, 300);
}
