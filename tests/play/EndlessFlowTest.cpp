/*
 * Endless mode is played here in a real play scene: rounds are started, dialogs are opened either
 * through the game's own callbacks or directly with chosen values, and time is stepped with run
 * between checks. SetUp clears the stored endless settings and begins a game on the shared
 * manager; startRound then advances that manager and builds the scene, so a dialog must be fetched
 * after startRound. Timed steps are tested by looking shortly before and shortly after the
 * expected moment. The manager, the user data and the random source are shared by the whole
 * process, so what a test needs from them has to be set before the game or scene that reads it
 * starts.
 */
#include "PlaySceneFixture.h"

#include "src/foundation/StatisticsManager.h"
#include "src/foundation/UserDataManager.h"
#include "src/play/EndlessGameEndDialog.h"
#include "src/play/EndlessModeDirector.h"
#include "src/play/EndlessModeManager.h"
#include "src/play/EndlessQuitConfirmDialog.h"
#include "src/play/EndlessRoundWinDialog.h"
#include "src/play/GameFailDialog.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/play/VortelGameScene.h"

#include "engine/label/LabelBMFont.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A scene change has two phases, a scene that waits to be taken up and a transition that runs.
// Asking for both lets a test check right after the tap as well as some frames later.
bool sceneChangeStarted()
{
    engine::Director* director = engine::Director::sharedDirector();
    return director->hasPendingScene() || director->isInTransition();
}

} // namespace

// An endless game in its play scene, with a scripted level order and cleared endless settings.
class EndlessFlowTest : public PlaySceneFixture {
protected:
    // The order matters: the settings are cleared before startGame, because the manager takes up
    // the best score and the gift conditions when a game begins.
    void SetUp() override
    {
        PlaySceneFixture::SetUp();
        UserDataManager* user = UserDataManager::sharedInstance();
        user->saveEndlessModeBestScore(0);
        user->saveEndlessModeUnsubmitScore(0);
        user->clearHasGetEndlessModeRoundsWinReward();
        startGame();
    }

    // A new endless game with the same level order each time.
    static void startGame()
    {
        // The scripted device value fixes the seed of the shuffle, and the empty source set
        // afterwards keeps the script from feeding later draws.
        engine::Random::setRandomDeviceSource(engine::Random::scripted({7}));
        manager()->startFromBegin();
        engine::Random::setRandomDeviceSource({});
    }

    static EndlessModeManager* manager() { return GameManager::sharedInstance()->getEndlessModeManager(); }
    EndlessModeDirector* endless() const { return game()->getEndlessModeDirector(); }

    // Rounds count from 0 and can only go forward: startRound(2) on a new game calls playNextRound
    // twice. When the manager is already at the round or past it, the loop does nothing and just a
    // new scene is built.
    void startRound(int round)
    {
        for (int i = manager()->getRoundIndex(); i < round; ++i) {
            manager()->playNextRound();
        }
        startScene(GameManager::GameModeEndless, -1);
    }
    // Aims at the room's origin, moved sideways by the offset, and waits up to 5 s until the room
    // has no shoot ball. The ASSERT leaves this helper alone, so the calling test goes on after a
    // failure.
    void shoot(float offset)
    {
        const engine::Vec2 aim = room()->roomToScenePosition(engine::Vec2()) + engine::Vec2(offset, 0.0f);
        tap(aim);
        ASSERT_TRUE(runUntil([this] { return room()->getShootBall() == nullptr; }, 5.0f));
        run(1.0f);
    }
    // The scene type is needed too, since leaving for the main menu also starts a scene change.
    bool nextRoundStarted() const
    {
        return sceneChangeStarted() &&
               GameManager::sharedInstance()->getNextSceneType() == GameManager::SceneTypeEndlessGame;
    }
    void tapNode(const engine::Node* node) { tap(worldPosition(node)); }
};

