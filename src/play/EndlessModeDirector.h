#pragma once

class VortelGameDirector;

// The endless game's side of a play scene. So far only its exits: a won round goes on to the
// next round, a lost game and the back button go to the main menu.
class EndlessModeDirector {
public:
    explicit EndlessModeDirector(VortelGameDirector* director);

    void onGameWin();
    void onGameEnd();
    void onBackButtonClicked();

private:
    VortelGameDirector* director_;
};
