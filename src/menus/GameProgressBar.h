#pragma once

namespace engine {
class Action;
class ProgressTimer;
class Sprite;
} // namespace engine
class GameBaseScene;

// A tilted bar that an older game scene shows; it fills towards a percentage, a full sweep in 3 s.
class GameProgressBar {
public:
    explicit GameProgressBar(GameBaseScene* scene);
    ~GameProgressBar();
    GameProgressBar(const GameProgressBar&) = delete;
    GameProgressBar& operator=(const GameProgressBar&) = delete;

    // The background goes to the scene's batch node, the timer to the scene, both at `z`.
    void addSpritesToScene(int z);
    void updateProgress(float percent);
    // The timer at 0 %; the last target is kept.
    void reset();
    void runAction(engine::Action* action);
    void stopActionByTag(int tag);
    void setOpacity(float opacity);
    template <typename T>
    static void deleteSprite(T*& node);

    engine::ProgressTimer* getProgressTimer() const { return progressTimer_; }
    engine::Sprite* getBackground() const { return background_; }
    float getLastPercent() const { return lastPercent_; }

private:
    GameBaseScene* scene_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* fill_ = nullptr;
    engine::ProgressTimer* progressTimer_ = nullptr;
    float lastPercent_ = 0;
};
