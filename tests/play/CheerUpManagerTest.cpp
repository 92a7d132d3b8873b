/*
 * Follows a burst report from the room to the cheer text on the screen. A report of enough balls
 * waits in the manager's pending list until its delay has run out in game steps, then a text of
 * its level joins the active list of its type. The text grows, settles and fades while it rises,
 * and goes to the free list of that type for reuse. Reports that come while another is pending
 * merge with it, and a pause holds the delay.
 */
#include "PlaySceneFixture.h"

#include "src/play/CheerUpManager.h"
#include "src/play/PopupCheerText.h"
#include "src/play/PopupCheerTextsManager.h"

#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {

// Sets no level: the manager works it out from the count, and the tests read it back from the
// pending entry.
CheerUpInfo report(int count, float delay, const engine::Vec2& position)
{
    CheerUpInfo info;
    info.count = count;
    info.delay = delay;
    info.position = position;
    return info;
}

} // namespace

class CheerUpManagerTest : public PlaySceneFixture {
protected:
    CheerUpManager* cheerUps() const { return game()->getCheerUpManager(); }
    PopupCheerTextsManager* texts() const { return cheerUps()->getTextsManager(); }
    const std::list<PopupCheerText*>& shown(PopupCheerTextType type) const { return texts()->getActiveTexts(type); }
    // Through the room, as the plate reports a burst.
    void reportBurst(int count, float delay, const engine::Vec2& position)
    {
        room()->addNewCheerUpInfo(report(count, delay, position));
    }
};

TEST_F(CheerUpManagerTest, LevelFollowsTheCountOfRemovedBalls)
{
    // Each band is tested at both ends: 8 to 11 is level 0, 12 to 17 level 1, 18 to 23 level 2 and
    // 24 to 29 level 3. From 30 on the level stays 4, and below 8 it is -1, which means no
    // message.
    const std::pair<int, int> rows[] = {{0, -1}, {7, -1}, {8, 0},  {11, 0}, {12, 1}, {17, 1},
                                        {18, 2}, {23, 2}, {24, 3}, {29, 3}, {30, 4}, {120, 4}};
    for (const auto& [count, level] : rows) {
        EXPECT_EQ(CheerUpManager::levelOfCount(count), level) << count;
        EXPECT_EQ(CheerUpManager::shouldPopUpCheerUpMessage(count), level >= 0) << count;
    }
}

TEST_F(CheerUpManagerTest, SevenBallsShowNothingEightShowNiceAfterTheDelay)
{
    const engine::Vec2 place(270.0f, 500.0f);
    reportBurst(7, 0.0f, place);
    // A burst that is too small is dropped on arrival and does not wait in the list.
    EXPECT_TRUE(cheerUps()->getPendingInfos().empty());
    EXPECT_FALSE(cheerUps()->isActive());

    reportBurst(8, 0.25f, place);
    ASSERT_EQ(cheerUps()->getPendingInfos().size(), 1u);
    EXPECT_EQ(cheerUps()->getPendingInfos().front().level, PopupCheerTextTypeNice);
    // 0.125 and 0.25 are exact in binary, so the second step reaches the delay exactly and not a
    // rounding error short of it.
    step(0.125f);
    EXPECT_TRUE(shown(PopupCheerTextTypeNice).empty());
    step(0.125f);
    ASSERT_EQ(shown(PopupCheerTextTypeNice).size(), 1u);
    EXPECT_TRUE(cheerUps()->getPendingInfos().empty());
    const engine::Sprite* picture = shown(PopupCheerTextTypeNice).front()->getSprite();
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->getPosition(), place);
    // The text starts at scale zero and grows from the next step on, so at this moment it is
    // visible but has no size yet.
    EXPECT_FLOAT_EQ(picture->getScale(), 0.0f);
    EXPECT_EQ(picture->getOpacity(), 255);
}

