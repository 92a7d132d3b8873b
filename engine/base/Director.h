#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <memory>

namespace engine {

class ActionManager;
class GLView;
class MainThreadQueue;
class RenderBackend;
class Scene;
class Scheduler;
class TouchDispatcher;
class TransitionFade;

// The one director: the running scene, the frame loop and its services. Used on the rendering
// thread only, except getMainThreadQueue()->post().
//
// One frame (stepFrame): the host has delivered its input; then 2. the main-thread queue,
// 3. unless paused the action manager and the scheduler, 4. a pending scene change or the
// running fade, 5. drawing through the render backend when asked and one is installed,
// 6. the autorelease pool and the per-frame counters.
class Director {
public:
    static Director* sharedDirector();

    // Null until the application sets it once launching has begun.
    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view) { view_ = view; }
    // The design size in points; (0, 0) without a view.
    Size getWinSize() const;
    Size getWinSizeInPixels() const { return getWinSize(); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2(); }
    float getContentScaleFactor() const { return 1.0f; }

    // The host's frame period, in seconds.
    void setAnimationInterval(double interval) { animationInterval_ = interval; }
    double getAnimationInterval() const { return animationInterval_; }

    // The first scene enters at once (onEnter, then onEnterTransitionDidFinish); with a scene
    // already running this is a replaceScene.
    void runWithScene(Scene* scene);
    // Deferred to step 4 of the next frame; the last request wins, and one made during a fade
    // waits for its end. A direct replacement exits, cleans up and releases the old scene before
    // the new one enters. A TransitionFade enters its scene at the start, freezes the old one
    // (still drawn, no ticks, no touches), exits and releases the old scene once the new one is
    // the one shown (the middle), and at the end sends onEnterTransitionDidFinish to the new one.
    void replaceScene(Scene* scene);
    // The fade itself while one runs.
    Scene* getRunningScene() const { return runningScene_; }
    bool isInTransition() const { return fade_ != nullptr; }
    bool hasPendingScene() const { return nextScene_ != nullptr; }

    // Paused: no action, update or interval ticks (and fades hold); drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stopped: frames do nothing but drain the main-thread queue.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // One frame with exactly dt; draws only when `draw` is set and a backend is installed.
    void stepFrame(float dt, bool draw = false);
    // The host's frame: dt is 0 right after resume/startAnimation and capped at the maximum.
    void drawFrame(float dt);
    void setMaxFrameDelta(float seconds) { maxFrameDelta_ = seconds; }

    // Non-owning; null (the default) means nothing is drawn and no GL call is made.
    void setRenderBackend(RenderBackend* backend) { renderBackend_ = backend; }
    RenderBackend* getRenderBackend() const { return renderBackend_; }
    void setGLDefaultValues();
    // The renderer counts its draw calls; getDrawCalls() is the count of the last finished frame.
    void addDrawCalls(unsigned count) { drawCallsThisFrame_ += count; }
    unsigned getDrawCalls() const { return drawCallsLastFrame_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    MainThreadQueue* getMainThreadQueue() const { return mainThreadQueue_.get(); }

    // Exits and releases every scene, drops pending ones, touch registrations and touches,
    // and returns to running, animating and unpaused. The host calls it at shutdown, tests
    // between cases.
    void end();
    // end(), and also runs the queued main-thread functions and drops actions, timers and the
    // view: the state a fresh process starts with, for tests between cases. The render backend
    // stays, as the GL context it draws with does.
    void resetForTesting();

private:
    Director();
    ~Director();

    void applySceneChange(float dt);
    void enterScene(Scene* scene);
    void exitScene(Scene* scene);
    void startFade(TransitionFade* fade);
    // Exits and releases the fade's old scene if still held, and makes its new scene the running one.
    void closeFade();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<MainThreadQueue> mainThreadQueue_;
    GLView* view_ = nullptr;
    RenderBackend* renderBackend_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    TransitionFade* fade_ = nullptr;
    static constexpr double kDefaultAnimationInterval = 1.0 / 60.0;
    static constexpr float kDefaultMaxFrameDelta = 0.25f;

    double animationInterval_ = kDefaultAnimationInterval;
    float maxFrameDelta_ = kDefaultMaxFrameDelta;
    bool paused_ = false;
    bool animating_ = true;
    bool nextDeltaZero_ = false;
    unsigned drawCallsThisFrame_ = 0;
    unsigned drawCallsLastFrame_ = 0;
};

} // namespace engine
