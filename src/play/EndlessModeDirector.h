#pragma once

class EndlessGameEndDialog;
class EndlessQuitConfirmDialog;
class EndlessRoundWinDialog;
class VortelGameDirector;

// The endless side of a play scene: a won round shows the round-win dialog (which starts the
// next round), a lost game the game-end dialog, and the HUD's back button quits or asks first.
// The dialogs belong to the play scene's node tree; this keeps pointers to them.
class EndlessModeDirector {
public:
    static constexpr float kGameEndDelay = 0.5f;

    explicit EndlessModeDirector(VortelGameDirector* director);
    EndlessModeDirector(const EndlessModeDirector&) = delete;
    EndlessModeDirector& operator=(const EndlessModeDirector&) = delete;

    void onGameWin();
    // The game-end dialog and the league submission 0.5 s later.
    void onGameEnd();
    void onBackButtonClicked();
    void createRoundWinDialog();

    EndlessRoundWinDialog* getRoundWinDialog() const { return roundWinDialog_; }
    EndlessGameEndDialog* getGameEndDialog() const { return gameEndDialog_; }
    EndlessQuitConfirmDialog* getQuitConfirmDialog() const { return quitConfirmDialog_; }

private:
    void createGameEndDialog();
    void createQuitConfirmDialog();
    void showGameEnd();

    VortelGameDirector* director_;
    EndlessRoundWinDialog* roundWinDialog_ = nullptr;
    EndlessGameEndDialog* gameEndDialog_ = nullptr;
    EndlessQuitConfirmDialog* quitConfirmDialog_ = nullptr;
};
