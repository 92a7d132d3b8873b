#pragma once

#include <array>

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine
class VortelGameRoom;

// The bar along the top of the play field: the share of the starting balls gone, with stars
// at 5, 50 and 100 per cent; the stars lit are the level's stars.
class ProgressBar {
public:
    static constexpr int kStarCount = 3;

    struct Star {
        engine::Sprite* star = nullptr;
        engine::Sprite* bright = nullptr;
        engine::Sprite* glow = nullptr;
        float threshold = 0.0f;
        bool lit = false;
    };

    explicit ProgressBar(VortelGameRoom* room);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Per cent of the starting balls gone; 110 marks a win that emptied the plate.
    void updateProgress(float percent);
    void activateStar(int star);

    int getActivatedStars() const { return activatedStars_; }
    const Star& getStar(int i) const { return stars_[i]; }
    engine::ProgressTimer* getFilling() const { return filling_; }
    // The value the filling shows or animates to.
    static float shownValueOf(float percent);

private:
    engine::Sprite* background_;
    engine::Sprite* fillingSprite_;
    engine::ProgressTimer* filling_ = nullptr;
    std::array<Star, kStarCount> stars_;
    int activatedStars_ = 0;
};