// The chain from a real shot to the next round: the shot earns the score, the callback books it in
// the manager and opens the dialog, and the dialog starts the next round by itself.
TEST_F(EndlessFlowTest, AWonRoundShowsItsDialogAndStartsTheNextRound)
{
    startRound(0);
    ASSERT_TRUE(waitUntilReadyToShoot());
    // The room's report of a won round, as it comes 1.5 s after the hexagon was reached.
    shoot(0.0f);
    game()->onEndlessModeRoundWin();
    EndlessRoundWinDialog* dialog = endless()->getRoundWinDialog();
    ASSERT_TRUE(dialog->isShown());
    int score = 0;
    int moons = 0;
    // Filled in by the game, so the dialog and the manager are compared with a third source. The
    // total equals this one score because no earlier round was won.
    game()->getCurrentRoundScoreAndStars(score, moons);
    EXPECT_GT(score, 0);
    EXPECT_EQ(manager()->getTotalScore(), score);
    EXPECT_EQ(dialog->getInfo().moons, moons);
    EXPECT_EQ(dialog->getInfo().totalScore, manager()->getTotalScore());
    // The countdown is 9 less the round index. It still reads 9 while round 0 is being reported
    // and falls to 8 once the dialog has moved the manager on to round 1.
    EXPECT_EQ(dialog->getInfo().roundsToGift, 9);
    // The stored best was cleared to 0, so any positive score is a record.
    EXPECT_TRUE(manager()->isNewRecordOfLastRound());
    EXPECT_EQ(UserDataManager::sharedInstance()->getEndlessModeBestScore(), manager()->getTotalScore());
    ASSERT_TRUE(runUntil([this] { return nextRoundStarted(); }, 6.0f));
    EXPECT_EQ(manager()->getRoundIndex(), 1);
    EXPECT_EQ(manager()->getRoundsToGift(), 8);
}

// With three moons the scores start at 1.6 s. The box begins to fade in 0.4 s later, at 2.0 s, the
// loading label at 3.0 s and the next round at 4.5 s. The runs add up to 1.95, 2.05, 2.95, 3.05,
// 4.45 and 4.55 s, so each moment is caught between two checks.
TEST_F(EndlessFlowTest, RoundWinTimelineWithTheGiftPending)
{
    startRound(0);
    EndlessRoundWinDialog* dialog = endless()->getRoundWinDialog();
    dialog->showUp({3, 1200, 5000, 1, PowerUpTypeLaserAim});
    // One round left takes the singular "round"; the table in the next test covers the plural.
    EXPECT_EQ(dialog->getGiftMessage()->getString(), "Win 1 more round to unlock.");
    run(1.95f);
    EXPECT_EQ(dialog->getGiftBox().getBox()->getOpacity(), 0);
    run(0.1f);
    EXPECT_GT(dialog->getGiftBox().getBox()->getOpacity(), 0);
    EXPECT_TRUE(dialog->getGiftBox().getLock()->isVisible());
    run(0.9f);
    EXPECT_EQ(dialog->getLoadingLabel()->getOpacity(), 0);
    run(0.1f);
    EXPECT_GT(dialog->getLoadingLabel()->getOpacity(), 0);
    run(1.4f);
    EXPECT_FALSE(nextRoundStarted());
    run(0.1f);
    EXPECT_TRUE(nextRoundStarted());
}

