/*
 * Draws the room's geometry over the game: a dot at the room's origin, a bar along each inner
 * wall, and a dot and a ball-sized ring at the shooter. Positions go from room to scene
 * coordinates before they reach a sprite. Every mark is created through addMark, which records it
 * so that the destructor can release it.
 */
#include "src/playfield/VortelGameDebugger.h"

#include "src/playfield/Segment.h"
#include "src/playfield/VortelGameRoom.h"

#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {
constexpr int kMarkZOrder = 100;
constexpr float kBarThickness = 2.0f;
} // namespace

VortelGameDebugger::~VortelGameDebugger()
{
    for (engine::Sprite*& mark : marks_) {
        VortelGameRoom::releasePlayFieldSprite(mark);
    }
}

engine::Sprite* VortelGameDebugger::addMark(const char* frameName)
{
    engine::Sprite* mark = VortelGameRoom::createSprite(room_->getGameNode(), frameName, kMarkZOrder);
    marks_.push_back(mark);
    return mark;
}

// Marks are placed once from the current geometry and do not follow later changes; another call
// adds a second set on top.
void VortelGameDebugger::addDebugMarkToScene()
{
    const float u = room_->getUIScale();
    engine::Sprite* centre = addMark("DebugRedDot.png");
    centre->setScale(0.2f * u);
    centre->setPosition(room_->roomToScenePosition(engine::Vec2()));
    for (const Segment* wall : {&room_->getInnerLeftWall(), &room_->getInnerTopWall(), &room_->getInnerRightWall(),
                                &room_->getInnerBottomWall()}) {
        addWallBar(*wall);
    }
    const engine::Vec2 shooter = room_->roomToScenePosition(room_->getShooterPosition());
    engine::Sprite* dot = addMark("DebugRedDot.png");
    dot->setScale(0.2f * u);
    dot->setPosition(shooter);
    engine::Sprite* ring = addMark("RoundCircle.png");
    ring->setColor(engine::Color3B{0, 255, 255});
    const float width = ring->getContentSize().width;
    if (width > 0.0f) {
        ring->setScale(room_->roomToSceneLength(2.0f * VortelGameRoom::kBallRadius) / width);
    }
    ring->setPosition(shooter);
}

// Both ends are converted first, so the length and angle are already those of the scene. The bar
// is stretched to that length and placed at the midpoint, which relies on the sprite's anchor
// being its centre. An image 8 high gets a vertical scale of 2 / 8 = 0.25.
void VortelGameDebugger::addWallBar(const Segment& wall)
{
    engine::Sprite* bar = addMark("DebugSquare.png");
    const engine::Vec2 start = room_->roomToScenePosition(wall.start);
    const engine::Vec2 end = room_->roomToScenePosition(wall.end);
    const engine::Vec2 along = end - start;
    const engine::Size size = bar->getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        bar->setScaleX(along.length() / size.width);
        bar->setScaleY(kBarThickness / size.height);
    }
    bar->setPosition((start + end) * 0.5f);
    // The engine turns clockwise.
    bar->setRotation(-std::atan2(along.y, along.x) * 180.0f / 3.14159265f);
}
