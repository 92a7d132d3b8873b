/*
 * Hands out scrap packs for drops and takes them back once their pieces have finished, so that
 * repeated drops need few new sprites.
 */
#include "src/playfield/ChocolateScrapsPackPool.h"

#include "src/playfield/VortelGameRoom.h"

#include <utility>

ChocolateScrapsPackPool::ChocolateScrapsPackPool(VortelGameRoom* room, std::string framePrefix, int scrapCount)
    : room_(room), framePrefix_(std::move(framePrefix)), scrapCount_(scrapCount)
{
}

void ChocolateScrapsPackPool::drop(const engine::Vec2& point, float rotation, float scale)
{
    // The scale goes only into a newly made pack; a reused one keeps the scale it was built with.
    packs_
        .take([&] {
            return std::make_unique<ChocolateScrapsPack>(room_, room_->getScrapsNode(), framePrefix_, scrapCount_,
                                                         scale);
        })
        .drop(point, rotation);
}

void ChocolateScrapsPackPool::tick(float dt)
{
    // The pack moves first and is then judged, so it is given back in the same tick in which its
    // last scrap ends.
    packs_.recycleFinished([dt](ChocolateScrapsPack& pack) {
        pack.tick(dt);
        return !pack.isActive();
    });
}
