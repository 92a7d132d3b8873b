#pragma once

class VortelGameDirector;

// The level or round picture that sweeps across the plate at the start. So far it keeps only
// its active state: activated once at the start, inactive again when its sweep would end.
class LevelStartAnimator {
public:
    static constexpr float kSweepEnd = 0.2f + 1.8f;

    explicit LevelStartAnimator(VortelGameDirector* director);

    void activate(int index);
    void tick(float dt);
    bool isActive() const { return active_; }

private:
    VortelGameDirector* director_;
    bool active_ = false;
    float time_ = 0.0f;
};
