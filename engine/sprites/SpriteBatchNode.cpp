/*
 * Collects the quads of a tree of sprites and submits them in one call. visit makes this batch the
 * current one and walks the children; Sprite::draw finds it through drawingBatch and calls
 * appendQuad, and the buffer is submitted after the walk. Because the run has a single texture,
 * acceptsChild checks sprites as they are added.
 */
#include "engine/sprites/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"

namespace engine {

namespace {
SpriteBatchNode* currentBatch = nullptr;
} // namespace

SpriteBatchNode::SpriteBatchNode()
{
    setShaderProgram(GLProgramCache::sharedInstance().programForKey(shader::kPositionTextureColor));
}

SpriteBatchNode::~SpriteBatchNode()
{
    if (texture_)
        texture_->release();
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity)
{
    auto* batch = new SpriteBatchNode();
    batch->initWithTexture(texture, capacity);
    batch->autorelease();
    return batch;
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, size_t capacity)
{
    return createWithTexture(TextureCache::sharedInstance().addImage(file), capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity)
{
    // Retaining first matters when the same texture is passed again: releasing it first could drop
    // its last reference.
    if (texture)
        texture->retain();
    if (texture_)
        texture_->release();
    texture_ = texture;
    // Zero is replaced because appendQuad grows by doubling, which would leave zero at zero.
    capacity_ = capacity > 0 ? capacity : kDefaultCapacity;
    quads_.reserve(capacity_);
    return texture != nullptr;
}

bool SpriteBatchNode::acceptsChild(Node* child) const
{
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be batched");
        return false;
    }
    if (sprite->getTexture() != nullptr && sprite->getTexture() != texture_) {
        log("SpriteBatchNode: a sprite of another texture cannot join this batch");
        return false;
    }
    // A sprite may arrive with children already attached, so its whole subtree is checked; one
    // unsuitable descendant refuses all of it.
    for (Node* nested : sprite->getChildren())
        if (!acceptsChild(nested))
            return false;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    if (acceptsChild(child))
        Node::addChild(child, zOrder, tag);
}

SpriteBatchNode* SpriteBatchNode::drawingBatch()
{
    return currentBatch;
}

void SpriteBatchNode::appendQuad(const Quad& quad)
{
    if (quads_.size() == capacity_) {
        // Doubling keeps regrowth rare: 29 becomes 58, then 116. The larger capacity is kept for
        // later visits, as clear does not shrink a vector.
        capacity_ *= 2;
        quads_.reserve(capacity_);
    }
    quads_.push_back(quad);
}

void SpriteBatchNode::visit()
{
    if (!visible_)
        return;
    quads_.clear();
    // The previous batch is put back after the walk, so sprites drawn later go to it, or straight
    // to the renderer when there was none.
    SpriteBatchNode* outer = currentBatch;
    currentBatch = this;
    Node::visit();
    currentBatch = outer;
    if (!texture_)
        return;
    Renderer::sharedInstance().submitQuads(quads_.data(), quads_.size(), texture_->getName(), blendFunc_,
                                           shaderProgram_);
}

} // namespace engine
