#include "GameShellFixture.h"

#include "engine/base/MainThreadQueue.h"
#include "src/foundation/UserDataManager.h"
#include "src/league/LeaderboardManager.h"
#include "src/play/EndlessModeManager.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

class GameShellServicesTest : public GameShellFixture {};

} // namespace

// The league reaches the game's endless rules only through the callback the shell registered.
TEST_F(GameShellServicesTest, ANewLeagueOnTheNetworkThreadBecomesTheEndlessBestScore)
{
    EndlessModeManager* endless = game()->getEndlessModeManager();
    ASSERT_NE(endless, nullptr);
    const int leagueId = 424242;
    std::thread network(
        [leagueId] { LeaderboardManager::sharedInstance()->checkWhetherNewLeagueStarted(leagueId, 300); });
    network.join();
    director()->getMainThreadQueue()->drain();
    EXPECT_EQ(endless->getBestScore(), 300);
    EXPECT_EQ(UserDataManager::sharedInstance()->getEndlessModeBestScore(), 300);

    // A league already attended is not new.
    std::thread again([leagueId] { LeaderboardManager::sharedInstance()->checkWhetherNewLeagueStarted(leagueId, 5); });
    again.join();
    director()->getMainThreadQueue()->drain();
    EXPECT_EQ(endless->getBestScore(), 300);
}

// A login submits the score kept from an endless game once the router's rule opens endless
// mode: the league client asks the rule the shell registered.
TEST_F(GameShellServicesTest, ALoginSubmitsTheKeptScoreOnceTheRouterOpensEndlessMode)
{
    UserDataManager* user = UserDataManager::sharedInstance();
    user->saveEndlessModeServerToken("T1");
    user->saveEndlessModePlayerID(5);
    user->saveEndlessModeUnsubmitScore(120);
    user->saveEncryptedIntValue(60, "CFGStarCount");
    user->saveLastUnlockedLevelIndex(30);
    ASSERT_TRUE(game()->isEndlessModeUnlocked());
    JavaDoubles::setAnswer("Quillora.processURLLoaderRequestJNI", R"(200:{"code":200,"player":{"id":5,"avatar":2}})");
    LeaderboardManager::sharedInstance()->updatePlayerInfoFromServer();
    const auto submitted = [] {
        for (const std::string& call : JavaDoubles::calls()) {
            if (call.find("processURLLoaderPostRequestJNI") != std::string::npos &&
                call.find("/league/submit") != std::string::npos)
                return true;
        }
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!submitted() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(submitted()) << "asked by the login's reply";
}
