/*
 * Passes each alert button on to the scene's matching handler, doing nothing if the scene pointer
 * is null.
 */
#include "src/menus/MiniGameSceneAlertDialogDelegate.h"

#include "src/menus/MiniGameScene.h"

void MiniGameSceneAlertDialogDelegate::onOkButtonPressed()
{
    if (scene_ != nullptr)
        scene_->onAlertDialogOkButtonPressed();
}

void MiniGameSceneAlertDialogDelegate::onStoreButtonPressed()
{
    if (scene_ != nullptr)
        scene_->onAlertDialogStoreButtonPressed();
}