// A box with its message appears only while rounds are left to win. A countdown of 0 without a
// gift, or one below 0, goes straight to the loading ending.
TEST_F(EndlessFlowTest, RoundWinEndingsFollowTheGiftCountdown)
{
    struct Row {
        int roundsToGift;
        int giftType;
        bool boxShown;
        // nullptr stands for no label at all, not for an empty text.
        const char* message;
    };
    // The last row passes a gift type with a countdown of -3: the negative countdown alone must
    // keep the box hidden.
    const Row rows[] = {{2, PowerUpTypeVortelWind, true, "Win 2 more rounds to unlock."},
                        {0, PowerUpTypeNone, false, nullptr},
                        {-1, PowerUpTypeNone, false, nullptr},
                        {-3, PowerUpTypeLaserAim, false, nullptr}};
    for (const Row& row : rows) {
        // Each row needs a new scene, because the dialog of the row before has already started its
        // scene change. The manager is past round 0 by then, so no further round is played here.
        startRound(0);
        EndlessRoundWinDialog* dialog = endless()->getRoundWinDialog();
        // No moons: the scores start at 0.4 s and the loading ending follows at once.
        dialog->showUp({0, 10, 10, row.roundsToGift, row.giftType});
        EXPECT_EQ(dialog->getGiftBox().getBox()->isVisible(), row.boxShown) << row.roundsToGift;
        if (row.message != nullptr) {
            EXPECT_EQ(dialog->getGiftMessage()->getString(), row.message);
        } else {
            EXPECT_EQ(dialog->getGiftMessage(), nullptr);
        }
        // With the box this gives 0.4 + 0.4 + 0.2 + 0.8 + 1.5 = 3.3 s, without it 3.1 s. The box
        // costs the extra 0.2 s.
        const float nextRound = (row.boxShown ? 0.4f + 0.4f + 0.2f : 0.4f + 0.4f) + 0.8f + 1.5f;
        run(nextRound - 0.05f);
        EXPECT_FALSE(nextRoundStarted()) << row.roundsToGift;
        run(0.1f);
        EXPECT_TRUE(nextRoundStarted()) << row.roundsToGift;
    }
}

// With the countdown at 0 and a gift given, the dialog stops and waits for the player. The tap
// ends the claimable state at once, the gift is booked about 1 s later, and the next round follows
// about 3.3 s after the tap.
TEST_F(EndlessFlowTest, TheRoundGiftWaitsForItsTapAndIsClaimedOnce)
{
    startRound(0);
    UserDataManager* user = UserDataManager::sharedInstance();
    // SetUp does not reset the power-up counts, so the gift is measured against the count found
    // here.
    const int laserAims = user->getLaserAimCount();
    EndlessRoundWinDialog* dialog = endless()->getRoundWinDialog();
    dialog->showUp({3, 1200, 5000, 0, PowerUpTypeLaserAim});
    EXPECT_EQ(dialog->getGiftMessage()->getString(), "You have win 10 rounds!");
    // Claimable at 1.6 + 0.4 + 0.2 + 1.0 s; a tap while the lock drops does nothing.
    run(2.9f);
    // A claiming tap may land away from the box; this point is used for the early, the valid and
    // the repeated tap.
    const engine::Vec2 anywhere(50.0f, 50.0f);
    tap(anywhere);
    EXPECT_FALSE(dialog->isClaimable());
    run(0.35f);
    ASSERT_TRUE(dialog->isClaimable());
    // Far longer than the timed endings last, to show that an unclaimed gift holds the next round
    // back.
    run(10.0f);
    EXPECT_FALSE(nextRoundStarted());
    tap(anywhere);
    EXPECT_FALSE(dialog->isClaimable());
    run(0.95f);
    EXPECT_EQ(user->getLaserAimCount(), laserAims);
    run(0.1f);
    EXPECT_EQ(user->getLaserAimCount(), laserAims + 1);
    EXPECT_TRUE(user->hasGetEndlessModeRoundsWinReward());
    // A second tap after the claim must neither add another laser aim nor bring the next round
    // forward.
    tap(anywhere);
    run(2.2f);
    EXPECT_FALSE(nextRoundStarted());
    run(0.1f);
    EXPECT_TRUE(nextRoundStarted());
    EXPECT_EQ(user->getLaserAimCount(), laserAims + 1);
}