TEST_F(CheerUpManagerTest, TextGrowsSettlesAndFadesWhileRisingThenReturnsToItsPool)
{
    const engine::Vec2 place(270.0f, 400.0f);
    reportBurst(12, 0.0f, place);
    // With no delay the text appears in this step at age zero, which lets total below start from
    // zero too.
    step(kFrame);
    ASSERT_EQ(shown(PopupCheerTextTypeCool).size(), 1u);
    PopupCheerText* text = shown(PopupCheerTextTypeCool).front();
    const engine::Sprite* picture = text->getSprite();
    // A power of two, so adding it up gives no rounding error and total stays equal to the age of
    // the text.
    const float dt = 1.0f / 64.0f;
    float total = 0.0f;
    float lastScale = 0.0f;
    int lastOpacity = 255;
    bool peaked = false;
    // The limit of 3 s makes a text that never ends fail the checks below instead of hanging the
    // test.
    while (text->isActive() && total < 3.0f) {
        step(dt);
        total += dt;
        EXPECT_NEAR(picture->getPositionY(), place.y + total * text->getRiseSpeed(), 1e-2f) << total;
        EXPECT_FLOAT_EQ(picture->getPositionX(), place.x);
        // Phase 0 grows until 0.3 s, phase 1 shrinks from the peak to the settled scale, and the
        // last phase fades from 0.8 s on at a constant scale.
        switch (text->getPhase()) {
        case 0:
            EXPECT_LT(total, PopupCheerText::kGrowTime + 1e-4f);
            EXPECT_GT(picture->getScale(), lastScale);
            // The small exponent makes the text jump up at once: after the first step of 1/64 s
            // the scale is already about 0.74 of the peak, and the rest of the 0.3 s adds the last
            // quarter.
            EXPECT_FLOAT_EQ(picture->getScale(), text->getPeakScale() * std::pow(total / 0.3f, 0.1f));
            break;
        case 1:
            // Compared exactly, so the scale has to land on the peak at some step and not merely
            // pass close to it.
            peaked = peaked || picture->getScale() == text->getPeakScale();
            EXPECT_LE(picture->getScale(), text->getPeakScale());
            EXPECT_GE(picture->getScale(), text->getSettledScale());
            EXPECT_EQ(picture->getOpacity(), 255);
            break;
        default:
            EXPECT_GE(total, 0.8f - 1e-4f);
            EXPECT_FLOAT_EQ(picture->getScale(), text->getSettledScale());
            EXPECT_LE(picture->getOpacity(), lastOpacity);
            break;
        }
        lastScale = picture->getScale();
        lastOpacity = picture->getOpacity();
    }
    EXPECT_TRUE(peaked);
    // 1.6 s is 102.4 steps, so the end cannot fall on a step exactly; two steps of tolerance allow
    // for that.
    EXPECT_NEAR(total, 1.6f, 2.0f * dt);
    // The picture can still be read because an ended text is kept for reuse and not deleted.
    EXPECT_FALSE(picture->isVisible());
    // Recycled in the tick that ended it; the manager goes quiet on the next one.
    EXPECT_TRUE(shown(PopupCheerTextTypeCool).empty());
    ASSERT_EQ(texts()->getFreeTexts(PopupCheerTextTypeCool).size(), 1u);
    step(dt);
    EXPECT_FALSE(cheerUps()->isActive());

    // The next Cool reuses it.
    reportBurst(13, 0.0f, place);
    step(kFrame);
    ASSERT_EQ(shown(PopupCheerTextTypeCool).size(), 1u);
    EXPECT_EQ(shown(PopupCheerTextTypeCool).front(), text);
    EXPECT_TRUE(texts()->getFreeTexts(PopupCheerTextTypeCool).empty());
}

