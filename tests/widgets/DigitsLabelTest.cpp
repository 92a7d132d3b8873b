/*
 * Checks how DigitsLabel turns numbers into text and how it counts up to a new number over time.
 * The fixture installs a manual clock as the current one, so a test decides how much time a count
 * sees. Tests with a label in the scene use tick(), which moves the clock and the frame together;
 * the last test keeps its label out of the scene, jumps the clock and calls update() itself.
 */
#include "WidgetFixture.h"

#include "engine/platform/Clock.h"
#include "engine/platform/ManualClock.h"
#include "src/widgets/DigitsLabel.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "GreenDigitFont.fnt";

class DigitsLabelTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        engine::Clock::setCurrent(&clock_);
    }
    // The current clock points at a member of this fixture, so it is cleared before that member is
    // destroyed.
    void TearDown() override
    {
        engine::Clock::setCurrent(nullptr);
        WidgetFixture::TearDown();
    }
    // Advances the wall clock and one frame by the same 5 ms.
    void tick()
    {
        clock_.advance(0.005);
        step(0.005f);
    }

    engine::ManualClock clock_{1'600'000'000};
};

TEST_F(DigitsLabelTest, PlainAndCommaForms)
{
    EXPECT_EQ(DigitsLabel::create(1234, kFont)->getString(), "1234");
    EXPECT_EQ(DigitsLabel::create(-56, kFont)->getString(), "-56");
    EXPECT_EQ(DigitsLabel::createWithComma(1234, kFont)->getString(), "1,234");
    EXPECT_EQ(DigitsLabel::create(1, "NoSuchFont.fnt"), nullptr);
    EXPECT_EQ(DigitsLabel::createWithComma(1, "NoSuchFont.fnt"), nullptr);
}

// The comma form changes the text alone: shown and target number stay at 5 until setNumber()
// replaces text and both numbers together.
TEST_F(DigitsLabelTest, CommaTextLeavesTheCountStateAndSetNumberResetsIt)
{
    DigitsLabel* label = DigitsLabel::create(5, kFont);
    label->setNumberWithComma(1234567);
    EXPECT_EQ(label->getString(), "1,234,567");
    EXPECT_EQ(label->getShownNumber(), 5);
    EXPECT_EQ(label->getTargetNumber(), 5);
    label->setNumber(42);
    EXPECT_EQ(label->getString(), "42");
    EXPECT_EQ(label->getShownNumber(), 42);
    EXPECT_EQ(label->getTargetNumber(), 42);
}

TEST_F(DigitsLabelTest, CountsUpRedrawingAtMostEvery20MsAndEndsExactly)
{
    DigitsLabel* label = DigitsLabel::createWithComma(0, kFont);
    scene_->addChild(label);
    label->scheduleUpdate();
    label->animateToNumber(1000, 1.0f);
    EXPECT_EQ(label->getString(), "0");
    std::vector<int> changeTimes;
    std::string text = label->getString();
    // 200 ticks of 5 ms make up exactly the one second of the count. The tick is finer than the 20
    // ms redraw interval, so a redraw that came too early would show up as a smaller gap.
    for (int ms = 5; ms <= 1000; ms += 5) {
        tick();
        if (label->getString() != text) {
            text = label->getString();
            changeTimes.push_back(ms);
        }
    }
    EXPECT_EQ(text, "1000"); // the count-up redraws without commas
    ASSERT_FALSE(changeTimes.empty());
    EXPECT_EQ(changeTimes.back(), 1000);
    for (size_t i = 1; i < changeTimes.size(); ++i)
        EXPECT_GE(changeTimes[i] - changeTimes[i - 1], 20) << "at " << changeTimes[i];
    EXPECT_EQ(label->getShownNumber(), 1000);
}

TEST_F(DigitsLabelTest, ANewCountEndsTheRunningOneAndSomeStartNothing)
{
    DigitsLabel* label = DigitsLabel::create(100, kFont);
    scene_->addChild(label);
    label->scheduleUpdate();
    // Starting from 100, none of these may change the text or the target, even after 50 ms of
    // ticks.
    const struct {
        const char* name;
        int n;
        float duration;
    } noCount[] = {{"lower", 50, 1.0f}, {"equal", 100, 1.0f}, {"zero duration", 500, 0.0f}};
    for (const auto& c : noCount) {
        label->animateToNumber(c.n, c.duration);
        for (int i = 0; i < 10; ++i)
            tick();
        EXPECT_EQ(label->getString(), "100") << c.name;
        EXPECT_EQ(label->getTargetNumber(), 100) << c.name;
    }

    label->animateToNumber(1100, 1.0f);
    for (int i = 0; i < 100; ++i) // half way
        tick();
    EXPECT_GT(label->getShownNumber(), 100);
    EXPECT_LT(label->getShownNumber(), 1100);
    // Zero is below the current number, so no new count starts, but the running one is still ended
    // by jumping to its target of 1100.
    label->animateToNumber(0, 1.0f);
    EXPECT_EQ(label->getString(), "1100");
    EXPECT_EQ(label->getTargetNumber(), 1100);
}

// The elapsed time is far larger than the duration: 1e6 s over 0.0005 s is a ratio of 2e9. Scaling
// the difference by that ratio without a limit would go far beyond the range of int, so the exact
// target has to come out.
TEST_F(DigitsLabelTest, AnUpdateLongAfterTheEndShowsTheTarget)
{
    DigitsLabel* label = DigitsLabel::create(0, kFont);
    label->animateToNumber(2'000'000'000, 0.0005f); // under a millisecond
    clock_.advance(1e6);
    label->update(0);
    EXPECT_EQ(label->getString(), "2000000000");

    label->animateToNumber(2'100'000'000, 1.0f);
    clock_.advance(1e6);
    label->update(0);
    EXPECT_EQ(label->getString(), "2100000000");
}

} // namespace
