#pragma once

#include "src/playfield/CheerUpInfo.h"

class VortelGameDirector;

// Turns the plate's reports of large removals into praising pop-ups. The pictures are not
// drawn yet, so a report shows nothing.
class CheerUpManager {
public:
    explicit CheerUpManager(VortelGameDirector* director);

    static bool shouldPopUpCheerUpMessage(int count) { return count > 7; }
    void addNewCheerUpInfo(const CheerUpInfo& info);

private:
    VortelGameDirector* director_;
};
