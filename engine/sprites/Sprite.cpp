/*
 * Keeps one textured quad in node space and draws it. The create functions allocate, run an init
 * form and autorelease the result; the init forms end in setTexture and applyTextureRect, which
 * fill in the quad. Flip, opacity and colour setters rebuild only the geometry or the colour, so
 * draw just transforms a copy and hands it to the running batch or to the renderer. The texture is
 * retained while it is set, and it must be set before the rect, because texture coordinates are
 * divided by its pixel size.
 */
#include "engine/sprites/Sprite.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <utility>

namespace engine {

namespace {
// A false result from init deletes the sprite and gives null. On success the reference from new
// goes to autorelease, so a caller that wants to keep the sprite must retain it.
template <typename InitFunction>
Sprite* createSprite(InitFunction init)
{
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
} // namespace

Sprite::Sprite()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
    setShaderProgram(GLProgramCache::sharedInstance().programForKey(shader::kPositionTextureColor));
}

Sprite::~Sprite()
{
    if (texture_)
        texture_->release();
}

Sprite* Sprite::create()
{
    return createSprite([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file)
{
    return createSprite([&](Sprite* s) { return s->initWithFile(file); });
}

// createSprite would delete the sprite when init reports a missing frame; here that result is
// ignored, so the empty sprite is returned.
Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    auto* sprite = new Sprite();
    sprite->initWithSpriteFrameName(name);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return createSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createSprite([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

// Empties the sprite, resetting flips and blend function too. The failing init forms call this so
// that a sprite initialised again does not keep its former picture. Passing a rect picks the
// overload that takes a null texture; the one without a rect would call back here.
bool Sprite::init()
{
    initWithTexture(nullptr, Rect());
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    if (file.empty() || !FileUtils::sharedFileUtils()->isFileExist(file)) {
        log("Sprite: no image file \"%s\"", file.c_str());
        init();
        return false;
    }
    return initWithTexture(TextureCache::sharedInstance().addImage(file));
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::sharedInstance().spriteFrameByName(name);
    if (!frame) {
        init();
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        init();
        return false;
    }
    // Resets the flips and the blend function, which setSpriteFrame leaves alone; the empty rect
    // lasts only until the frame's own replaces it.
    initWithTexture(frame->getTexture(), Rect());
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture) {
        init();
        return false;
    }
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    // Texture, offset and flips are set before the rect because setTextureRect ends in
    // updateQuadGeometry, which reads them.
    setTexture(texture);
    unflippedOffset_ = Vec2();
    flipX_ = flipY_ = false;
    blendFunc_ = BlendFunc::premultiplied();
    setTextureRect(rect, rotated, rect.size);
    updateQuadColor();
    return texture != nullptr;
}

// Only swaps the reference: texture coordinates stay as they were until the geometry is next
// rebuilt, so the methods here set the texture first and the rect after it.
void Sprite::setTexture(Texture2D* texture)
{
    if (texture == texture_)
        return;
    if (texture)
        texture->retain();
    if (texture_)
        texture_->release();
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    // A scale of 1 also clears one left by an earlier sprite frame.
    applyTextureRect(rect, rotated, untrimmedSize, 1.0f);
}

void Sprite::applyTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize, float scale)
{
    rect_ = rect;
    rectScale_ = scale;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    updateQuadGeometry();
}

// A null frame changes nothing. Flips are kept, so a mirrored sprite stays mirrored as its frames
// change.
void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    unflippedOffset_ = frame->getOffset();
    setTexture(frame->getTexture());
    applyTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize(), frame->getScale());
}

// Flips are not carried into the frame, and a sprite without a texture gives null because the
// frame's init fails.
SpriteFrame* Sprite::displayFrame() const
{
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, unflippedOffset_, contentSize_, rectScale_);
}

// Compares values, not frame pointers, so a second frame made for the same region also matches.
// The original size is not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_ && frame->getOffset() == unflippedOffset_ &&
           frame->getScale() == rectScale_;
}

// The quad is rebuilt from the unflipped offset and rect, so flipping twice brings back the first
// geometry.
void Sprite::setFlipX(bool flip)
{
    flipX_ = flip;
    updateQuadGeometry();
}

void Sprite::setFlipY(bool flip)
{
    flipY_ = flip;
    updateQuadGeometry();
}

void Sprite::setOpacity(float opacity)
{
    Node::setOpacity(opacity);
    updateQuadColor();
}

void Sprite::setColor(const Color3B& color)
{
    Node::setColor(color);
    updateQuadColor();
}

void Sprite::updateQuadColor()
{
    const Color4B color = premultipliedColor(color_, opacity_);
    quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = color;
}

