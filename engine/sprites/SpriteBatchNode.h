#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/Quad.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Draws its sprites, nested children included, in one go: children take the usual (z, arrival)
// order, their quads are gathered into the batch's buffer (which grows past its first
// capacity) and reach the renderer as one run with the batch's texture, blend function and
// program. Only sprites of the batch's texture are accepted, and sprites without a texture
// (a missing frame: they draw nothing); any other child is refused with a log line. A batch
// made without a texture (a picture that cannot be read) takes such sprites and draws nothing.
class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    SpriteBatchNode();
    ~SpriteBatchNode() override;

    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* create(const std::string& file, size_t capacity = kDefaultCapacity);
    bool initWithTexture(Texture2D* texture, size_t capacity);

    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    // Quads the buffer holds without growing.
    size_t getCapacity() const { return capacity_; }

    void addChild(Node* child) override { Node::addChild(child); }
    void addChild(Node* child, int zOrder) override { Node::addChild(child, zOrder); }
    void addChild(Node* child, int zOrder, int tag) override;
    void visit() override;

    // For sprites: whether `child` may join this batch (logs why not).
    bool acceptsChild(Node* child) const;
    // The batch whose visit is running, so its sprites hand their quads to it.
    static SpriteBatchNode* drawingBatch();
    void appendQuad(const Quad& quad);

private:
    Texture2D* texture_ = nullptr;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
    size_t capacity_ = kDefaultCapacity;
    std::vector<Quad> quads_;
};

} // namespace engine
