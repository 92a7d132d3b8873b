#pragma once

#include "engine/math/Vec2.h"

#include <list>
#include <memory>
#include <string>

namespace engine {
class Node;
}
class ChocolateScrapsPack;
class VortelGameRoom;

// Active and free packs of one kind of scrap; a finished pack is reused by the next drop.
class ChocolateScrapsPackPool {
public:
    ChocolateScrapsPackPool(VortelGameRoom* room, std::string framePrefix, int scrapCount);
    ~ChocolateScrapsPackPool();
    ChocolateScrapsPackPool(const ChocolateScrapsPackPool&) = delete;
    ChocolateScrapsPackPool& operator=(const ChocolateScrapsPackPool&) = delete;

    void drop(const engine::Vec2& point, float rotation, float scale);
    void tick(float dt);

    bool isEmpty() const { return activePacks_.empty(); }
    size_t getActiveCount() const { return activePacks_.size(); }
    size_t getFreeCount() const { return freePacks_.size(); }
    const std::list<std::unique_ptr<ChocolateScrapsPack>>& getActivePacks() const { return activePacks_; }

private:
    VortelGameRoom* room_;
    std::string framePrefix_;
    int scrapCount_;
    std::list<std::unique_ptr<ChocolateScrapsPack>> activePacks_;
    std::list<std::unique_ptr<ChocolateScrapsPack>> freePacks_;
};
