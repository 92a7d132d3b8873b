#include "engine/nodes/TransitionFade.h"

#include "engine/base/Director.h"
#include "engine/base/RenderBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Matches the action timing rule: a step within this of the end completes.
constexpr double kCompletionTolerance = 1e-6;
} // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    return createAutoreleasedWith<TransitionFade>(
        [&](TransitionFade* fade) { return fade->initWithDuration(duration, scene, color); });
}

TransitionFade::~TransitionFade()
{
    if (inScene_)
        inScene_->release();
    if (outScene_)
        outScene_->release();
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color)
{
    if (!scene || !Scene::init())
        return false;
    scene->retain();
    if (inScene_)
        inScene_->release();
    inScene_ = scene;
    duration_ = std::max(duration, 0.0f);
    color_ = color;
    return true;
}

float TransitionFade::getProgress() const
{
    return duration_ > 0.0f ? static_cast<float>(std::min(elapsed_ / duration_, 1.0)) : 1.0f;
}

int TransitionFade::getOverlayOpacity() const
{
    const float p = getProgress();
    const float level = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
    return static_cast<int>(std::lround(level * 255.0f));
}

Scene* TransitionFade::getShownScene() const
{
    return getProgress() < 0.5f && outScene_ ? outScene_ : inScene_;
}

void TransitionFade::visit()
{
    if (Scene* shown = getShownScene())
        shown->visit();
    draw();
}

void TransitionFade::draw()
{
    RenderBackend* backend = Director::sharedDirector()->getRenderBackend();
    if (!backend)
        return;
    backend->setModelView(AffineTransform::identity());
    backend->submitColorRect(Director::sharedDirector()->getWinSize(),
                             Color4B(color_.r, color_.g, color_.b, static_cast<uint8_t>(getOverlayOpacity())),
                             BlendFunc::straightAlpha());
}

void TransitionFade::start(Scene* outScene)
{
    if (outScene)
        outScene->retain();
    outScene_ = outScene;
    elapsed_ = 0.0;
}

bool TransitionFade::advance(float dt)
{
    elapsed_ += dt;
    return elapsed_ >= static_cast<double>(duration_) - kCompletionTolerance;
}

Scene* TransitionFade::takeOutScene()
{
    Scene* scene = outScene_;
    outScene_ = nullptr;
    return scene;
}

} // namespace engine
