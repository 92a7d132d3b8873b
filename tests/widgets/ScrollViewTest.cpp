/*
 * Drives a vertical ScrollView with simulated touches and checks its content offset, its release
 * animation and its reports to the delegate. The offset y runs from -500, the top of the content,
 * to 0, its bottom, and may pass both ends for a while. A typical test places the content, drags
 * it with grab() and moved(), lets go with ended() and runs frames until the content rests. The
 * delegate's counters keep adding up, so tests set them to zero just before the phase they
 * measure.
 */
#include "WidgetFixture.h"

#include "engine/nodes/Layer.h"
#include "src/widgets/ScrollView.h"
#include "src/widgets/ScrollViewDelegate.h"

#include <cmath>

namespace {

// Counts the reports, so a test can tell a move reported on each frame from a single jump.
class CountingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

// Content 1000 points tall in a view 300 x 500 at the scene's origin: m = -500.
class ScrollViewTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        view_ = ScrollView::create(engine::Size(300, 500));
        view_->setDirection(ScrollView::kDirectionVertical);
        view_->setContentSize(engine::Size(300, 1000));
        view_->setDelegate(&delegate_);
        scene_->addChild(view_);
    }
    float y() const { return view_->getContentOffset().y; }
    void placeAt(float offsetY) { view_->setContentOffset(engine::Vec2(0, offsetY)); }
    // Runs the release animation to its end (two 0.2 s moves at most).
    void settle()
    {
        for (int i = 0; i < 30; ++i)
            step(1.0f / 60.0f);
    }
    // Begins at (100, 100) and passes the 7-point threshold with a first move of `firstMove`.
    void grab(float firstMove)
    {
        began(100, 100);
        moved(100, 100 + firstMove);
    }

    // Added to scene_ in SetUp, which keeps it alive for the test.
    ScrollView* view_ = nullptr;
    CountingDelegate delegate_;
};

TEST_F(ScrollViewTest, PositionPercentAcrossAndBeyondTheEnds)
{
    // Inside the range the result is (y - m) / 500, so -250 gives 0.5. Past an end, 50 points of
    // the tall content count as 50 / 250 = 0.2. Content of 200 is shorter than the view, so m is
    // 300, and the overshoot is measured against 500: 350 gives 1 + 350 / 500 = 1.7.
    const struct {
        float contentHeight;
        float offsetY;
        float percent;
    } cases[] = {
        {1000, -500, 0.0f},  {1000, -250, 0.5f}, {1000, 0, 1.0f}, {1000, 50, 1.2f},
        {1000, -550, -0.2f}, {200, 300, 0.0f},   {200, 0, -0.6f}, {200, 350, 1.7f},
    };
    for (const auto& c : cases) {
        view_->setContentSize(engine::Size(300, c.contentHeight));
        placeAt(c.offsetY);
        EXPECT_NEAR(view_->getPositionPercent(), c.percent, 1e-5) << c.contentHeight << " at " << c.offsetY;
    }
}

TEST_F(ScrollViewTest, ContentFollowsOnlyPastTheThresholdThenPointForPoint)
{
    placeAt(-250);
    began(100, 100);
    moved(100, 106); // under 7/160 inch at 160 dpi
    EXPECT_EQ(y(), -250);
    EXPECT_FALSE(view_->isTouchMoved());
    moved(100, 108);
    EXPECT_EQ(y(), -249); // the first step is one point
    // Later moves are measured from the touch at 108, where the drag took hold: 12 further up
    // gives -237, and 18 below it gives -267.
    moved(100, 120);
    EXPECT_EQ(y(), -237);
    moved(100, 90);
    EXPECT_EQ(y(), -267);
    EXPECT_TRUE(view_->isTouchMoved());
}

TEST_F(ScrollViewTest, OverscrollIsJudgedFromThePositionBeforeTheMoveAndHalved)
{
    placeAt(-100);
    grab(10);                  // y -99, drag offset 9
    moved(100, 100 + 9 + 180); // free y 80: shown in full, edge mode was off
    EXPECT_EQ(y(), 80);
    moved(100, 100 + 9 + 190); // free y 90: now beyond the end, halved
    EXPECT_EQ(y(), 45);

    // The release animation has to finish first, because a touch during it would snap the content
    // to an end.
    ended(100, 299);
    settle();
    placeAt(-400);
    began(100, 400);
    // The first step is one point upwards even for a finger moving down, which is why the drag
    // offset is -11 and not -9.
    moved(100, 390); // y -399, drag offset -11
    moved(100, 209); // free y -580: a move from inside shows it all
    EXPECT_EQ(y(), -580);
    moved(100, 199); // free y -590: 90 past m, shown as 45
    EXPECT_EQ(y(), -545);
}

