#pragma once

#include "src/gameui/UIDialogLayer.h"

// A pause dialog with the dialog base's play and back bubbles. Play pauses through the HUD's
// config menu instead, so nothing opens this one; it claims every touch while shown.
class GamePauseDialog : public UIDialogLayer {
public:
    GamePauseDialog();
    ~GamePauseDialog() override;

    void showUp();
    void hide();

    bool onTouchBegan(engine::Touch* touch) override;
};
