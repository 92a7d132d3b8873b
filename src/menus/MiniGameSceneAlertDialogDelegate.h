#pragma once

#include "src/menus/AlertDialogDelegate.h"

class MiniGameScene;

// Hands the coin mini game's alert answers to the scene.
class MiniGameSceneAlertDialogDelegate : public AlertDialogDelegate {
public:
    explicit MiniGameSceneAlertDialogDelegate(MiniGameScene* scene) : scene_(scene) {}
    void onOkButtonPressed() override;
    void onStoreButtonPressed() override;

private:
    MiniGameScene* scene_;
};
