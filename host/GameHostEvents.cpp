#include "GameHostEvents.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/jni/JniHelper.h"
#include "engine/touch/TouchDispatcher.h"
#include "src/app/GameJniEntryPoints.h"

namespace {
engine::Vec2 toPoints(float x, float y)
{
    // Measured from the bottom of the current frame: at height 800, y 50 becomes 750.
    return engine::Vec2(x, engine::GLView::sharedOpenGLView()->getFrameSize().height - y);
}
engine::TouchDispatcher& dispatcher()
{
    return *engine::Director::sharedDirector()->getTouchDispatcher();
}
// The calling thread's environment; null without Java, which the entry points do not need.
JNIEnv* env()
{
    return engine::JniHelper::getEnv();
}
} // namespace

void GameHostEvents::startGame(int width, int height)
{
    // The library's load hook comes before the init callback, the order in which Java would run
    // them.
    JNI_OnLoad(engine::JniHelper::getJavaVM(), nullptr);
    Java_net_tessivane_engine_EngineRenderer_nativeInit(env(), nullptr, width, height);
}

void GameHostEvents::surfaceChanged(int width, int height)
{
    Java_net_tessivane_engine_EngineRenderer_nativeOnSurfaceChanged(env(), nullptr, width, height);
}

void GameHostEvents::touchBegan(int id, float x, float y)
{
    if (standIn_.isShown())
        return;
    dispatcher().touchBegan(id, toPoints(x, y));
}
void GameHostEvents::touchMoved(int id, float x, float y)
{
    if (standIn_.isShown())
        return;
    dispatcher().touchMoved(id, toPoints(x, y));
}
void GameHostEvents::touchEnded(int id, float x, float y)
{
    if (standIn_.isShown())
        return;
    dispatcher().touchEnded(id, toPoints(x, y));
}
void GameHostEvents::touchCancelled(int id)
{
    dispatcher().touchCancelled(id);
}

void GameHostEvents::backKey()
{
    Java_net_tessivane_quillora_Quillora_nativeOnBackKeyPressed(env(), nullptr);
}

void GameHostEvents::focusChanged(bool hasFocus)
{
    if (hasFocus)
        Java_net_tessivane_quillora_Quillora_nativeOnWindowGetFocus(env(), nullptr);
    else
        Java_net_tessivane_quillora_Quillora_nativeOnWindowLoseFocus(env(), nullptr);
}

void GameHostEvents::enterBackground()
{
    if (engine::Application* app = engine::Application::sharedApplication())
        app->applicationDidEnterBackground();
}

void GameHostEvents::enterForeground()
{
    if (engine::Application* app = engine::Application::sharedApplication())
        app->applicationWillEnterForeground();
}

void GameHostEvents::frame(float dt)
{
    engine::Director::sharedDirector()->drawFrame(dt);
    if (!testAds_)
        return;
    const bool wasShown = standIn_.isShown();
    // The ad's view takes over the touches that were in progress.
    if (standIn_.drawOverFrame() && !wasShown)
        dispatcher().cancelAllTouches();
}