// Follows a loss from the fail dialog to the end dialog, the stored league score and the logged
// event.
TEST_F(EndlessFlowTest, ALostGameShowsTheGameEndDialogAndSubmitsTheTotal)
{
    // The sink holds a reference to this local vector, so it has to be taken out again before the
    // test returns. Other events are dropped, which lets the size check count game ends.
    std::vector<std::pair<std::string, StatisticsManager::Parameters>> events;
    StatisticsManager::sharedInstance()->setEventSink(
        [&events](const std::string& name, const StatisticsManager::Parameters* params) {
            if (name == "EndlessFail")
                events.emplace_back(name, *params);
        });
    // A score kept from an earlier game whose submit did not get through: the league takes the
    // new total in its place.
    UserDataManager::sharedInstance()->saveEndlessModeUnsubmitScore(9000);
    // startRound supplies the two finished rounds, since onRoundWin books points and moons but
    // does not advance the round. The bookings make 700 + 500 = 1200 points and 2 + 1 = 3 moons,
    // the figures expected in the dialog and the event.
    startRound(2);
    manager()->onRoundWin(700, 2);
    manager()->onRoundWin(500, 1);
    game()->getGameFailDialog()->showUpWhenHitWall();
    run(0.3f);
    game()->onGameFailDialogClosed();
    EndlessGameEndDialog* dialog = endless()->getGameEndDialog();
    // The end dialog comes about 0.5 s after the fail dialog has closed, so it is looked for at
    // 0.45 s and 0.55 s.
    run(0.45f);
    EXPECT_FALSE(dialog->isShown());
    run(0.1f);
    ASSERT_TRUE(dialog->isShown());
    EXPECT_EQ(dialog->getInfo().totalScore, 1200);
    EXPECT_EQ(dialog->getInfo().bestScore, 1200);
    EXPECT_TRUE(dialog->getInfo().isNewRecord);
    // The new-record gift needs a round gift claimed once: none in this game.
    EXPECT_EQ(dialog->getInfo().giftType, PowerUpTypeNone);
    // The new total replaces the kept 9000 although it is smaller.
    EXPECT_EQ(UserDataManager::sharedInstance()->getEndlessModeUnsubmitScore(), 1200) << "submitted to the league";
    EXPECT_EQ(manager()->getLastGameRounds(), 2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].second.at("round"), "2");
    EXPECT_EQ(events[0].second.at("moon"), "3");
    // With no gift to claim, the buttons are there as soon as the dialog is shown.
    EXPECT_FALSE(dialog->getGiftBox().getBox()->isVisible());
    EXPECT_TRUE(dialog->getLeaderboardButton()->isVisible());
    EXPECT_TRUE(dialog->getCloseButton()->isVisible());
    StatisticsManager::sharedInstance()->setEventSink(nullptr);
}

// The counterpart of the test above: a total of 0 must not overwrite a score that still waits for
// its submit.
TEST_F(EndlessFlowTest, AGameLostWithoutPointsSubmitsNothing)
{
    UserDataManager::sharedInstance()->saveEndlessModeUnsubmitScore(9000);
    startRound(0);
    game()->getGameFailDialog()->showUpWhenHitWall();
    run(0.3f);
    game()->onGameFailDialogClosed();
    run(0.6f);
    ASSERT_TRUE(endless()->getGameEndDialog()->isShown());
    EXPECT_EQ(endless()->getGameEndDialog()->getInfo().totalScore, 0);
    EXPECT_EQ(UserDataManager::sharedInstance()->getEndlessModeUnsubmitScore(), 9000) << "the kept score stays";
}

TEST_F(EndlessFlowTest, GameEndWithTheNewRecordGift)
{
    startRound(1);
    UserDataManager* user = UserDataManager::sharedInstance();
    const int vortelWinds = user->getVortelWindCount();
    EndlessGameEndDialog* dialog = endless()->getGameEndDialog();
    // Opened directly, so that the gift type is the test's choice and not the manager's.
    dialog->showUp({9000, 9000, true, PowerUpTypeVortelWind});
    EXPECT_FALSE(dialog->getCloseButton()->isVisible());
    EXPECT_FALSE(dialog->getLeaderboardButton()->isVisible());
    run(0.45f);
    EXPECT_EQ(dialog->getNewRecordLabel()->getScale(), 0.0f);
    run(0.3f);
    EXPECT_FLOAT_EQ(dialog->getNewRecordLabel()->getScale(), 1.0f);
    run(1.4f);
    const engine::Vec2 anywhere(50.0f, 50.0f);
    tap(anywhere);
    EXPECT_FALSE(dialog->isClaimable());
    run(0.1f);
    ASSERT_TRUE(dialog->isClaimable());
    tap(anywhere);
    run(1.05f);
    EXPECT_EQ(user->getVortelWindCount(), vortelWinds + 1);
    // The claim also stores its time, which makes the new-record gift inactive for the reward
    // period.
    EXPECT_FALSE(user->isEndlessModeNewRecordRewardActive(EndlessModeManager::kRewardPeriodSeconds));
    EXPECT_FALSE(dialog->getCloseButton()->isVisible());
    run(0.5f);
    EXPECT_TRUE(dialog->getCloseButton()->isVisible());
    EXPECT_TRUE(dialog->getLeaderboardButton()->isVisible());
    // Later taps go to the buttons again; the leaderboard acts on its first press only.
    run(0.6f);
    tapNode(dialog->getLeaderboardButton());
    EXPECT_EQ(GameManager::sharedInstance()->getNextSceneType(), GameManager::SceneTypeMainMenu);
    EXPECT_EQ(user->getVortelWindCount(), vortelWinds + 1);
}

