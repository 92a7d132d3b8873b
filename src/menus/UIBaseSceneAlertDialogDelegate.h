/*
 * An alert delegate that ignores both buttons and merely carries a scene pointer.
 */
#pragma once

#include "src/menus/AlertDialogDelegate.h"

class UIBaseScene;

// A menu scene's alert answers; neither does anything.
class UIBaseSceneAlertDialogDelegate : public AlertDialogDelegate {
public:
    explicit UIBaseSceneAlertDialogDelegate(UIBaseScene* scene) : scene_(scene) {}
    void onOkButtonPressed() override {}
    void onStoreButtonPressed() override {}
    UIBaseScene* getScene() const { return scene_; }

private:
    // Borrowed: this class never deletes it or checks for null.
    UIBaseScene* scene_;
};
