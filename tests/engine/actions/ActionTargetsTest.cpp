/*
 * Covers actions that drive something other than the basic node properties: a percentage, a keyed
 * value and a path through points. Two small node classes implement the target interfaces and
 * record what they are sent, while a plain node stands for a target without such an interface. The
 * spline tests read the position at chosen moments of a one-second run.
 */
#include "ActionFixture.h"

#include "engine/actions/ActionTween.h"
#include "engine/actions/ActionTweenDelegate.h"
#include "engine/actions/CardinalSplineTo.h"
#include "engine/actions/CatmullRomTo.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/actions/ProgressTo.h"

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Starts at 80, not 0, so a run that ignored the current value would show.
class Bar : public Node, public ProgressTarget {
public:
    float getPercentage() const override { return percentage_; }
    void setPercentage(float percentage) override { percentage_ = percentage; }

private:
    float percentage_ = 80.0f;
};

// Keeps the calls in order, so a test can compare both their number and their contents.
class Zoomable : public Node, public ActionTweenDelegate {
public:
    void updateTweenAction(float value, const std::string& key) override { received_.emplace_back(key, value); }
    std::vector<std::pair<std::string, float>> received_;
};

using ActionTargets = ActionFixture;

TEST_F(ActionTargets, ProgressToStartsFromCurrentPercentage)
{
    Bar* bar = createAutoreleased<Bar>();
    bar->onEnter();
    bar->runAction(ProgressTo::create(1.0f, 20.0f));
    // Halfway from 80 down to 20 is 50.
    step(0.5f);
    EXPECT_EQ(bar->getPercentage(), 50.0f);
    step(0.5f);
    EXPECT_EQ(bar->getPercentage(), 20.0f);
    bar->onExit();
}

TEST_F(ActionTargets, ProgressToOnPlainNodeOnlyTakesItsTime)
{
    // The plain node has no percentage to set, yet the action must still last its 0.5 s and then
    // be removed.
    node_->runAction(ProgressTo::create(0.5f, 20.0f));
    step(0.25f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    step(0.25f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTargets, TweenSendsKeyAndValue)
{
    Zoomable* zoomable = createAutoreleased<Zoomable>();
    zoomable->onEnter();
    zoomable->runAction(ActionTween::create(0.5f, "zoomScale", 1.0f, 3.0f));
    steps({0.25f, 0.25f});
    using Received = std::vector<std::pair<std::string, float>>;
    // Halfway from 1 to 3 is 2, and the last step sends the end value itself.
    EXPECT_EQ(zoomable->received_, (Received{{"zoomScale", 2.0f}, {"zoomScale", 3.0f}}));
    zoomable->onExit();
}

TEST_F(ActionTargets, CatmullRomPassesThroughEveryPoint)
{
    // Three points make two segments of 0.5 s each, so the middle point is reached at 0.5 s.
    std::vector<Vec2> points = {{0, 0}, {100, 0}, {100, 100}};
    node_->runAction(CatmullRomTo::create(1.0f, points));
    step(0.25f);
    // Halfway along the first segment, pulled outwards by the turn ahead.
    EXPECT_FLOAT_EQ(node_->getPositionX(), 50.0f);
    // The tangent at the middle point is half of the way from the first point to the last, (50,
    // 50). At mid-segment it weighs -1/8, which gives y = -6.25.
    EXPECT_FLOAT_EQ(node_->getPositionY(), -6.25f);
    step(0.25f);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
    step(0.5f);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 100));
}

TEST_F(ActionTargets, CardinalSplineOfFullTensionIsStraight)
{
    // Tension 1 reduces the tangents to zero, so the middle of the first segment lies on the
    // straight line at (50, 0).
    node_->runAction(CardinalSplineTo::create(1.0f, {{0, 0}, {100, 0}, {100, 100}}, 1.0f));
    step(0.25f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 0.0f);
    step(0.75f);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 100));
}

} // namespace
