/*
 * Passes each confirm button on to the scene's matching handler, doing nothing if the scene
 * pointer is null.
 */
#include "src/menus/MiniGameSceneConfirmDialogDelegate.h"

#include "src/menus/MiniGameScene.h"

void MiniGameSceneConfirmDialogDelegate::onYesButtonPressed()
{
    if (scene_ != nullptr)
        scene_->onConfirmDialogYesButtonClicked();
}

void MiniGameSceneConfirmDialogDelegate::onNoButtonPressed()
{
    if (scene_ != nullptr)
        scene_->onConfirmDialogNoButtonClicked();
}
