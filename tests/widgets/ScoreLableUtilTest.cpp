/*
 * Checks the score label's counting: the step chosen for a difference, and the scheduled rise of
 * the text on a layer. The running count is read back through static calls, so one count is
 * followed at a time.
 */
#include "WidgetFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/nodes/Layer.h"
#include "src/widgets/ScoreLableUtil.h"

TEST(ScoreLableUtilStepTest, StepGrowsWithTheDigitsOfTheDifference)
{
    // The step has one digit fewer than the difference, taken from 123456789, and is at least 1:
    // 999 gives 12 and 1000 gives 123.
    const int cases[][2] = {{0, 1}, {99, 1}, {100, 12}, {999, 12}, {1000, 123}, {54321, 1234}, {2147483647, 123456789}};
    for (const auto& c : cases) {
        EXPECT_EQ(ScoreLableUtil::stepFor(c[0]), c[1]) << c[0];
    }
}

class ScoreLableUtilTest : public WidgetFixture {};

TEST_F(ScoreLableUtilTest, CountsUpEveryHundredthAndStopsAtTheNewScore)
{
    engine::Layer* layer = engine::Layer::create();
    scene_->addChild(layer);
    engine::LabelBMFont* label = ScoreLableUtil::createAScoreLabel(10);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "10");
    layer->addChild(label);

    // The difference of 240 has three digits, so the step is 12: two steps show 34 and twenty
    // reach 250. The extra steps below must not overshoot.
    ScoreLableUtil::scoresRise(layer, label, 10, 250);
    EXPECT_EQ(ScoreLableUtil::getStep(), 12);
    step(0.01f);
    step(0.01f);
    EXPECT_EQ(label->getString(), "34");
    for (int i = 0; i < 30; ++i) {
        step(0.01f);
    }
    EXPECT_EQ(label->getString(), "250");
    EXPECT_EQ(ScoreLableUtil::getCurrentScore(), 250);

    // A new count on the same layer replaces the running one.
    ScoreLableUtil::scoresRise(layer, label, 0, 5);
    // The difference of 2 gives a step of 1, so 101 shows that the count towards 5 no longer
    // writes to the label.
    ScoreLableUtil::scoresRise(layer, label, 100, 102);
    step(0.01f);
    EXPECT_EQ(label->getString(), "101");
    step(0.01f);
    step(0.01f);
    EXPECT_EQ(label->getString(), "102");
    EXPECT_FALSE(layer->isScheduled("ScoreLableUtil::onScoreRise"));
}
