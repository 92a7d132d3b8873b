/*
 * Forwards host events to the engine's shared objects and keeps no state of its own. Touch
 * positions are flipped using the view's current frame size, so the surface size has to be
 * reported before the first touch.
 */
#include "EngineHostEvents.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/touch/TouchDispatcher.h"

namespace {
engine::Vec2 toPoints(float x, float y)
{
    // Flips y from top-left to bottom-left origin: in a frame 960 high, y 100 becomes 860.
    return engine::Vec2(x, engine::GLView::sharedOpenGLView()->getFrameSize().height - y);
}
engine::TouchDispatcher& dispatcher() { return *engine::Director::sharedDirector()->getTouchDispatcher(); }
} // namespace

void EngineHostEvents::surfaceChanged(int width, int height)
{
    engine::GLView::sharedOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void EngineHostEvents::touchBegan(int id, float x, float y) { dispatcher().touchBegan(id, toPoints(x, y)); }
void EngineHostEvents::touchMoved(int id, float x, float y) { dispatcher().touchMoved(id, toPoints(x, y)); }
void EngineHostEvents::touchEnded(int id, float x, float y) { dispatcher().touchEnded(id, toPoints(x, y)); }
void EngineHostEvents::touchCancelled(int id) { dispatcher().touchCancelled(id); }

void EngineHostEvents::enterBackground()
{
    // Without an application object the event is dropped; the same holds for the return to the
    // foreground.
    if (engine::Application* app = engine::Application::sharedApplication())
        app->applicationDidEnterBackground();
}

void EngineHostEvents::enterForeground()
{
    if (engine::Application* app = engine::Application::sharedApplication())
        app->applicationWillEnterForeground();
}

void EngineHostEvents::frame(float dt) { engine::Director::sharedDirector()->drawFrame(dt); }