TEST_F(ScrollViewTest, ReleaseCoastsSpringsBackAndReportsEveryFrame)
{
    // A last move of 10 coasts 0.75 * 10 * 10 = 75 points, from -249 to -174 or -324. A last move
    // of 20 would coast 300, which the ends cut short. An afterFirstMove of 0 means that this
    // position is not checked.
    const struct {
        const char* name;
        float startY;
        float firstMove; // also the last move delta
        float afterFirstMove;
        float end;
    } cases[] = {
        {"coast up by 0.75 v|v|", -250, 10, -249, -174},
        {"coast down", -250, -10, -249, -324},
        {"flick stops 50 past the bottom, springs back", -20, 20, 0, 0},
        {"flick stops exactly at the top", -450, -20, 0, -500},
    };
    for (const auto& c : cases) {
        placeAt(c.startY);
        grab(c.firstMove);
        if (c.afterFirstMove != 0) {
            EXPECT_EQ(y(), c.afterFirstMove) << c.name;
        }
        delegate_.scrolls = 0;
        ended(100, 100 + c.firstMove);
        EXPECT_FALSE(view_->isDragging()) << c.name;
        settle();
        EXPECT_FLOAT_EQ(y(), c.end) << c.name;
        EXPECT_GT(delegate_.scrolls, 10) << c.name;
        EXPECT_FALSE(view_->isScheduled("performedAnimatedScroll")) << c.name;
        // One more frame after the end must bring no report, so the animation has really been
        // unscheduled.
        const int afterEnd = delegate_.scrolls;
        step(0.1f);
        EXPECT_EQ(delegate_.scrolls, afterEnd) << c.name;
    }
}

TEST_F(ScrollViewTest, FlickTowardTheBottomPeaksAtFiftyAfterTheFirstMove)
{
    placeAt(-20);
    grab(20); // y -19, coast 300 limited to 69
    ended(100, 120);
    // 12 frames are the 0.2 s of the first move, which ends at -19 + 69 = 50. The second move then
    // brings the content back to 0.
    for (int i = 0; i < 12; ++i)
        step(1.0f / 60.0f);
    EXPECT_NEAR(y(), 50, 1e-3);
    settle();
    EXPECT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, ReleaseBeyondAnEndSpringsBackWithoutCoast)
{
    placeAt(-100);
    grab(10);
    moved(100, 100 + 9 + 180); // y 80
    ended(100, 289);
    // Content let go at 80 is back at 0 within a single 0.2 s move. A coast before it, as in the
    // flick above, would take a second move.
    for (int i = 0; i < 12; ++i)
        step(1.0f / 60.0f);
    EXPECT_NEAR(y(), 0, 1e-3);
    settle();
    EXPECT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, ATouchDuringTheReleaseFreezesItAndSnapsBackToThePassedEnd)
{
    placeAt(-100);
    grab(10);
    moved(100, 100 + 9 + 180); // y 80
    ended(100, 289);
    // A quarter of the 0.2 s move has passed, so the content is still beyond the end when the new
    // touch arrives.
    step(0.05f);
    ASSERT_GT(y(), 0);
    delegate_.scrolls = 0;
    began(150, 200);
    EXPECT_EQ(y(), 0);
    // The snap is a single report, and the frames run afterwards show that no part of the old
    // animation is left.
    EXPECT_EQ(delegate_.scrolls, 1);
    settle();
    EXPECT_EQ(y(), 0);
    EXPECT_FALSE(view_->isScheduled("performedAnimatedScroll"));
}

TEST_F(ScrollViewTest, ATapLeavesTheContentAndAMoveOutsideTheFrameCountsAsMovedOnly)
{
    placeAt(-250);
    began(100, 100);
    // Four points stay under the threshold, so this counts as a tap and its release does not
    // coast.
    moved(100, 104);
    ended(100, 104);
    settle();
    EXPECT_EQ(y(), -250);

    began(100, 100);
    moved(100, 520); // above the view
    EXPECT_EQ(y(), -250);
    EXPECT_TRUE(view_->isTouchMoved());
    cancelled();
    EXPECT_FALSE(view_->isTouchMoved());
    EXPECT_EQ(view_->getTrackedTouchCount(), 0u);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreDeclinedAndOnlyVerticalScrolls)
{
    // The view is 300 wide, so x = 310 misses it and the touch is not tracked.
    began(310, 100);
    EXPECT_EQ(view_->getTrackedTouchCount(), 0u);
    ended(310, 100);

    // Even with both directions set, a long vertical drag leaves the content in place; the
    // vertical direction alone scrolls.
    view_->setDirection(ScrollView::kDirectionBoth);
    placeAt(-250);
    grab(40);
    moved(100, 200);
    EXPECT_EQ(y(), -250);
    ended(100, 200);
}

