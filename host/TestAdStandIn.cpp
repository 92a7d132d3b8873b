/*
 * Covers the game's frame with a test ad card for as long as the Java side reports its test
 * interstitial as shown. Each drawOverFrame() call asks Java through a class and method looked up
 * once, then draws a card that is built on first need and rebuilt when the window size changes.
 * The object holds a retained scene and a global JNI reference, both given up in the destructor.
 */
#include "TestAdStandIn.h"

#include "engine/base/GLView.h"
#include "engine/jni/JniHelper.h"
#include "engine/label/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

#include <string>

namespace {

// A label in the white bitmap font, `width` wide, centred at (x, y).
void addLine(engine::Node* parent, const std::string& text, float width, float x, float y)
{
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "WhiteFont.fnt");
    if (label == nullptr)
        return;
    const float own = label->getContentSize().width;
    // Scales the label to the wanted width: one 300 wide with 150 wanted gets 0.5. An empty label
    // has no width to divide by and keeps scale 1.
    label->setScale(own > 0.0f ? width / own : 1.0f);
    label->setPosition(engine::Vec2(x, y));
    parent->addChild(label);
}

} // namespace

TestAdStandIn::~TestAdStandIn()
{
    if (card_ != nullptr)
        card_->release();
    if (proxy_ != nullptr) {
        if (JNIEnv* env = engine::JniHelper::getEnv())
            env->DeleteGlobalRef(proxy_);
    }
}

bool TestAdStandIn::isUpOnTheJavaSide()
{
    if (!lookedUp_) {
        // Set before the lookup, so a failed one is not tried again each frame; proxy_ then stays
        // null and the answer stays false.
        lookedUp_ = true;
        engine::JniMethodInfo info;
        if (engine::JniHelper::getStaticMethodInfo(info, "net/tessivane/quillora/RuvexAdsProxy",
                                                   "isTestInterstitialShownJNI", "()Z")) {
            // A local reference does not outlast the native call, so the class is kept by a global
            // one. That also keeps the class loaded, which the method ID needs to stay valid.
            proxy_ = static_cast<jclass>(info.env->NewGlobalRef(info.classID));
            info.env->DeleteLocalRef(info.classID);
            isShownMethod_ = info.methodID;
        }
    }
    JNIEnv* env = proxy_ != nullptr ? engine::JniHelper::getEnv() : nullptr;
    if (env == nullptr)
        return false;
    const bool up = env->CallStaticBooleanMethod(proxy_, isShownMethod_) == JNI_TRUE;
    // clearException comes first so that it runs even when `up` is false: a pending Java exception
    // must not reach the next JNI call. A call that threw counts as not shown.
    return !engine::JniHelper::clearException(env) && up;
}

void TestAdStandIn::build(const engine::Size& window)
{
    if (card_ != nullptr)
        card_->release();
    cardSize_ = window;
    card_ = engine::Scene::create();
    // Keeps the card alive between frames; balanced by the release above on a rebuild or the one
    // in the destructor.
    card_->retain();
    const float w = window.width;
    const float h = window.height;
    card_->addChild(engine::LayerColor::create(engine::Color4B(24, 24, 32, 255), w, h));
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(236, 104, 28, 255), 0.84f * w, 0.36f * h);
    panel->setPosition(engine::Vec2(0.08f * w, 0.32f * h));
    card_->addChild(panel);
    addLine(card_, "TEST AD", 0.6f * w, 0.5f * w, 0.56f * h);
    addLine(card_, "Interstitial", 0.44f * w, 0.5f * w, 0.45f * h);
    addLine(card_, "closes by itself", 0.56f * w, 0.5f * w, 0.38f * h);
}

bool TestAdStandIn::drawOverFrame()
{
    // Updated on each call, also when nothing is up, so isShown() goes back to false once the ad
    // has closed.
    shown_ = isUpOnTheJavaSide();
    if (!shown_)
        return false;
    const engine::Size window = engine::GLView::sharedOpenGLView()->getFrameSize();
    if (card_ == nullptr || window.width != cardSize_.width || window.height != cardSize_.height)
        build(window);
    // The card is opaque from edge to edge, as an ad view is: clearing the game's frame first
    // loses nothing.
    engine::Renderer::sharedInstance().drawScene(card_);
    return true;
}
