#pragma once

#include "src/menus/AlertDialogDelegate.h"

class GameStoreScene;

// The old store's alert answers: OK does nothing, the store answer keeps its default.
class GameStoreSceneAlertDelegate : public AlertDialogDelegate {
public:
    explicit GameStoreSceneAlertDelegate(GameStoreScene* scene) : scene_(scene) {}
    void onOkButtonPressed() override {}
    GameStoreScene* getScene() const { return scene_; }

private:
    GameStoreScene* scene_;
};