TEST_F(ScrollViewTest, TwoFingersNeverScaleAndAThirdIsAcceptedWithoutEffect)
{
    placeAt(-250);
    began(100, 100, 1);
    began(200, 200, 2);
    // The second finger ends the drag, so moving it changes neither scale nor offset.
    EXPECT_FALSE(view_->isDragging());
    moved(250, 300, 2);
    EXPECT_EQ(view_->getZoomScale(), 1.0f);
    EXPECT_EQ(y(), -250);
    began(150, 150, 3);
    EXPECT_EQ(view_->getTrackedTouchCount(), 3u);
    // Three touches are the limit. The fourth is declined, and its end below must not disturb the
    // count.
    began(160, 160, 4);
    EXPECT_EQ(view_->getTrackedTouchCount(), 3u);
    for (int id = 1; id <= 4; ++id)
        ended(100, 100, id);
    EXPECT_EQ(view_->getTrackedTouchCount(), 0u);
    EXPECT_EQ(y(), -250);
}

TEST_F(ScrollViewTest, DisablingTouchesDropsTheDragAndANullContainerIsInert)
{
    placeAt(-250);
    grab(10);
    view_->setTouchEnabled(false);
    EXPECT_FALSE(view_->isDragging());
    EXPECT_EQ(view_->getTrackedTouchCount(), 0u);
    // The touch was already dropped when touches were disabled, so its late end finds nothing to
    // release.
    ended(100, 110);
    view_->setTouchEnabled(true);

    auto* content = engine::Layer::create();
    view_->addChild(content); // goes into the container
    EXPECT_EQ(content->getParent(), view_->getContainer());

    // Without a container the size and offset read as 0, and setters and touches pass without
    // effect.
    view_->setContainer(nullptr);
    EXPECT_EQ(view_->getContainer(), nullptr);
    EXPECT_EQ(view_->getChildrenCount(), 0u);
    view_->setContentSize(engine::Size(10, 10));
    EXPECT_EQ(view_->getContentSize().height, 0.0f);
    began(100, 100);
    moved(100, 200);
    ended(100, 200);
    settle();
    view_->setContentOffset(engine::Vec2(0, 10));
    EXPECT_EQ(view_->getContentOffset().y, 0.0f);
}

TEST_F(ScrollViewTest, ADelegatelessViewScrollsAndAnimates)
{
    view_->setDelegate(nullptr);
    placeAt(-250);
    grab(10);
    ended(100, 110);
    settle();
    // The same drag coasts to the same place as with a delegate: -249 + 75.
    EXPECT_EQ(y(), -174);
}

TEST_F(ScrollViewTest, TimedOffsetReportsEveryFrameAndVisibilityFollowsTheOffset)
{
    auto* near = engine::Layer::create();
    near->setContentSize(engine::Size(10, 10));
    near->setPosition(0, 600); // container space; in view while y shows 100 .. 600 of it
    view_->addChild(near);
    placeAt(-500);
    // The node appears at 600 + y: at 100 for y = -500, inside the view, and at 600 for y = 0,
    // above its height of 500.
    EXPECT_TRUE(view_->isNodeVisible(near));
    delegate_.scrolls = 0;
    view_->setContentOffsetInDuration(engine::Vec2(0, 0), 0.25f);
    for (int i = 0; i < 30; ++i)
        step(1.0f / 60.0f);
    EXPECT_EQ(y(), 0);
    // 0.25 s at 60 frames a second is 15 frames; one fewer is allowed for rounding of the time
    // steps.
    EXPECT_GE(delegate_.scrolls, 14);
    EXPECT_FALSE(view_->isScheduled("performedAnimatedScroll"));
    EXPECT_FALSE(view_->isNodeVisible(near));
}

TEST_F(ScrollViewTest, AContainerThatOutlivesItsViewStopsItsReleaseMove)
{
    auto* container = engine::Layer::create();
    // This extra reference keeps the container alive after its view is gone, so its actions can
    // still be counted; it is released at the end.
    container->retain();
    auto* other = ScrollView::create(engine::Size(300, 500), container);
    other->setDirection(ScrollView::kDirectionVertical);
    other->setContentSize(engine::Size(300, 1000));
    // Both views cover the same area, so the fixture's view is removed to leave the touches to the
    // new one.
    view_->removeFromParent();
    scene_->addChild(other);
    other->setContentOffset(engine::Vec2(0, -250));
    grab(10);
    ended(100, 110);
    step(0.05f);
    // Without cleanup the removal itself leaves the running move in place. Draining the pool then
    // lets the view go, and its end has to stop the move on the surviving container.
    other->removeFromParentAndCleanup(false);
    pool_.drain();
    settle();
    EXPECT_EQ(container->getNumberOfRunningActions(), 0u);
    container->release();
}

} // namespace
