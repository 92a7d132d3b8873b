#pragma once

// An owner that shows the old store over itself and hears its back and close buttons.
class GameStoreSceneHost {
public:
    virtual void onGameStoreBackButtonPressed() = 0;
    virtual void onGameStoreCloseButtonReleased() = 0;

protected:
    ~GameStoreSceneHost() = default;
};
