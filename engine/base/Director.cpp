/*
 * Runs the frame loop and moves scenes between the next and running slots. drawFrame() adjusts the
 * time step and passes it to stepFrame(), which does the work of one frame in a fixed order.
 * replaceScene() only parks a request; applySceneChange() later carries it out, directly or
 * through a fade. Each of the two slots owns one reference to its scene, while fade_ is a second,
 * non-owning pointer to the fade in the running slot.
 */
#include "engine/base/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/GLView.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RenderBackend.h"
#include "engine/base/Singletons.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

namespace engine {

Director* Director::sharedDirector()
{
    // Never destroyed: nodes released at exit still reach the scheduler and action manager.
    // Its reset between test cases ends the scenes before the game's managers go.
    static Director* director = [] {
        auto* made = new Director();
        Singletons::addReset([made] { made->resetForTesting(); }, Singletons::Teardown::First);
        return made;
    }();
    return director;
}

void Director::resetForTesting()
{
    end();
    // Queued functions are run before the next two lines, so actions and timers they start are
    // removed too.
    mainThreadQueue_->drain();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    AutoreleasePool::root().drain();
    view_ = nullptr;
    animationInterval_ = kDefaultAnimationInterval;
    maxFrameDelta_ = kDefaultMaxFrameDelta;
    drawCallsThisFrame_ = 0;
    drawCallsLastFrame_ = 0;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()), mainThreadQueue_(std::make_unique<MainThreadQueue>())
{
}

Director::~Director() = default;

Size Director::getWinSize() const
{
    return view_ ? view_->getDesignResolutionSize() : Size();
}

Size Director::getVisibleSize() const
{
    return view_ ? view_->getVisibleSize() : Size();
}

void Director::runWithScene(Scene* scene)
{
    if (!scene)
        return;
    if (runningScene_ || nextScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    if (auto* fade = dynamic_cast<TransitionFade*>(scene))
        startFade(fade);
    else
        enterScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    // Retained before the earlier request is released: asking twice for the same scene could
    // otherwise destroy it in between.
    scene->retain();
    if (nextScene_)
        nextScene_->release();
    nextScene_ = scene;
}

void Director::pause()
{
    paused_ = true;
}

void Director::resume()
{
    // Only a real change from paused zeroes the next delta, so a redundant resume() loses no frame
    // time.
    if (paused_)
        nextDeltaZero_ = true;
    paused_ = false;
}

void Director::stopAnimation()
{
    animating_ = false;
}

void Director::startAnimation()
{
    if (!animating_)
        nextDeltaZero_ = true;
    animating_ = true;
}

void Director::setGLDefaultValues()
{
    if (renderBackend_)
        renderBackend_->setGLDefaultValues();
}

void Director::stepFrame(float dt, bool draw)
{
    mainThreadQueue_->drain();
    if (animating_) {
        if (!paused_) {
            actionManager_->update(dt);
            scheduler_->update(dt);
        }
        // Called while paused too, with a zero step: a direct replacement still goes through, but
        // a fade does not advance.
        applySceneChange(paused_ ? 0.0f : dt);
        if (draw && renderBackend_ && runningScene_)
            renderBackend_->drawScene(runningScene_);
    }
    // Done even when animation is stopped, since the queued functions above may have autoreleased
    // objects.
    AutoreleasePool::root().drain();
    drawCallsLastFrame_ = drawCallsThisFrame_;
    drawCallsThisFrame_ = 0;
}

void Director::drawFrame(float dt)
{
    if (nextDeltaZero_) {
        dt = 0.0f;
        nextDeltaZero_ = false;
    }
    // With the default cap, 0.4 s is passed on as 0.25 and a negative dt as 0. stepFrame() called
    // directly has no such limits.
    stepFrame(std::clamp(dt, 0.0f, maxFrameDelta_), true);
}

void Director::applySceneChange(float dt)
{
    if (fade_) {
        const bool over = fade_->advance(dt);
        // Past its middle a fade shows only black and the new scene: the scene left goes at
        // once, so what it holds is freed before the new scene's pictures arrive.
        if (fade_->getShownScene() != fade_->getOutScene())
            if (Scene* old = fade_->takeOutScene())
                exitScene(old);
        if (!over)
            return;
        closeFade();
        runningScene_->onEnterTransitionDidFinish();
    }
    // Read after the callback above, so a scene requested during the fade, or by that callback, is
    // taken in this same frame.
    Scene* next = nextScene_;
    if (!next)
        return;
    // Cleared before any scene callback runs, so a replaceScene() made from one is kept as a new
    // request for the next frame.
    nextScene_ = nullptr;
    // The reference taken by replaceScene passes to the running-scene slot.
    if (auto* fade = dynamic_cast<TransitionFade*>(next)) {
        startFade(fade);
        return;
    }
    if (Scene* old = runningScene_) {
        runningScene_ = nullptr;
        old->onExitTransitionDidStart();
        exitScene(old);
    }
    enterScene(next);
}

void Director::enterScene(Scene* scene)
{
    // Takes over the caller's reference. The slot is set first, so getRunningScene() already
    // returns this scene inside onEnter.
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::exitScene(Scene* scene)
{
    scene->onExit();
    scene->cleanup();
    // Last, because it may destroy the scene.
    scene->release();
}

namespace {
// Visits the whole subtree, as every node is a separate target for timers and actions.
void freeze(Node* node, Scheduler& scheduler, ActionManager& actions)
{
    scheduler.pauseTarget(node);
    actions.pauseTarget(node);
    for (Node* child : node->getChildren())
        freeze(child, scheduler, actions);
}
} // namespace

void Director::startFade(TransitionFade* fade)
{
    // Late touches on the leaving scene could start a second scene change.
    touchDispatcher_->setDispatchEvents(false);
    Scene* old = runningScene_;
    // The fade gets the old scene before the running slot's reference is released below. The scene
    // comes back later through takeOutScene() and is released by exitScene().
    fade->start(old);
    if (old) {
        old->onExitTransitionDidStart();
        freeze(old, *scheduler_, *actionManager_);
        old->release();
    }
    runningScene_ = fade;
    fade_ = fade;
    // onEnterTransitionDidFinish is held back until applySceneChange() finds the fade over.
    fade->getInScene()->onEnter();
}

void Director::closeFade()
{
    TransitionFade* fade = fade_;
    fade_ = nullptr;
    // Null when the old scene already left at the middle of the fade, or when there was none.
    if (Scene* old = fade->takeOutScene())
        exitScene(old);
    runningScene_ = fade->getInScene();
    // Retained before the fade is released, since the fade may hold the last other reference to
    // it.
    runningScene_->retain();
    fade->release();
    touchDispatcher_->setDispatchEvents(true);
}

void Director::end()
{
    // A pending scene has not been entered, so it is released without exit callbacks.
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    // Puts the fade's new scene in the running slot, where the block below exits it.
    if (fade_)
        closeFade();
    if (Scene* scene = runningScene_) {
        runningScene_ = nullptr;
        scene->onExitTransitionDidStart();
        exitScene(scene);
    }
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->cancelAllTouches();
    paused_ = false;
    animating_ = true;
    nextDeltaZero_ = false;
    AutoreleasePool::root().drain();
}

} // namespace engine
