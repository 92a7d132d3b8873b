/*
 * Feeds two pools of scraps, one per chocolate layer, and ticks them only while something flies.
 * Either drop sets the shared active flag, and both layers use the ball sprite scale read from the
 * room once at construction.
 */
#include "src/playfield/ChocolateScrapsManager.h"

#include "src/playfield/VortelGameRoom.h"

ChocolateScrapsManager::ChocolateScrapsManager(VortelGameRoom* room)
    : scale_(room->getBallSpriteScale()), bottomLayerPacks_(room, "ChocolateScrap", 8),
      secondLayerPacks_(room, "ChocolateSecondLayerScrap", 3)
{
}

void ChocolateScrapsManager::dropBottomLayerScraps(const engine::Vec2& point, float rotation)
{
    bottomLayerPacks_.drop(point, rotation, scale_);
    active_ = true;
}

void ChocolateScrapsManager::dropSecondLayerScraps(const engine::Vec2& point, float rotation)
{
    secondLayerPacks_.drop(point, rotation, scale_);
    active_ = true;
}

void ChocolateScrapsManager::tick(float dt)
{
    if (!active_) {
        return;
    }
    tickBottomLayerScraps(dt);
    tickSecondLayerScraps(dt);
    // Worked out after both halves have ticked, so one layer still in flight keeps the other's
    // tick running too. Calling a half directly leaves the flag as it was.
    active_ = !bottomLayerPacks_.isEmpty() || !secondLayerPacks_.isEmpty();
}

void ChocolateScrapsManager::tickBottomLayerScraps(float dt)
{
    bottomLayerPacks_.tick(dt);
}

void ChocolateScrapsManager::tickSecondLayerScraps(float dt)
{
    secondLayerPacks_.tick(dt);
}