// Without a new record there is nothing to claim, so the locked box and its hint are checked
// before any time has passed.
TEST_F(EndlessFlowTest, GameEndWithoutARecordShowsTheLockedGiftAtOnce)
{
    // A best to beat and the round gift claimed once: the new-record gift can be earned.
    UserDataManager::sharedInstance()->saveEndlessModeBestScore(9000);
    UserDataManager::sharedInstance()->setHasGetEndlessModeRoundsWinReward();
    // The game begun in SetUp started from cleared settings; a new one is needed for the manager
    // to take up the two values just stored.
    startGame();
    ASSERT_TRUE(manager()->isNewRecordRewardActive());
    startRound(1);
    EndlessGameEndDialog* dialog = endless()->getGameEndDialog();
    dialog->showUp({100, 9000, false, PowerUpTypeNone});
    EXPECT_TRUE(dialog->getGiftBox().getBox()->isVisible());
    EXPECT_TRUE(dialog->getGiftBox().getLock()->isVisible());
    EXPECT_TRUE(dialog->getHintLabel()->isVisible());
    run(0.6f);
    const engine::Vec2 button = worldPosition(dialog->getLeaderboardButton());
    // Pressing shrinks the button to 0.92, sliding off restores it, and lifting the finger outside
    // must not count as a click.
    touches()->touchBegan(0, button);
    EXPECT_FLOAT_EQ(dialog->getLeaderboardButton()->getScale(), 0.92f);
    touches()->touchMoved(0, engine::Vec2(5.0f, 5.0f));
    EXPECT_FLOAT_EQ(dialog->getLeaderboardButton()->getScale(), 1.0f);
    touches()->touchEnded(0, engine::Vec2(5.0f, 5.0f));
    EXPECT_FALSE(sceneChangeStarted());
    // The abandoned press must not block the other button.
    tapNode(dialog->getCloseButton());
    EXPECT_TRUE(sceneChangeStarted());
    EXPECT_EQ(GameManager::sharedInstance()->getNextSceneType(), GameManager::SceneTypeMainMenu);
}

// In round 0 the back button goes to the main menu without asking, and the game is not counted as
// ended.
TEST_F(EndlessFlowTest, BackInTheFirstRoundLeavesWithoutEndingTheGame)
{
    startRound(0);
    // Gives the game a total of 300, which an ended game would leave in both values checked last.
    // The win itself stores the unsubmitted score, so that is set back to 0 before the back button
    // is used.
    manager()->onRoundWin(300, 0);
    UserDataManager::sharedInstance()->saveEndlessModeUnsubmitScore(0);
    game()->onBackButtonClicked();
    EXPECT_TRUE(sceneChangeStarted());
    EXPECT_EQ(GameManager::sharedInstance()->getNextSceneType(), GameManager::SceneTypeMainMenu);
    EXPECT_FALSE(endless()->getQuitConfirmDialog()->isTouchEnabled());
    // The fade takes the scene away; the game was never ended.
    run(1.0f);
    EXPECT_EQ(manager()->getLastGameTotalScore(), 0);
    EXPECT_EQ(UserDataManager::sharedInstance()->getEndlessModeUnsubmitScore(), 0);
}

