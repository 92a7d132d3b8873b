#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/Quad.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

// A textured quad: the whole of an image file, a sprite frame, or a rect of a texture. Its
// content size is the frame's original (untrimmed) size; the anchor defaults to the centre.
// Colour and opacity tint only this sprite and go into the vertex colour premultiplied.
// Its program is the position-texture-colour one until another is set. draw() is virtual: a
// subclass may set its program and uniforms, then call Sprite::draw(), which draws with
// getShaderProgram() at that moment.
class Sprite : public Node {
public:
    Sprite();
    ~Sprite() override;

    // Null (and a log line) when the file is missing.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    // Never null: a missing frame gives an empty sprite that draws nothing, so a screen whose
    // atlas is broken still builds (the frame cache says what is missing).
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    // The init forms return false on a missing asset but leave a usable, empty sprite.
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // rect in texture pixels (top-left origin), one pixel a point; the content size becomes
    // `untrimmedSize`.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    // A frame that shows what this sprite shows now.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void setOpacity(float opacity) override;
    void setColor(const Color3B& color) override;

    void addChild(Node* child) override { Node::addChild(child); }
    void addChild(Node* child, int zOrder) override { Node::addChild(child, zOrder); }
    void addChild(Node* child, int zOrder, int tag) override;

    void draw() override;

    // The quad in node space, with texture coordinates and premultiplied colour.
    const Quad& getQuad() const { return quad_; }

private:
    void applyTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize, float scale);
    void updateQuadGeometry();
    void updateQuadColor();

    Texture2D* texture_ = nullptr;
    Rect rect_;
    // Texture pixels per point of rect_ (below 1 for a frame stored smaller than it is drawn).
    float rectScale_ = 1.0f;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
    Quad quad_;
};

} // namespace engine
