/*
 * Feeds touches by id into the director's dispatcher and compares the delegate calls with an
 * expected log. A touch begins with an offer to the delegates in priority order; those whose
 * onTouchBegan returns true claim it and receive its later moves, end or cancellation. Many tests
 * change the registrations from inside a callback, through the hooks of Recorder, to pin down what
 * the running pass may still call. The last ones tie dispatching to scene transitions and to a
 * layer's enter and exit.
 */
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDelegate.h"
#include "engine/touch/TouchDispatcher.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Touch;
using engine::Vec2;

namespace {

using Log = std::vector<std::string>;

struct Recorder : engine::TouchDelegate {
    // The log is borrowed, so it has to outlive the recorder. With claims false the recorder still
    // sees a touch begin but gets nothing after that.
    Recorder(Log* log, std::string name, bool claims = true) : log_(log), name_(std::move(name)), claims_(claims) {}
    bool onTouchBegan(Touch* t) override
    {
        record("began", t);
        // The hook runs after the record, so a delegate that removes itself here has already
        // logged its call.
        if (onBegan)
            onBegan();
        return claims_;
    }
    void onTouchMoved(Touch* t) override { record("moved", t); }
    void onTouchEnded(Touch* t) override
    {
        record("ended", t);
        if (onEnded)
            onEnded();
    }
    void onTouchCancelled(Touch* t) override { record("cancelled", t); }
    void record(const char* phase, Touch* t) { log_->push_back(name_ + "." + phase + std::to_string(t->getID())); }