TEST_F(CheerUpManagerTest, QuickSecondRemovalMergesIntoOneTextOfTheHigherLevel)
{
    const engine::Vec2 first(150.0f, 500.0f);
    const engine::Vec2 second(270.0f, 600.0f);
    reportBurst(12, 0.25f, first);
    step(0.125f);
    reportBurst(30, 0.125f, second);
    // A small burst meanwhile is not reported on, so it does not push the text back.
    reportBurst(5, 1.0f, first);
    ASSERT_EQ(cheerUps()->getPendingInfos().size(), 1u);
    // Refers to the entry inside the pending list, so it is read before the steps below take that
    // entry out.
    const CheerUpInfo& merged = cheerUps()->getPendingInfos().front();
    EXPECT_EQ(merged.level, PopupCheerTextTypeIncredible);
    // The counts add up, 12 + 30 = 42, while the place is that of the later burst.
    EXPECT_EQ(merged.count, 42);
    // The first report had 0.125 s left and the second asks for 0.125 s, yet the merged text waits
    // 0.5 s longer than that. The steps of 0.5 and 0.125 below add up to exactly this delay.
    EXPECT_FLOAT_EQ(merged.delay, 0.625f);
    EXPECT_EQ(merged.position, second);
    // The first report's time has passed, but the merged text waits for the second's.
    step(0.5f);
    EXPECT_TRUE(shown(PopupCheerTextTypeCool).empty());
    EXPECT_TRUE(shown(PopupCheerTextTypeIncredible).empty());
    step(0.125f);
    EXPECT_TRUE(shown(PopupCheerTextTypeCool).empty());
    ASSERT_EQ(shown(PopupCheerTextTypeIncredible).size(), 1u);
    EXPECT_EQ(shown(PopupCheerTextTypeIncredible).front()->getSprite()->getPosition(), second);
}

TEST_F(CheerUpManagerTest, TextAtTheScreenEdgeIsPulledInsideTheVisibleWidth)
{
    const float width = director()->getVisibleSize().width;
    struct Case {
        float x;
        int side;
    };
    const Case cases[] = {{0.0f, -1}, {width, 1}, {0.5f * width, 0}};
    for (const Case& c : cases) {
        reportBurst(18, 0.0f, engine::Vec2(c.x, 500.0f));
        // One frame shows the text before the next report arrives, so the three do not merge. It
        // is also too short for an earlier text to end, which makes back() the newest of them.
        step(kFrame);
        const PopupCheerText* text = shown(PopupCheerTextTypeGreat).back();
        // Taken at the peak scale, since the text has scale zero when it is placed and must still
        // fit once it is largest.
        const float half = text->getSprite()->getContentSize().width * text->getPeakScale() * 0.5f;
        // With a width of zero, the expected places at both edges would equal the reported ones
        // and the test would prove nothing.
        ASSERT_GT(half, 0.0f);
        const float expected = c.side < 0 ? half : (c.side > 0 ? width - half : c.x);
        EXPECT_FLOAT_EQ(text->getSprite()->getPositionX(), expected) << c.x;
    }
    // Three texts of one type at once, each its own picture.
    EXPECT_EQ(shown(PopupCheerTextTypeGreat).size(), 3u);
    // Longer than the 1.6 s a text lives, so all three have gone back to the pool.
    run(2.0f);
    EXPECT_TRUE(shown(PopupCheerTextTypeGreat).empty());
    EXPECT_EQ(texts()->getFreeTexts(PopupCheerTextTypeGreat).size(), 3u);
}

TEST_F(CheerUpManagerTest, PendingTextWaitsWhilePlayIsPaused)
{
    reportBurst(24, 0.25f, engine::Vec2(270.0f, 500.0f));
    game()->onPauseButtonClicked();
    // Twice the delay, so the text would have appeared if the pause did not hold it.
    step(0.5f);
    EXPECT_TRUE(shown(PopupCheerTextTypeWonderful).empty());
    // Play comes back at the end of this frame, so the delay starts counting in the next.
    game()->resumeWhenConfigButtonsAreHidden();
    step(0.25f);
    EXPECT_TRUE(shown(PopupCheerTextTypeWonderful).empty());
    step(0.25f);
    EXPECT_EQ(shown(PopupCheerTextTypeWonderful).size(), 1u);
}
