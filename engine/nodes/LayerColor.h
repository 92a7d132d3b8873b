#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

// A solid rectangle of its content size, its colour and opacity taken from the Color4B.
// Blends straight alpha (SRC_ALPHA, ONE_MINUS_SRC_ALPHA); the renderer draws it.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    // Window-sized.
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw() override;

private:
    BlendFunc blendFunc_ = BlendFunc::straightAlpha();
};

} // namespace engine
