#pragma once

#include "src/menus/ConfirmDialogDelegate.h"

class MiniGameScene;

// Hands the coin mini game's confirm answers to the scene.
class MiniGameSceneConfirmDialogDelegate : public ConfirmDialogDelegate {
public:
    explicit MiniGameSceneConfirmDialogDelegate(MiniGameScene* scene) : scene_(scene) {}
    void onYesButtonPressed() override;
    void onNoButtonPressed() override;

private:
    MiniGameScene* scene_;
};