    Log* log_;
    std::string name_;
    bool claims_;
    std::function<void()> onBegan;
    std::function<void()> onEnded;
};

class TouchDispatcherTest : public EngineFixture {
protected:
    engine::TouchDispatcher& dispatcher() { return *director()->getTouchDispatcher(); }
    void tap(int id, Vec2 p = Vec2(1, 1))
    {
        dispatcher().touchBegan(id, p);
        dispatcher().touchEnded(id, p);
    }
    Log log;
};

TEST_F(TouchDispatcherTest, OnlyClaimersGetTheRestOfATouchInPriorityThenRegistrationOrder)
{
    Recorder late(&log, "late"), early(&log, "early"), first(&log, "first"), refuses(&log, "refuses", false);
    // The priorities -10 and -5 come first, then the two delegates at 0 in the order they were
    // added. refuses declines the touch and so appears only in the began phase.
    dispatcher().addTargetedDelegate(&late, 0, false);
    dispatcher().addTargetedDelegate(&refuses, 0, false);
    dispatcher().addTargetedDelegate(&early, -5, false);
    dispatcher().addTargetedDelegate(&first, -10, false);
    dispatcher().touchBegan(0, Vec2(1, 2));
    dispatcher().touchMoved(0, Vec2(3, 4));
    dispatcher().touchEnded(0, Vec2(3, 4));
    EXPECT_EQ(log, (Log{"first.began0", "early.began0", "late.began0", "refuses.began0", "first.moved0", "early.moved0",
                        "late.moved0", "first.ended0", "early.ended0", "late.ended0"}));
}

TEST_F(TouchDispatcherTest, ASwallowingClaimerHidesTheTouchFromLaterDelegates)
{
    Recorder swallower(&log, "swallower"), below(&log, "below");
    dispatcher().addTargetedDelegate(&swallower, -1, true);
    dispatcher().addTargetedDelegate(&below, 0, false);
    tap(0);
    // Swallowing depends on the claim: touch 0 is claimed and never reaches below, while touch 1
    // is declined and passes on to it.
    swallower.claims_ = false;
    tap(1);
    EXPECT_EQ(log, (Log{"swallower.began0", "swallower.ended0", "swallower.began1", "below.began1", "below.ended1"}));
}

TEST_F(TouchDispatcherTest, SimultaneousTouchesAreTrackedByIdWithTheirOwnLocations)
{
    struct Tracker : engine::TouchDelegate {
        std::vector<Vec2> previous;
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchMoved(Touch* t) override { previous.push_back(t->getPreviousLocation()); }
    } tracker;
    dispatcher().addTargetedDelegate(&tracker, 0, false);
    dispatcher().touchBegan(0, Vec2(1, 1));
    dispatcher().touchBegan(1, Vec2(50, 50));
    dispatcher().touchBegan(2, Vec2(90, 90));
    dispatcher().touchMoved(1, Vec2(60, 60));
    dispatcher().touchMoved(0, Vec2(2, 2));
    dispatcher().touchMoved(2, Vec2(91, 91));
    // Moves arrive for ids 1, 0 and 2, and each reports the point where that same touch began, not
    // the last point of another touch.
    EXPECT_EQ(tracker.previous, (std::vector<Vec2>{Vec2(50, 50), Vec2(1, 1), Vec2(90, 90)}));
    // The three touches have not ended, so they are cancelled while the tracker still exists.
    dispatcher().cancelAllTouches();
}

TEST_F(TouchDispatcherTest, TouchLocationInViewIsMeasuredFromTheTop)
{
    engine::Touch touch(3, Vec2(10, 100), 480);
    touch.moveTo(Vec2(20, 120));
    EXPECT_EQ(touch.getStartLocation(), Vec2(10, 100));
    EXPECT_EQ(touch.getPreviousLocation(), Vec2(10, 100));
    // The y axis is flipped against the view height: 480 - 120 = 360, while x stays the same.
    EXPECT_EQ(touch.getLocationInView(), Vec2(20, 360));
}

TEST_F(TouchDispatcherTest, ADelegateAddedDuringADispatchJoinsFromTheNextEvent)
{
    Recorder dialog(&log, "dialog");
    Recorder opener(&log, "opener");
    // Priority -100 would put the dialog ahead of the opener, yet it gets no part of the touch
    // that opened it. From the next touch on it goes first.
    opener.onEnded = [&] { dispatcher().addTargetedDelegate(&dialog, -100, false); };
    dispatcher().addTargetedDelegate(&opener, 0, false);
    tap(0);
    EXPECT_EQ(log, (Log{"opener.began0", "opener.ended0"}));
    log.clear();
    opener.onEnded = nullptr;
    tap(1);
    EXPECT_EQ(log, (Log{"dialog.began1", "opener.began1", "dialog.ended1", "opener.ended1"}));
}

TEST_F(TouchDispatcherTest, ADelegateRemovedDuringADispatchIsNotCalledAgain)
{
    Recorder first(&log, "first"), second(&log, "second"), third(&log, "third");
    // second loses its place before its turn comes, and third removes itself while claiming.
    // Neither may receive the end of the touch, even though third returned true.
    first.onBegan = [&] { dispatcher().removeDelegate(&second); };
    third.onBegan = [&] { dispatcher().removeDelegate(&third); };
    for (Recorder* r : {&first, &second, &third})
        dispatcher().addTargetedDelegate(r, 0, false);
    dispatcher().touchBegan(0, Vec2());
    dispatcher().touchEnded(0, Vec2());
    EXPECT_EQ(log, (Log{"first.began0", "third.began0", "first.ended0"}));
    EXPECT_FALSE(dispatcher().isRegistered(&second));
}

TEST_F(TouchDispatcherTest, RemoveAllDuringADispatchStopsThePass)
{
    Recorder first(&log, "first"), second(&log, "second");
    // Even the delegate that made this call loses its claim, so its own ended call does not
    // follow.
    first.onBegan = [&] { dispatcher().removeAllDelegates(); };
    dispatcher().addTargetedDelegate(&first, 0, false);
    dispatcher().addTargetedDelegate(&second, 0, false);
    tap(0);
    EXPECT_EQ(log, (Log{"first.began0"}));
}

TEST_F(TouchDispatcherTest, DuplicateRegistrationIsIgnoredAndReRegistrationGoesLast)
{
    Recorder a(&log, "a"), b(&log, "b");
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().addTargetedDelegate(&b, 0, false);
    dispatcher().addTargetedDelegate(&a, 0, false);
    tap(0);
    // Adding a again while it was registered left it ahead of b. Only removing it first sends it
    // behind the others of the same priority.
    dispatcher().removeDelegate(&a);
    dispatcher().addTargetedDelegate(&a, 0, false);
    tap(1);
    EXPECT_EQ(log,
              (Log{"a.began0", "b.began0", "a.ended0", "b.ended0", "b.began1", "a.began1", "b.ended1", "a.ended1"}));
}

TEST_F(TouchDispatcherTest, ADestroyedDelegateLeavesTheDispatcher)
{
    {
        // The recorder is destroyed with its claim still open, so the end of touch 0 would reach a
        // dead object if its registration or claim stayed behind.
        Recorder shortLived(&log, "shortLived");
        dispatcher().addTargetedDelegate(&shortLived, 0, false);
        dispatcher().touchBegan(0, Vec2());
    }
    dispatcher().touchEnded(0, Vec2());
    tap(1);
    EXPECT_EQ(log, (Log{"shortLived.began0"}));
}

TEST_F(TouchDispatcherTest, ARefDelegateThatReleasesItselfInItsCallbackFinishesSafely)
{
    struct Dialog : engine::Layer {
        Log* log = nullptr;
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchEnded(Touch*) override
        {
            // Hiding the dialog drops the last reference while this call runs.
            release();
            // The member log is read after release, which works only because the object is kept
            // alive until the callback returns.
            log->push_back("hidden");
        }
    };
    // The test keeps no reference beyond the one from new, and the dialog's own callback gives
    // that one up. The second tap then finds no delegate.
    auto* dialog = new Dialog();
    dialog->log = &log;
    dispatcher().addTargetedDelegate(dialog, 0, false);
    tap(0);
    EXPECT_EQ(log, (Log{"hidden"}));
    tap(1);
    EXPECT_EQ(log, (Log{"hidden"}));
}

TEST_F(TouchDispatcherTest, FocusLossCancelsClaimedTouches)
{
    Recorder a(&log, "a");
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().touchBegan(4, Vec2());
    dispatcher().cancelAllTouches();
    // Cancelling already dropped the claim, so this late end of touch 4 is delivered to nobody.
    dispatcher().touchEnded(4, Vec2());
    EXPECT_EQ(log, (Log{"a.began4", "a.cancelled4"}));
}

TEST_F(TouchDispatcherTest, NothingIsDispatchedDuringAFadeAndOldClaimsAreDroppedSilently)
{
    director()->runWithScene(engine::Scene::create());
    Recorder a(&log, "a");
    dispatcher().addTargetedDelegate(&a, 0, false);
    dispatcher().touchBegan(0, Vec2());
    director()->replaceScene(engine::TransitionFade::create(0.5f, engine::Scene::create()));
    step(0.1f);
    ASSERT_TRUE(director()->isInTransition());
    dispatcher().touchMoved(0, Vec2(1, 1));
    dispatcher().touchBegan(1, Vec2());
    // Together with the step above this makes 0.6 seconds, enough to finish the fade of 0.5.
    for (int i = 0; i < 5; ++i)
        step(0.1f);
    ASSERT_FALSE(director()->isInTransition());
    // Touch 1 began during the fade: its end reaches nobody. Touch 0's claim was dropped.
    dispatcher().touchEnded(1, Vec2());
    dispatcher().touchEnded(0, Vec2());
    tap(2);
    EXPECT_EQ(log, (Log{"a.began0", "a.began2", "a.ended2"}));
}

class LayerTouchTest : public TouchDispatcherTest {};

TEST_F(LayerTouchTest, TouchEnabledRegistersWhileRunningThroughTheVirtualHook)
{
    struct Custom : engine::Layer {
        int registrations = 0;
        void registerWithTouchDispatcher() override
        {
            ++registrations;
            engine::Layer::registerWithTouchDispatcher();
        }
    };
    engine::AutoreleasePool pool;
    auto* layer = engine::createAutoreleased<Custom>();
    EXPECT_EQ(layer->getContentSize(), engine::Size(320, 480));
    layer->setTouchEnabled(true);
    // Enabling touches on a layer that is not running only notes the wish; the registration
    // happens in onEnter.
    EXPECT_FALSE(dispatcher().isRegistered(layer));
    layer->onEnter();
    EXPECT_TRUE(dispatcher().isRegistered(layer));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher().isRegistered(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(dispatcher().isRegistered(layer));
    // One registration came from onEnter and one from enabling again while running. Both went
    // through the override.
    EXPECT_EQ(layer->registrations, 2);
    layer->onExit();
    EXPECT_FALSE(dispatcher().isRegistered(layer));
}

} // namespace
