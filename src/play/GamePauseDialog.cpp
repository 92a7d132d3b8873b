/*
 * Shows and hides the pause panel with its two bubbles; touches are switched on last in showUp and
 * off first in hide, so none is taken while the dialog leaves.
 */
#include "src/play/GamePauseDialog.h"

#include "engine/base/Log.h"

GamePauseDialog::GamePauseDialog()
{
    createPlayButton();
    createBackButton();
    engine::log("[INFO] GamePauseDialog");
}

GamePauseDialog::~GamePauseDialog()
{
    engine::log("[INFO] ~GamePauseDialog");
    setTouchEnabled(false);
}

void GamePauseDialog::showUp()
{
    showPanel();
    showBackButton(0.1f);
    showPlayButton(0.15f);
    setTouchEnabled(true);
}

void GamePauseDialog::hide()
{
    setTouchEnabled(false);
    hidePlayButton(0.1f);
    hideBackButton(0.15f);
    hidePanel(0.2f);
}

bool GamePauseDialog::onTouchBegan(engine::Touch*)
{
    return true;
}
