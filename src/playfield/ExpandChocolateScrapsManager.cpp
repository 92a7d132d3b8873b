/*
 * Throws the pieces of a broken expand chocolate through a single pack pool, with the room's ball
 * sprite scale read once at construction.
 */
#include "src/playfield/ExpandChocolateScrapsManager.h"

#include "src/playfield/VortelGameRoom.h"

ExpandChocolateScrapsManager::ExpandChocolateScrapsManager(VortelGameRoom* room)
    : scale_(room->getBallSpriteScale()), packs_(room, "ExpandChocolateScrap", 4)
{
}

void ExpandChocolateScrapsManager::drop(const engine::Vec2& point, float rotation)
{
    packs_.drop(point, rotation, scale_);
    active_ = true;
}

void ExpandChocolateScrapsManager::tick(float dt)
{
    if (!active_) {
        return;
    }
    packs_.tick(dt);
    // Goes idle once no pack is left in flight; the next drop wakes it again.
    active_ = !packs_.isEmpty();
}
