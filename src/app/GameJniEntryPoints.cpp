/*
 * Takes the calls from Java and passes them to the engine, the application or the manager
 * concerned. The virtual machine runs JNI_OnLoad when the library loads, before any other entry.
 * The first nativeInit then creates and runs GameApplication, and later ones only restore the GL
 * context. Size and context changes reach the game as notifications, while focus calls go straight
 * to the application object.
 */
#include "src/app/GameJniEntryPoints.h"

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/SingletonSlot.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/JniHelper.h"
#include "engine/render/Renderer.h"
#include "src/app/GameApplication.h"
#include "src/router/GameNotifications.h"
#include "src/foundation/AndroidBackKeyManager.h"
#include "src/foundation/ScreenAdapter.h"

namespace {

void post(const char* name)
{
    engine::NotificationCenter::sharedInstance()->postNotification(name);
}

// The process lives on and only its GL context was lost: everything GL is rebuilt in place.
void restoreGLContext()
{
    // The renderer recovers first, so that observers of the notification find a working context
    // when they redo their own GL work.
    engine::Renderer::sharedInstance().restoreAfterContextLoss();
    post(GameNotifications::kGLSurfaceRecreated);
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JniHelper::setJavaVM(vm);
    // Names the JNI version this library needs; the virtual machine refuses to load a library
    // whose answer it does not support.
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_net_tessivane_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    // The director gets its view in applicationDidFinishLaunching(), so a view here means the game
    // has already started.
    if (engine::Director::sharedDirector()->getOpenGLView() != nullptr) {
        restoreGLContext();
        return;
    }
    // Must precede run(), so that the frame size is known when the launch scene is made.
    engine::GLView::sharedOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // Held as the engine's shared application for the life of the process.
    static engine::SingletonSlot<GameApplication> application;
    application.get([] { return new GameApplication(); })->run();
}

JNIEXPORT void JNICALL Java_net_tessivane_engine_EngineRenderer_nativeOnSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                                       jint height)
{
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    const engine::Size design = view->getDesignResolutionSize();
    // Design size and policy stay as they were; they are set again so that the view fits them to
    // the new frame size. The notification comes last, when the view is up to date.
    view->setDesignResolutionSize(design.width, design.height, view->getResolutionPolicy());
    post(GameNotifications::kScreenSizeChanged);
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_Quillora_nativeOnWindowLoseFocus(JNIEnv*, jclass)
{
    // Focus can change before the first nativeInit has made the application; such a call is
    // dropped.
    if (GameApplication* application = GameApplication::sharedApplication())
        application->onApplicationWillResignActive();
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_Quillora_nativeOnWindowGetFocus(JNIEnv*, jclass)
{
    if (GameApplication* application = GameApplication::sharedApplication())
        application->onApplicationDidBecameActive();
}

JNIEXPORT void JNICALL Java_net_tessivane_quillora_Quillora_nativeOnBackKeyPressed(JNIEnv*, jclass)
{
    AndroidBackKeyManager::sharedInstance()->onBackKeyPressed();
}

JNIEXPORT jfloat JNICALL
Java_net_tessivane_quillora_RuvexAdsProxy_nativeGetBannerAdsTopYPositionProportionInHeight(JNIEnv*, jclass)
{
    return ScreenAdapter::sharedInstance()->getBannerAdsTopYPositionProportionInHeight();
}

} // extern "C"
