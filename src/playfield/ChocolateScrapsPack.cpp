/*
 * Throws a fixed set of scraps together from one point and reports when the last has landed. The
 * scraps are made once and thrown again by each drop; their random speeds spread them apart.
 */
#include "src/playfield/ChocolateScrapsPack.h"

#include "src/playfield/ChocolateScrap.h"

ChocolateScrapsPack::ChocolateScrapsPack(VortelGameRoom* room, engine::Node* parent, const std::string& framePrefix,
                                         int count, float scale)
    : room_(room), parent_(parent), framePrefix_(framePrefix), count_(count), scale_(scale)
{
    createScraps();
}

void ChocolateScrapsPack::createScraps()
{
    scraps_.clear();
    // A count of 3 makes the frames 2, 1 and 0, in that order.
    for (int index = count_ - 1; index >= 0; --index) {
        scraps_.push_back(
            std::make_unique<ChocolateScrap>(room_, parent_, framePrefix_ + std::to_string(index) + ".png", scale_));
    }
}

// Defined here because the header only declares ChocolateScrap, and unique_ptr needs the full type
// to delete it.
ChocolateScrapsPack::~ChocolateScrapsPack() = default;

void ChocolateScrapsPack::drop(const engine::Vec2& point, float rotation)
{
    active_ = true;
    for (const auto& scrap : scraps_) {
        scrap->drop(point, rotation);
    }
}

void ChocolateScrapsPack::tick(float dt)
{
    if (!active_) {
        return;
    }
    bool flying = false;
    for (const auto& scrap : scraps_) {
        // Kept out of the || below, which would stop at the first flying scrap and leave the
        // others unmoved.
        scrap->tick(dt);
        flying = flying || scrap->isFlying();
    }
    active_ = flying;
}
