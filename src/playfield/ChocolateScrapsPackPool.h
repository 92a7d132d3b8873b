#pragma once

#include "src/playfield/ChocolateScrapsPack.h"
#include "src/playfield/RecyclingList.h"

#include "engine/math/Vec2.h"

#include <string>

class VortelGameRoom;

// Active and free packs of one kind of scrap; a finished pack is reused by the next drop.
class ChocolateScrapsPackPool {
public:
    ChocolateScrapsPackPool(VortelGameRoom* room, std::string framePrefix, int scrapCount);

    void drop(const engine::Vec2& point, float rotation, float scale);
    void tick(float dt);

    bool isEmpty() const { return packs_.empty(); }
    size_t getActiveCount() const { return packs_.activeCount(); }
    size_t getFreeCount() const { return packs_.freeCount(); }
    const RecyclingList<ChocolateScrapsPack>::List& getActivePacks() const { return packs_.active(); }

private:
    VortelGameRoom* room_;
    std::string framePrefix_;
    int scrapCount_;
    RecyclingList<ChocolateScrapsPack> packs_;
};
