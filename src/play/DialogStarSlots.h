#pragma once

namespace engine {
class Node;
}
class VortelGameDirector;

// The three tilted star (or moon) slots of the win dialogs: each an empty slot with its star on
// top, and the first `count` stars popping in at 0.4, 0.8 and 1.2 s with their sounds.
class DialogStarSlots {
public:
    // Returns the time after the last star: 0.4 s per lit star plus 0.4 s.
    static float add(VortelGameDirector* director, engine::Node* panel, const char* slotFrame, const char* starFrame,
                     int count);
};