// Example: a 60x40 rect at scale 1 in a 100x80 original with offset (5, -3) spans x 25..85 and y
// 17..57. With flipX the offset becomes -5 and x spans 15..75, the mirror image about the centre
// at 50. At scale 0.5 a rect 32 pixels wide covers 64 points.
void Sprite::updateQuadGeometry()
{
    // The trimmed rect sits inside the original size, moved by the frame's offset.
    Vec2 offset(flipX_ ? -unflippedOffset_.x : unflippedOffset_.x, flipY_ ? -unflippedOffset_.y : unflippedOffset_.y);
    const float drawnWidth = rect_.size.width / rectScale_;
    const float drawnHeight = rect_.size.height / rectScale_;
    float x0 = (contentSize_.width - drawnWidth) * 0.5f + offset.x;
    float y0 = (contentSize_.height - drawnHeight) * 0.5f + offset.y;
    float x1 = x0 + drawnWidth;
    float y1 = y0 + drawnHeight;
    quad_.bl.x = quad_.tl.x = x0;
    quad_.br.x = quad_.tr.x = x1;
    quad_.bl.y = quad_.br.y = y0;
    quad_.tl.y = quad_.tr.y = y1;

    // There is no size to divide by, so the texture coordinates stay as they were; the corner
    // positions are already up to date.
    if (!texture_ || texture_->getPixelsWide() <= 0)
        return;
    float width = static_cast<float>(texture_->getPixelsWide());
    float height = static_cast<float>(texture_->getPixelsHigh());
    // The region in the texture; a rotated frame lies turned 90° clockwise, so its size is swapped.
    float regionWidth = rectRotated_ ? rect_.size.height : rect_.size.width;
    float regionHeight = rectRotated_ ? rect_.size.width : rect_.size.height;
    float left = rect_.origin.x / width;
    float top = rect_.origin.y / height;
    float right = (rect_.origin.x + regionWidth) / width;
    float bottom = (rect_.origin.y + regionHeight) / height;
    // The region's corners clockwise from top-left; turned, the frame's top-left is the
    // region's top-right, and so on round.
    const float corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    QuadVertex* tl = &quad_.tl;
    QuadVertex* tr = &quad_.tr;
    QuadVertex* bl = &quad_.bl;
    QuadVertex* br = &quad_.br;
    QuadVertex* clockwise[4] = {tl, tr, br, bl};
    // Example: a turned 60x40 frame at (10, 20) fills pixels x 10..50 and y 20..80. With a shift
    // of 1 the quad's top-left samples (50, 20), top-right (50, 80), bottom-right (10, 80) and
    // bottom-left (10, 20).
    int shift = rectRotated_ ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        clockwise[i]->u = corners[(i + shift) % 4][0];
        clockwise[i]->v = corners[(i + shift) % 4][1];
    }
    auto swapUV = [](QuadVertex* a, QuadVertex* b) {
        std::swap(a->u, b->u);
        std::swap(a->v, b->v);
    };
    // Swapping after the turn works on the corners as they are shown, so turned and upright frames
    // mirror alike.
    if (flipX_) {
        swapUV(tl, tr);
        swapUV(bl, br);
    }
    if (flipY_) {
        swapUV(tl, bl);
        swapUV(tr, br);
    }
}

// The nearest batch among this sprite and its ancestors decides, since the child's quads would be
// drawn with that batch's texture. A refused child is not attached at all.
void Sprite::addChild(Node* child, int zOrder, int tag)
{
    for (Node* ancestor = this; ancestor; ancestor = ancestor->getParent()) {
        if (auto* batch = dynamic_cast<SpriteBatchNode*>(ancestor)) {
            if (!batch->acceptsChild(child))
                return;
            break;
        }
    }
    Node::addChild(child, zOrder, tag);
}

void Sprite::draw()
{
    if (!texture_)
        return;
    const AffineTransform& world = Renderer::sharedInstance().getModelViewTransform();
    // Works on a copy so that quad_ stays in node space for the next draw and for getQuad.
    // Transforming the corners here lets sprites with different transforms share one run in a
    // batch.
    Quad quad = quad_;
    for (QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        Vec2 p = world.apply(Vec2(v->x, v->y));
        v->x = p.x;
        v->y = p.y;
    }
    // Inside a batch the sprite's own blend function and program are not used; the batch submits
    // with its own.
    if (SpriteBatchNode* batch = SpriteBatchNode::drawingBatch())
        batch->appendQuad(quad);
    else
        Renderer::sharedInstance().submitQuads(&quad, 1, texture_->getName(), blendFunc_, getShaderProgram());
}

} // namespace engine
