/*
 * Declares the state behind the opening picture: two labels that own the movement, raw sprite
 * pointers for the pictures and digits, and the two end points. A caller starts it with activate,
 * then feeds tick while isActive holds.
 */
#pragma once

#include "engine/math/Vec2.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}
class LevelStartLabel;
class VortelGameDirector;

// The level (or endless round) picture with its number that sweeps down across the plate when
// play starts.
class LevelStartAnimator {
public:
    static constexpr float kDelay = 0.2f;
    static constexpr float kDuration = 1.8f;

    explicit LevelStartAnimator(VortelGameDirector* director);
    // LevelStartLabel is only forward declared here, so the destructor has to be defined where
    // that type is complete; unique_ptr can't delete it otherwise.
    ~LevelStartAnimator();
    LevelStartAnimator(const LevelStartAnimator&) = delete;
    LevelStartAnimator& operator=(const LevelStartAnimator&) = delete;

    void activate(int index);
    // Only while active.
    void tick(float dt);
    bool isActive() const { return active_; }

    engine::Sprite* getNumberPicture() const { return numberPicture_; }
    const std::vector<engine::Sprite*>& getDigitSprites() const { return digitSprites_; }
    // Horizontal step after a digit: 1 takes 39 and everything else 49, so "11" advances 78 and
    // "10" advances 88.
    static int digitAdvance(int digit) { return digit == 1 ? 39 : 49; }
    // Appends n's decimal digits, most significant first.
    static void getDigits(std::vector<int>& list, int n);

private:
    void addLevelNumber(int index);
    float addLevelDigit(int digit, const engine::Vec2& origin, float offset);

    VortelGameDirector* director_;
    bool active_ = false;
    std::unique_ptr<LevelStartLabel> numberLabel_;
    std::unique_ptr<LevelStartLabel> goLabel_;
    engine::Sprite* numberPicture_ = nullptr;
    engine::Sprite* goPicture_ = nullptr;
    std::vector<engine::Sprite*> digitSprites_;
    engine::Vec2 startPoint_;
    engine::Vec2 endPoint_;
    bool classic_ = true;
};
