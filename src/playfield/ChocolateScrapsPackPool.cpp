#include "src/playfield/ChocolateScrapsPackPool.h"

#include "src/playfield/ChocolateScrapsPack.h"
#include "src/playfield/VortelGameRoom.h"

#include <utility>

ChocolateScrapsPackPool::ChocolateScrapsPackPool(VortelGameRoom* room, std::string framePrefix, int scrapCount)
    : room_(room), framePrefix_(std::move(framePrefix)), scrapCount_(scrapCount)
{
}

ChocolateScrapsPackPool::~ChocolateScrapsPackPool() = default;

void ChocolateScrapsPackPool::drop(const engine::Vec2& point, float rotation, float scale)
{
    if (freePacks_.empty()) {
        activePacks_.push_back(
            std::make_unique<ChocolateScrapsPack>(room_, room_->getScrapsNode(), framePrefix_, scrapCount_, scale));
    } else {
        activePacks_.splice(activePacks_.end(), freePacks_, freePacks_.begin());
    }
    activePacks_.back()->drop(point, rotation);
}

void ChocolateScrapsPackPool::tick(float dt)
{
    for (auto it = activePacks_.begin(); it != activePacks_.end();) {
        (*it)->tick(dt);
        if ((*it)->isActive()) {
            ++it;
        } else {
            auto next = std::next(it);
            freePacks_.splice(freePacks_.end(), activePacks_, it);
            it = next;
        }
    }
}
