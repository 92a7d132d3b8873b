#pragma once

#include <vector>

namespace engine {
class Sprite;
}
struct Segment;
class VortelGameRoom;

// Marks the room's geometry in the play scene while looking into play: the plate centre, the
// four inner walls and the shooter with its reach.
class VortelGameDebugger {
public:
    explicit VortelGameDebugger(VortelGameRoom* room) : room_(room) {}
    ~VortelGameDebugger();
    VortelGameDebugger(const VortelGameDebugger&) = delete;
    VortelGameDebugger& operator=(const VortelGameDebugger&) = delete;

    void addDebugMarkToScene();
    const std::vector<engine::Sprite*>& getMarks() const { return marks_; }

private:
    engine::Sprite* addMark(const char* frameName);
    void addWallBar(const Segment& wall);

    VortelGameRoom* room_;
    std::vector<engine::Sprite*> marks_;
};
