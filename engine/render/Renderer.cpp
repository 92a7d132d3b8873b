/*
 * Gathers quads into batches that share texture, blend function and program, and draws each batch
 * through one shared vertex and index buffer. Submissions are moved to world points if needed,
 * culled against the visible rectangle, and placed in a batch that keeps the picture as submission
 * order would have it. They wait there until flush(), which a frame's end, a scissor change, a
 * pixel read or a program switch brings about. GL state applies when a batch is drawn, not when it
 * is submitted, so state changes here flush first. The rest attaches, drops and restores the GL
 * context and what depends on it.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/Singletons.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {
// 16-bit indices address at most 65536 vertices per draw call.
constexpr size_t kMaxQuadsPerDraw = 65536 / 4;
// How many batches back a quad may move to join one of its kind.
constexpr size_t kLookBack = 16;

// Takes the extremes of all four corners, because a rotated or mirrored quad can have any corner
// leftmost or lowest: with bl.x = 10 and br.x = 4 the box still starts at 4.
Rect boxOf(const Quad& quad)
{
    const float left = std::min({quad.bl.x, quad.br.x, quad.tl.x, quad.tr.x});
    const float right = std::max({quad.bl.x, quad.br.x, quad.tl.x, quad.tr.x});
    const float bottom = std::min({quad.bl.y, quad.br.y, quad.tl.y, quad.tr.y});
    const float top = std::max({quad.bl.y, quad.br.y, quad.tl.y, quad.tr.y});
    return Rect(left, bottom, right - left, top - bottom);
}

// Boxes that share more than an edge.
bool overlaps(const Rect& a, const Rect& b)
{
    // The comparisons are strict, so boxes spanning 0..10 and 10..20 do not overlap (10 < 10
    // fails) and neighbouring tiles do not block each other's batching.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// The result also covers the gap between the two boxes, so an overlap with it is a hint, not
// proof; batchFor therefore checks the single runs as well.
Rect unite(const Rect& a, const Rect& b)
{
    const float left = std::min(a.getMinX(), b.getMinX());
    const float bottom = std::min(a.getMinY(), b.getMinY());
    return Rect(left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left, std::max(a.getMaxY(), b.getMaxY()) - bottom);
}
} // namespace

Renderer& Renderer::sharedInstance()
{
    // The GL context outlives a test (one window per process); what frames left behind does not.
    static Renderer* renderer = [] {
        auto* made = new Renderer();
        // The instance lives for the whole process, and a reset empties its frame state in place,
        // so references to it stay valid.
        Singletons::addReset([made] { made->forgetFrames(); });
        return made;
    }();
    return *renderer;
}

void Renderer::attachContext(int pixelWidth, int pixelHeight)
{
    hasContext_ = true;
    ++contextGeneration_;
    // The old names belong to an earlier context, so they are forgotten without glDelete calls,
    // which could hit objects of the new one.
    vertexBuffer_ = indexBuffer_ = 0;
    bufferQuads_ = 0;
    // Dropped, not flushed: the waiting batches hold texture names of the earlier context. This
    // must come before setGLDefaultValues, which flushes through setFrameSize.
    dropBatches();
    GLStateCache::invalidate();
    frameWidth_ = pixelWidth;
    frameHeight_ = pixelHeight;
    // Whatever was made before (headless, or in an earlier context) is rebuilt in place:
    // textures upload again when next drawn, programs compile now.
    for (Texture2D* texture : Texture2D::liveTextures())
        texture->forgetGLObject();
    for (GLProgram* program : GLProgram::livePrograms())
        program->reload();
    setGLDefaultValues();
    Director::sharedDirector()->setRenderBackend(this);
}

void Renderer::detachContext()
{
    // Another backend may have been installed since; that one is left in place.
    if (Director::sharedDirector()->getRenderBackend() == this)
        Director::sharedDirector()->setRenderBackend(nullptr);
    dropBatches();
    hasContext_ = false;
    vertexBuffer_ = indexBuffer_ = 0;
    bufferQuads_ = 0;
    GLStateCache::invalidate();
}

void Renderer::setFrameSize(int pixelWidth, int pixelHeight)
{
    frameWidth_ = pixelWidth;
    frameHeight_ = pixelHeight;
    // The projection follows the frame size even without a context; the viewport needs one.
    projection_ = Mat4::orthographic(0.0f, static_cast<float>(pixelWidth), 0.0f, static_cast<float>(pixelHeight));
    if (hasContext_) {
        flush();
        glViewport(0, 0, pixelWidth, pixelHeight);
    }
}

void Renderer::setGLDefaultValues()
{
    setFrameSize(frameWidth_, frameHeight_);
    if (!hasContext_)
        return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Invalidating comes before the blend call, so that the function set next is what the cache
    // remembers.
    GLStateCache::invalidate();
    GLStateCache::blendFunc(BlendFunc::premultiplied());
}

void Renderer::beginFrame()
{
    drawCalls_ = 0;
    quads_ = 0;
    setModelView(AffineTransform::identity());
    // clear() does not flush, so quads still waiting here are drawn over the cleared frame and
    // count towards it.
    clear();
}

void Renderer::endFrame()
{
    // The counters rise in drawBatch, so the last batches must be drawn before the totals are
    // copied.
    flush();
    lastFrameDrawCalls_ = drawCalls_;
    lastFrameQuads_ = quads_;
}

void Renderer::drawScene(Scene* scene)
{
    beginFrame();
    // Without a scene the frame is still cleared and counted, with no draw calls.
    if (scene)
        scene->visit();
    endFrame();
    Director::sharedDirector()->addDrawCalls(drawCalls_);
}

void Renderer::clear()
{
    // glClear obeys the scissor test: while a clip is on, just that part of the frame is cleared.
    if (hasContext_)
        glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::warmUp()
{
    if (!hasContext_)
        return;
    // A picture of a side that is no power of two, as launch pictures are; atlases differ only
    // a little in the code they need.
    constexpr int kSide = 3;
    const std::vector<unsigned char> transparent(kSide * kSide * 4, 0);
    Image image;
    auto* texture = new Texture2D();
    if (image.initWithRawData(transparent.data(), kSide, kSide, true) && texture->initWithImage(&image)) {
        // A square of one point at the origin. It has to overlap the frame, or submitQuads would
        // cull it and nothing would be warmed up.
        Quad quad;
        quad.br.x = quad.tr.x = 1.0f;
        quad.tl.y = quad.tr.y = 1.0f;
        submitQuads(&quad, 1, texture->getName(), BlendFunc::premultiplied(),
                    GLProgramCache::sharedInstance().programForKey(shader::kPositionTextureColor));
        // The batch holds just the texture's GL name, so it must be drawn before the texture is
        // released below.
        flush();
        clear();
    }
    texture->release();
    drawCalls_ = 0;
    quads_ = 0;
}

Rect Renderer::getVisibleRect() const
{
    // The top of the stack is already cut to the clips beneath it by pushScissorRect, so looking
    // at the last entry is enough.
    return scissorStack_.empty() ? Rect(0.0f, 0.0f, static_cast<float>(frameWidth_), static_cast<float>(frameHeight_))
                                 : scissorStack_.back();
}

void Renderer::submitQuads(const Quad* quads, size_t count, unsigned texture, const BlendFunc& blend,
                           GLProgram* program)
{
    if (!hasContext_ || count == 0 || !program)
        return;
    const Rect visible = getVisibleRect();
    // A member used as scratch space, so that its storage is reused from one submission to the
    // next.
    kept_.clear();
    Rect run;
    for (size_t i = 0; i < count; ++i) {
        const Rect box = boxOf(quads[i]);
        // In a frame 540 wide, a quad spanning 540..600 merely touches the edge and is dropped.
        if (!overlaps(box, visible))
            continue;
        run = kept_.empty() ? box : unite(run, box);
        kept_.push_back(quads[i]);
    }
    if (kept_.empty())
        return;
    Batch& batch = batchFor(texture, blend, program, run);
    // A reused batch still has the bounds of its earlier use, so an empty `runs` means they must
    // be replaced, not extended.
    batch.bounds = batch.runs.empty() ? run : unite(batch.bounds, run);
    batch.runs.push_back(run);
    batch.quads.insert(batch.quads.end(), kept_.begin(), kept_.end());
}

Renderer::Batch& Renderer::batchFor(unsigned texture, const BlendFunc& blend, GLProgram* program, const Rect& run)
{
    // Walk back from the newest batch: the run may join one of its kind as long as it covers
    // nothing drawn after that batch.
    for (size_t looked = 0; looked < std::min(activeBatches_, kLookBack); ++looked) {
        Batch& batch = batches_[activeBatches_ - 1 - looked];
        // Tested before the overlap: quads are appended at the batch's end, so they may cover what
        // the batch already holds.
        if (batch.texture == texture && batch.blend == blend && batch.program == program)
            return batch;
        // The bounds rule out most batches cheaply before each run is tested. Example: with
        // batches A (texture 1) and B (texture 2), a run of texture 1 that misses B joins A; if it
        // touches one of B's runs, joining A would put it underneath B, so a new batch is opened.
        if (overlaps(batch.bounds, run) &&
            std::any_of(batch.runs.begin(), batch.runs.end(), [&run](const Rect& r) { return overlaps(r, run); }))
            break;
    }
    // Slots past the active ones are reused with their storage. Growing the vector may move the
    // batches, so the returned reference must be used before the next call.
    if (activeBatches_ == batches_.size())
        batches_.emplace_back();
    Batch& batch = batches_[activeBatches_++];
    batch.texture = texture;
    batch.blend = blend;
    batch.program = program;
    return batch;
}

void Renderer::submitQuadsInNodeSpace(const Quad* quads, size_t count, unsigned texture, const BlendFunc& blend,
                                      GLProgram* program)
{
    if (!hasContext_ || count == 0)
        return;
    // The caller's quads are const, so a copy is transformed. It cannot share `kept_`, which
    // submitQuads clears and fills while reading from this copy.
    transformed_.assign(quads, quads + count);
    for (Quad& quad : transformed_)
        for (QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            const Vec2 p = modelViewTransform_.apply(Vec2(v->x, v->y));
            v->x = p.x;
            v->y = p.y;
        }
    submitQuads(transformed_.data(), count, texture, blend, program);
}

void Renderer::submitColorRect(const Size& size, const Color4B& color, const BlendFunc& blend)
{
    if (!hasContext_)
        return;
    Quad quad;
    // In the same order as the pointers below: bl, br, tl, tr. Each corner is transformed by
    // itself, so a rotated node gives a rotated rectangle.
    const Vec2 corners[4] = {Vec2(), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)};
    QuadVertex* v[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = modelViewTransform_.apply(corners[i]);
        v[i]->x = p.x;
        v[i]->y = p.y;
        v[i]->color = color;
    }
    // Texture 0 stands for no texture; drawBatch then leaves the texture coordinates disabled.
    submitQuads(&quad, 1, 0, blend, GLProgramCache::sharedInstance().programForKey(shader::kPositionColor));
}

void Renderer::flushIfUsing(const GLProgram* program)
{
    // Only active slots are searched, as later ones may still hold program pointers from earlier
    // frames.
    for (size_t i = 0; i < activeBatches_; ++i) {
        if (batches_[i].program == program) {
            flush();
            return;
        }
    }
}

void Renderer::forgetFrames()
{
    // Must come before setGLDefaultValues, whose flush would otherwise draw the leftover quads.
    dropBatches();
    scissorStack_.clear();
    drawCalls_ = lastFrameDrawCalls_ = 0;
    quads_ = lastFrameQuads_ = 0;
    modelView_ = Mat4();
    modelViewTransform_ = AffineTransform();
    if (hasContext_) {
        setGLDefaultValues();
        Director::sharedDirector()->setRenderBackend(this);
    }
}

void Renderer::dropBatches()
{
    for (size_t i = 0; i < activeBatches_; ++i) {
        batches_[i].quads.clear();
        batches_[i].runs.clear();
    }
    activeBatches_ = 0;
}

void Renderer::ensureBuffers(size_t quadCount)
{
    if (vertexBuffer_ && quadCount <= bufferQuads_)
        return;
    // Capacity at least doubles, starting from 256: needing 300 after 256 gives 512. The cap
    // cannot fall below the request, since drawBatch asks for kMaxQuadsPerDraw at most.
    size_t capacity = std::max<size_t>(std::max<size_t>(bufferQuads_ * 2, 256), quadCount);
    capacity = std::min(capacity, kMaxQuadsPerDraw);
    if (!vertexBuffer_) {
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
    }
    std::vector<GLushort> indices(capacity * 6);
    for (size_t i = 0; i < capacity; ++i) {
        // The last quad, 16383, starts at 65532 and ends at 65535, which just fits 16 bits.
        auto base = static_cast<GLushort>(i * 4);
        GLushort* out = &indices[i * 6];
        // Relies on Quad's member order bl, br, tl, tr: quad 1 gives 4, 5, 6 and 6, 5, 7.
        out[0] = base;
        out[1] = static_cast<GLushort>(base + 1);
        out[2] = static_cast<GLushort>(base + 2);
        out[3] = static_cast<GLushort>(base + 2);
        out[4] = static_cast<GLushort>(base + 1);
        out[5] = static_cast<GLushort>(base + 3);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(Quad)), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    bufferQuads_ = capacity;
}

void Renderer::flush()
{
    if (activeBatches_ == 0)
        return;
    if (!hasContext_) {
        dropBatches();
        return;
    }
    // Taken out first: a program's use() below flushes, and must find nothing to draw.
    std::swap(batches_, drawing_);
    const size_t count = activeBatches_;
    activeBatches_ = 0;
    for (size_t i = 0; i < count; ++i)
        drawBatch(drawing_[i]);
    for (size_t i = 0; i < count; ++i) {
        drawing_[i].quads.clear();
        drawing_[i].runs.clear();
    }
    // Swapped back so the emptied batches, with their storage, serve the next submissions.
    std::swap(batches_, drawing_);
    // Custom draws pass client-side arrays, which a bound buffer would turn into offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Renderer::drawBatch(const Batch& batch)
{
    batch.program->use();
    // The vertices are already in world points, so the current node's model-view must not be
    // applied again.
    batch.program->setUniformsForBuiltins(Mat4());
    GLStateCache::blendFunc(batch.blend);
    unsigned attribs = GLStateCache::kVertexAttribFlagPosition | GLStateCache::kVertexAttribFlagColor;
    if (batch.texture) {
        GLStateCache::bindTexture2D(batch.texture);
        attribs |= GLStateCache::kVertexAttribFlagTexCoords;
    }
    GLStateCache::enableVertexAttribs(attribs);

    const std::vector<Quad>& quads = batch.quads;
    // A batch too large for 16-bit indices is split: 40000 quads go out as 16384, 16384 and 7232,
    // counted as three draw calls.
    for (size_t first = 0; first < quads.size(); first += kMaxQuadsPerDraw) {
        size_t count = std::min(kMaxQuadsPerDraw, quads.size() - first);
        ensureBuffers(count);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(Quad)), &quads[first]);
        const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
        // With a buffer bound, GL reads these pointers as byte offsets into it, and the null in
        // glDrawElements as the start of the index buffer.
        glVertexAttribPointer(GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
        glVertexAttribPointer(GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
        glVertexAttribPointer(GLProgram::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
        quads_ += count;
    }
}

void Renderer::setScissorInPoints(float x, float y, float width, float height)
{
    if (!hasContext_)
        return;
    // Waiting quads were submitted under the old rectangle and must be drawn with it.
    flush();
    glScissor(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}

void Renderer::pushScissorRect(const Rect& rect)
{
    Rect clip = rect;
    if (!scissorStack_.empty()) {
        const Rect& outer = scissorStack_.back();
        const float left = std::max(clip.getMinX(), outer.getMinX());
        const float bottom = std::max(clip.getMinY(), outer.getMinY());
        const float right = std::min(clip.getMaxX(), outer.getMaxX());
        const float top = std::min(clip.getMaxY(), outer.getMaxY());
        // Outer 0..100 and inner 50..150 give 50..100. Disjoint rectangles would give a negative
        // size, which glScissor rejects, so it is held at zero.
        clip = Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
    }
    // Pushed even without a context, so that pushes and pops stay paired.
    scissorStack_.push_back(clip);
    if (!hasContext_)
        return;
    GLView::sharedOpenGLView()->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    glEnable(GL_SCISSOR_TEST);
}

void Renderer::popScissorRect()
{
    if (scissorStack_.empty())
        return;
    scissorStack_.pop_back();
    if (!hasContext_)
        return;
    // Draws the clipped quads while the inner scissor still applies; otherwise they would show
    // outside their clip.
    flush();
    if (scissorStack_.empty()) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        const Rect& outer = scissorStack_.back();
        GLView::sharedOpenGLView()->setScissorInPoints(outer.origin.x, outer.origin.y, outer.size.width,
                                                       outer.size.height);
    }
}

std::vector<unsigned char> Renderer::readPixels(int x, int y, int width, int height)
{
    std::vector<unsigned char> pixels;
    if (!hasContext_ || width <= 0 || height <= 0)
        return pixels;
    // Brings quads still waiting into the framebuffer before it is read.
    flush();
    pixels.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL gives the bottom row first; images want the top row first.
    size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> row(rowBytes);
    // Swaps rows from both ends inwards; with 5 rows, 0 and 4 then 1 and 3 change places, and row
    // 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), &pixels[top * rowBytes], rowBytes);
        std::memcpy(&pixels[top * rowBytes], &pixels[bottom * rowBytes], rowBytes);
        std::memcpy(&pixels[bottom * rowBytes], row.data(), rowBytes);
    }
    return pixels;
}

bool Renderer::saveFrameToPNG(const std::string& path)
{
    std::vector<unsigned char> pixels = readPixels(0, 0, frameWidth_, frameHeight_);
    // Covers both a missing context and an empty frame; neither is logged.
    if (pixels.empty())
        return false;
    bool ok = Image::savePng(path, pixels.data(), frameWidth_, frameHeight_);
    if (!ok)
        log("Renderer: cannot write \"%s\": %s", path.c_str(), SDL_GetError());
    return ok;
}

void Renderer::dropAllGLObjects()
{
    if (!hasContext_)
        return;
    // Goes first because it flushes, and the waiting batches still need their textures and
    // programs.
    releaseGLObjects();
    for (Texture2D* texture : Texture2D::liveTextures())
        texture->releaseGLObject();
    for (GLProgram* program : GLProgram::livePrograms())
        program->reset();
    // GL may hand out deleted names again, so a remembered binding could be mistaken for a new
    // object.
    GLStateCache::invalidate();
}

void Renderer::simulateContextLoss()
{
    if (!hasContext_)
        return;
    dropAllGLObjects();
    restoreAfterContextLoss();
}

void Renderer::restoreAfterContextLoss()
{
    // Raised before the reloads and the event, so anything comparing generations then already sees
    // its old names as stale.
    ++contextGeneration_;
    GLStateCache::invalidate();
    GLProgramCache::sharedInstance().reloadDefaultShaders();
    TextureCache::sharedInstance().reloadAllTextures();
    NotificationCenter::sharedInstance()->postNotification(kEventComeToForeground);
    Director::sharedDirector()->setGLDefaultValues();
}

void Renderer::releaseGLObjects()
{
    // Flushing may itself create or grow the buffers, so it has to precede their deletion.
    flush();
    if (hasContext_ && vertexBuffer_) {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
    vertexBuffer_ = indexBuffer_ = 0;
    bufferQuads_ = 0;
}

} // namespace engine
