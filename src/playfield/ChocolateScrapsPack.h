#pragma once

#include "engine/math/Vec2.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class ChocolateScrap;
class VortelGameRoom;

// The scraps of one broken layer: frames "<prefix><index>.png", made from the highest index down.
class ChocolateScrapsPack {
public:
    ChocolateScrapsPack(VortelGameRoom* room, engine::Node* parent, const std::string& framePrefix, int count,
                        float scale);
    ~ChocolateScrapsPack();
    ChocolateScrapsPack(const ChocolateScrapsPack&) = delete;
    ChocolateScrapsPack& operator=(const ChocolateScrapsPack&) = delete;

    // Makes the scraps anew, as the constructor does.
    void createScraps();
    void drop(const engine::Vec2& point, float rotation);
    // Active while any scrap flies.
    void tick(float dt);

    bool isActive() const { return active_; }
    const std::vector<std::unique_ptr<ChocolateScrap>>& getScraps() const { return scraps_; }

private:
    VortelGameRoom* room_;
    engine::Node* parent_;
    std::string framePrefix_;
    int count_;
    float scale_;
    bool active_ = false;
    std::vector<std::unique_ptr<ChocolateScrap>> scraps_;
};
