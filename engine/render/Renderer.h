#pragma once

#include "engine/base/RenderBackend.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/render/Quad.h"

#include <string>
#include <vector>

namespace engine {

class GLProgram;

// Collects quads in world points and sends the ones that share texture, blend function and
// program in one draw call: a quad joins an earlier batch of its kind when it overlaps nothing
// submitted since, so the picture is the same as in submission order. Quads outside the visible
// rectangle (the frame, cut to the innermost clipping rectangle) are dropped. Nodes draw through it:
// - quads: `submitQuads` (sprites, batches, glyphs, particles, progress bars);
// - solid colour: `submitColorRect` (colour layers, fades);
// - raw GL: call `flush()` first (GLProgram::use does), so that quads submitted before are
//   drawn before, and again before changing GL state such as glDisable(GL_SCISSOR_TEST) after
//   clipped children; flush leaves no array or element buffer bound. Draw with a
//   program's `setUniformsForBuiltins()` (MVP = projection x `getModelView()`, which the
//   node's visit sets to its world transform), then Director::addDrawCalls(n).
// Without a GL context every call is a no-op and nothing is counted. While a context is
// attached the renderer is the director's render backend.
class Renderer : public RenderBackend {
public:
    static Renderer& sharedInstance();

    // Called by whoever made a GL context current (the window, a test); sets the GL defaults.
    void attachContext(int pixelWidth, int pixelHeight);
    // Forgets the context; GL objects are not touched (they died with it).
    void detachContext();
    bool hasContext() const { return hasContext_; }
    // Grows with every context attached or restored: a GL name is valid only in the generation
    // it was made in.
    unsigned contextGeneration() const { return contextGeneration_; }

    // Viewport = frame size in pixels; projection orthographic over 0..w, 0..h points.
    void setFrameSize(int pixelWidth, int pixelHeight);
    int getFrameWidth() const { return frameWidth_; }
    int getFrameHeight() const { return frameHeight_; }
    // Clear colour (0,0,0,1), blending on with the default function, no depth test, no scissor,
    // viewport and projection over the frame.
    void setGLDefaultValues() override;
    // beginFrame, the scene's visit, endFrame; the draw calls go to the director's count.
    void drawScene(Scene* scene) override;

    void beginFrame();
    void endFrame();
    void clear();
    // Draws a sprite's usual state once and clears the frame: the software GL builds code for a
    // program and state at their first draw, which would otherwise land in the first frame.
    void warmUp();

    void submitQuads(const Quad* quads, size_t count, unsigned texture, const BlendFunc& blend, GLProgram* program);
    // The same for quads in the space of the node being drawn (its model-view applies).
    void submitQuadsInNodeSpace(const Quad* quads, size_t count, unsigned texture, const BlendFunc& blend,
                                GLProgram* program);
    // The rect (0, 0, size) of the node being drawn in one colour, with the position-colour
    // program; the colour is passed as given (colour layers blend it as straight alpha).
    void submitColorRect(const Size& size, const Color4B& color, const BlendFunc& blend) override;
    void flush();
    // Flushes only when pending quads use `program` (before its uniforms change).
    void flushIfUsing(const GLProgram* program);

    // The renderer's own draw calls since beginFrame; after endFrame, those of the last frame.
    unsigned getDrawCalls() const { return drawCalls_; }
    unsigned getLastFrameDrawCalls() const { return lastFrameDrawCalls_; }
    // The quads drawn in the last frame (after culling).
    size_t getLastFrameQuads() const { return lastFrameQuads_; }
    // What can be seen: the frame, cut to the innermost clipping rectangle.
    Rect getVisibleRect() const;

    const Mat4& getProjection() const { return projection_; }
    const Mat4& getModelView() const { return modelView_; }
    // The world transform of the node being drawn (set by Node::visit before draw()).
    void setModelView(const AffineTransform& worldTransform) override
    {
        modelViewTransform_ = worldTransform;
        modelView_ = Mat4::fromAffine(worldTransform);
    }
    const AffineTransform& getModelViewTransform() const { return modelViewTransform_; }

    // Scissor rectangle given in points (points = pixels on the desktop).
    void setScissorInPoints(float x, float y, float width, float height) override;
    // Nested clipping: a pushed rectangle (world points) is cut to the one around it and turns
    // the scissor test on; a pop restores the outer one, or turns the test off after the last.
    void pushScissorRect(const Rect& rect) override;
    void popScissorRect() override;

    // Reads the framebuffer (top row first, RGBA8). Empty without a context.
    std::vector<unsigned char> readPixels(int x, int y, int width, int height);
    bool saveFrameToPNG(const std::string& path);

    // The desktop's stand-in for a lost context: deletes every texture, program and buffer
    // while the context is current, as if the device had thrown them away. Recovery then runs
    // as after a real loss: GLStateCache::invalidate, GLProgramCache::reloadDefaultShaders,
    // TextureCache::reloadAllTextures, setGLDefaultValues.
    void dropAllGLObjects();
    // A whole lost-context cycle for tests and the host: dropAllGLObjects, then the recovery in
    // that order, posting kEventComeToForeground (for objects that rebuild GL state on it)
    // before setGLDefaultValues. Programs, textures and their names in the caches stay the same
    // objects.
    void simulateContextLoss();
    // The recovery after a lost context, with or without a context (headless it only posts):
    // state cache invalidated, default programs and every texture reloaded in place,
    // kEventComeToForeground posted, then the director's GL defaults.
    void restoreAfterContextLoss();
    static constexpr const char* kEventComeToForeground = "event_come_to_foreground";

private:
    // Quads of one texture, blend function and program, drawn in one call; `runs` are the boxes
    // of the submissions it holds, against which later quads are tested for overlap.
    struct Batch {
        unsigned texture = 0;
        BlendFunc blend;
        GLProgram* program = nullptr;
        std::vector<Quad> quads;
        std::vector<Rect> runs;
        Rect bounds;
    };

    void releaseGLObjects();

    Renderer() = default;
    void ensureBuffers(size_t quadCount);
    Batch& batchFor(unsigned texture, const BlendFunc& blend, GLProgram* program, const Rect& run);
    void drawBatch(const Batch& batch);
    void dropBatches();
    void forgetFrames();

    bool hasContext_ = false;
    unsigned contextGeneration_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    Mat4 projection_;
    Mat4 modelView_;
    AffineTransform modelViewTransform_;
    unsigned drawCalls_ = 0;
    unsigned lastFrameDrawCalls_ = 0;
    size_t quads_ = 0;
    size_t lastFrameQuads_ = 0;

    // The first `activeBatches_` are waiting to be drawn; the rest keep their storage.
    std::vector<Batch> batches_;
    std::vector<Batch> drawing_;
    size_t activeBatches_ = 0;
    std::vector<Quad> kept_;
    std::vector<Quad> transformed_;
    std::vector<Rect> scissorStack_;

    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    size_t bufferQuads_ = 0;
};

} // namespace engine
