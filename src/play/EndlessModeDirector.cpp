/*
 * Links the endless rules to the dialogs of a play scene, copying scores and gift state from the
 * shared manager into an info struct for the dialog to show. The constructor builds the three
 * dialogs at once, so the play director must already have its scene. A won round is recorded
 * before it is shown, while a finished game is shown after a delay and then submitted. A yes in
 * the quit dialog joins that same game-end path.
 */
#include "src/play/EndlessModeDirector.h"

#include "src/router/GameManager.h"
#include "src/foundation/StatisticsManager.h"
#include "src/play/EndlessGameEndDialog.h"
#include "src/play/EndlessModeManager.h"
#include "src/play/EndlessQuitConfirmDialog.h"
#include "src/play/EndlessRoundWinDialog.h"
#include "src/play/PlaySceneButtonsManager.h"
#include "src/play/VortelGameDirector.h"
#include "src/play/VortelGameScene.h"

namespace {

GameManager* game()
{
    return GameManager::sharedInstance();
}

EndlessModeManager* rules()
{
    return game()->getEndlessModeManager();
}

// Made, handed to the scene's node tree and given the play director.
template <typename Dialog>
Dialog* addDialog(VortelGameDirector* director)
{
    Dialog* dialog = new Dialog();
    // The pool will drop the reference made by new, so the dialog must join the node tree right
    // away to stay alive.
    dialog->autorelease();
    director->getScene()->addGameWinDialogToScene(dialog);
    dialog->setMainDirector(director);
    return dialog;
}

} // namespace

EndlessModeDirector::EndlessModeDirector(VortelGameDirector* director) : director_(director)
{
    createRoundWinDialog();
    createGameEndDialog();
    createQuitConfirmDialog();
}

void EndlessModeDirector::createRoundWinDialog()
{
    roundWinDialog_ = addDialog<EndlessRoundWinDialog>(director_);
}

void EndlessModeDirector::createGameEndDialog()
{
    gameEndDialog_ = addDialog<EndlessGameEndDialog>(director_);
    gameEndDialog_->setCallbackWhenCloseButtonClicked([] { game()->backToMainMenuFromEndlessModeScene(); });
    EndlessGameEndDialog* dialog = gameEndDialog_;
    gameEndDialog_->setCallbackWhenClickLeaderboardButton([dialog] {
        StatisticsManager::sharedInstance()->onClickEndlessModeGameEndLeaderboardButton();
        game()->backToMainMenuSceneAndShowLeaderboard();
        // An empty callback takes over after the first tap, so another tap neither logs nor leaves
        // again. This stays last because it replaces the function that is running, and its
        // captures may go with it.
        dialog->setCallbackWhenClickLeaderboardButton([] {});
    });
}

void EndlessModeDirector::createQuitConfirmDialog()
{
    quitConfirmDialog_ = addDialog<EndlessQuitConfirmDialog>(director_);
    quitConfirmDialog_->setCallbackWhenNoButtonClicked([this] {
        quitConfirmDialog_->hide();
        director_->resumeWhenEndlessQuitConfirmDialogIsHidden();
    });
    // Unlike no, yes does not resume play; it goes straight on to the game end.
    quitConfirmDialog_->setCallbackWhenYesButtonClicked([this] {
        quitConfirmDialog_->hide();
        onGameEnd();
    });
}

void EndlessModeDirector::onGameWin()
{
    director_->getScene()->fadeInBlackMask();
    int score = 0;
    int moons = 0;
    director_->getCurrentRoundScoreAndStars(score, moons);
    EndlessModeManager* manager = rules();
    // Must precede the reads below, as it adds the round to the total: 3000 before and a round of
    // 1200 show as 4200.
    manager->onRoundWin(score, moons);
    EndlessRoundWinDialogInfo info;
    info.moons = moons;
    info.roundScore = score;
    info.totalScore = manager->getTotalScore();
    if (manager->isRoundsWinRewardActive()) {
        info.roundsToGift = manager->getRoundsToGift();
        // Each call draws a gift at random, so it is drawn once and handed on. Without an active
        // reward the info keeps its defaults.
        info.giftType = manager->getGiftBoxPowerUpType();
    }
    roundWinDialog_->showUp(info);
}

void EndlessModeDirector::onGameEnd()
{
    director_->runInFuture([this] { showGameEnd(); }, kGameEndDelay);
}

void EndlessModeDirector::showGameEnd()
{
    EndlessModeManager* manager = rules();
    EndlessGameEndDialogInfo info;
    info.totalScore = manager->getTotalScore();
    info.bestScore = manager->getBestScore();
    info.isNewRecord = manager->isNewRecordOfLastRound();
    // A gift needs both a record in this game and a reward that was active when the game started.
    if (info.isNewRecord && manager->isNewRecordRewardActive()) {
        info.giftType = manager->getGiftBoxPowerUpType();
    }
    gameEndDialog_->showUp(info);
    manager->onGameEnd();
}

void EndlessModeDirector::onBackButtonClicked()
{
    // Index 0 is the first round, so no finished round would be lost and the game is left without
    // asking. From index 1 on the player must confirm.
    if (rules()->getRoundIndex() <= 0) {
        game()->backToMainMenuFromEndlessModeScene();
        return;
    }
    director_->getButtonsManager()->hideConfigButtons();
    quitConfirmDialog_->showUp();
}
