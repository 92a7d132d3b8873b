/*
 * Counts a label up in timed steps. scoresRise stores the count in static members, shared by the
 * whole program, and schedules onScoreRise, which adds the step on each tick until the target is
 * reached and then clears the state.
 */
#include "src/widgets/ScoreLableUtil.h"

#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/Layer.h"

#include <string>

int ScoreLableUtil::currentScore_ = 0;
int ScoreLableUtil::nextScore_ = 0;
int ScoreLableUtil::nStep_ = 1;
engine::LabelBMFont* ScoreLableUtil::scoreLabel_ = nullptr;
engine::Layer* ScoreLableUtil::layer_ = nullptr;

namespace {

const char kRiseKey[] = "ScoreLableUtil::onScoreRise";
constexpr float kRiseInterval = 0.01f;

} // namespace

engine::LabelBMFont* ScoreLableUtil::createAScoreLabel(int score)
{
    return engine::LabelBMFont::create(std::to_string(score), "font.fnt");
}

int ScoreLableUtil::stepFor(int difference)
{
    if (difference < 100) {
        return 1;
    }
    const int digits = static_cast<int>(std::to_string(difference).size());
    int step = 0;
    for (int digit = 1; digit < digits; ++digit) {
        // A difference of 2500 has four digits, so the step grows 1, 12, 123.
        step = step * 10 + digit;
    }
    return step;
}

void ScoreLableUtil::scoresRise(engine::Layer* layer, engine::LabelBMFont* label, int current, int next)
{
    if (layer == nullptr || label == nullptr) {
        return;
    }
    layer->unschedule(kRiseKey);
    // The label may leave its parent while it counts; it is kept until the count is over.
    label->retain();
    // Released only after the new label is retained, so passing the same label again cannot
    // destroy it.
    if (scoreLabel_ != nullptr) {
        scoreLabel_->release();
    }
    layer_ = layer;
    scoreLabel_ = label;
    currentScore_ = current;
    nextScore_ = next;
    nStep_ = stepFor(next - current);
    engine::log("num: %d, nStep: %d", next - current, nStep_);
    layer->schedule(&ScoreLableUtil::onScoreRise, kRiseKey, kRiseInterval);
}

void ScoreLableUtil::onScoreRise(float)
{
    if (scoreLabel_ == nullptr) {
        return;
    }
    currentScore_ += nStep_;
    engine::LabelBMFont* label = scoreLabel_;
    // From 0 to 250 the step is 12: tick 21 reaches 252 and is cut to 250. A target at or below
    // the start ends on the first tick.
    if (currentScore_ >= nextScore_) {
        currentScore_ = nextScore_;
        layer_->unschedule(kRiseKey);
        scoreLabel_ = nullptr;
        layer_ = nullptr;
    }
    label->setString(std::to_string(currentScore_));
    // A null scoreLabel_ marks the finished count; this release pairs with the retain in
    // scoresRise.
    if (scoreLabel_ == nullptr) {
        label->release();
    }
}
