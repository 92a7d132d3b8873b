#pragma once

namespace engine {
class Layer;
class LabelBMFont;
} // namespace engine

// Counts a score label up to a new score on a layer's schedule. One count runs at a time.
class ScoreLableUtil {
public:
    static engine::LabelBMFont* createAScoreLabel(int score);
    // Starts counting label from current to next, replacing a count running on layer.
    static void scoresRise(engine::Layer* layer, engine::LabelBMFont* label, int current, int next);
    static void onScoreRise(float dt);
    // 1 below a difference of 100, else the digits 1, 2, 3, ... one fewer than the difference has.
    static int stepFor(int difference);

    // The count in progress: the score shown and the step it rises by.
    static int getCurrentScore() { return currentScore_; }
    static int getStep() { return nStep_; }

private:
    static int currentScore_;
    static int nextScore_;
    static int nStep_;
    static engine::LabelBMFont* scoreLabel_;
    static engine::Layer* layer_;
};
