/*
 * Creates a solid-colour layer and hands its rectangle to the renderer. Each create and init
 * overload ends in the three-argument initWithColor, which splits the colour into the node's tint
 * and opacity. Drawing puts them together again, so later changes to either show up.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/base/Director.h"
#include "engine/base/RenderBackend.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    return createAutoreleasedWith<LayerColor>([&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAutoreleasedWith<LayerColor>(
        [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init()
{
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size size = Director::sharedDirector()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Named explicitly because a virtual init() would come back here without end. It also sets the
    // window size, so it must run before setContentSize below.
    Layer::init();
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw()
{
    // The colour goes out unscaled, as the default straight-alpha blend expects. Without a backend
    // nothing is drawn.
    if (RenderBackend* backend = Director::sharedDirector()->getRenderBackend())
        backend->submitColorRect(contentSize_, Color4B(color_.r, color_.g, color_.b, static_cast<uint8_t>(opacity_)),
                                 blendFunc_);
}

} // namespace engine