// From round 1 on, the back button opens the confirmation first, and Yes ends the game as a loss
// does, with the end dialog and the submitted total.
TEST_F(EndlessFlowTest, QuitConfirmationFromTheSecondRound)
{
    startRound(1);
    ASSERT_TRUE(waitUntilReadyToShoot());
    manager()->onRoundWin(2500, 0);
    // The won round has already stored 2500 as unsubmitted. Clearing it here proves that the value
    // found later was written by the end of the game.
    UserDataManager::sharedInstance()->saveEndlessModeUnsubmitScore(0);
    EndlessQuitConfirmDialog* quit = endless()->getQuitConfirmDialog();
    game()->onBackButtonClicked();
    EXPECT_FALSE(sceneChangeStarted());
    run(0.3f);
    // Released outside both buttons: the look comes back and the dialog stays.
    const engine::Vec2 yes = worldPosition(quit->getYesButton());
    touches()->touchBegan(0, yes);
    // The button rests at 0.85 and a press takes 0.9 of that, 0.765, so releasing must bring back
    // 0.85 and not 1.
    EXPECT_FLOAT_EQ(quit->getYesButton()->getScale(), 0.85f * 0.9f);
    touches()->touchEnded(0, engine::Vec2(5.0f, 5.0f));
    EXPECT_FLOAT_EQ(quit->getYesButton()->getScale(), 0.85f);
    tap(yes);
    // The second tap falls on a dialog that has already been answered and must not disturb the way
    // to the end dialog.
    tap(yes);
    EndlessGameEndDialog* end = endless()->getGameEndDialog();
    run(0.45f);
    EXPECT_FALSE(end->isShown());
    run(0.1f);
    EXPECT_TRUE(end->isShown());
    EXPECT_EQ(end->getInfo().totalScore, 2500);
    EXPECT_EQ(UserDataManager::sharedInstance()->getEndlessModeUnsubmitScore(), 2500);
    // A touch that starts while the dialog is disabled is not claimed.
    EXPECT_FALSE(quit->onTouchBegan(nullptr));
}

// No must leave the game unpaused, with no end dialog and no scene change.
TEST_F(EndlessFlowTest, NoInTheQuitConfirmationPlaysOn)
{
    startRound(1);
    ASSERT_TRUE(waitUntilReadyToShoot());
    EndlessQuitConfirmDialog* quit = endless()->getQuitConfirmDialog();
    // The second pass shows that the dialog can be opened and answered again after it has been
    // closed once.
    for (int showing = 0; showing < 2; ++showing) {
        game()->onBackButtonClicked();
        run(0.3f);
        tap(worldPosition(quit->getNoButton()));
        run(0.5f);
        EXPECT_FALSE(game()->isPaused());
        EXPECT_FALSE(endless()->getGameEndDialog()->isShown());
    }
    EXPECT_FALSE(sceneChangeStarted());
}

// Compares the textures alive after the scene has been built with the list the scene gives out, so
// a picture added to the scene but not to the list fails here by name.
TEST_F(EndlessFlowTest, EveryPictureTheSceneShowsAtItsStartIsOneItDecodesAhead)
{
    startRound(0);
    const std::vector<std::string> listed = VortelGameScene::pictureFiles();
    auto isListed = [&](const std::string& name) {
        return std::find(listed.begin(), listed.end(), name) != listed.end();
    };
    for (engine::Texture2D* texture : engine::Texture2D::liveTextures()) {
        const std::string path = texture->getSourcePath();
        // Keeps the bare file name. Without a slash rfind gives npos, and npos + 1 wraps to 0, so
        // the whole path is kept.
        const std::string name = path.substr(path.rfind('/') + 1);
        const size_t page = name.rfind("_0.png");
        // Atlases, pixels made in code, and what only the cache holds (the scene before).
        if (name.empty() || name.find(".webp") != std::string::npos || texture->getReferenceCount() < 2)
            continue;
        // A font's page picture is listed under its font file: "digits_0.png" is looked up as
        // "digits.fnt".
        if (page != std::string::npos)
            EXPECT_TRUE(isListed(name.substr(0, page) + ".fnt")) << name;
        else
            EXPECT_TRUE(isListed(name)) << name;
    }
}
