/*
 * Builds a scroll bar's capsule as one triangle strip and draws it with a flat colour. update()
 * turns a scroll percentage into the upper and lower ends of the straight part, writes the strip
 * to a work array and has updateVertices() copy it to the array that draw() hands to OpenGL.
 * Position, track end, width and length are read on each update(), so a change to them shows after
 * the next one. Nothing is drawn before the first update().
 */
#include "src/widgets/VerticalScrollBar.h"

#include "engine/base/Director.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderNames.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
// Wedges per half-circle cap, 9 degrees each. The fixed indices in update() and kVertexCount rely
// on it: 2 + 40 + 8 + 40 = 90.
constexpr int kArcSteps = 20;

// p rotated about the centre by `radians` (negative is clockwise).
Vec2 rotated(const Vec2& p, const Vec2& centre, float radians)
{
    const Vec2 d = p - centre;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return centre + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}
} // namespace

VerticalScrollBar* VerticalScrollBar::create()
{
    auto* bar = new VerticalScrollBar();
    bar->autorelease();
    bar->init();
    return bar;
}

VerticalScrollBar* VerticalScrollBar::createBesideList(float viewHeight, float contentHeight)
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    // The bar takes the share of the window height that the view takes of the content: 480 of 960
    // in a 960-point window gives 480. An empty list counts as wholly in sight.
    const float length = contentHeight > 0 ? window.height * viewHeight / contentHeight : window.height;
    if (length >= window.height)
        return nullptr;
    VerticalScrollBar* bar = create();
    bar->setPosition(Vec2(window.width - 10, window.height - 100));
    bar->trackBottom_ = Vec2(window.width - 10, 100);
    bar->barWidth_ = 12;
    bar->barLength_ = length;
    bar->update(0);
    return bar;
}

VerticalScrollBar::~VerticalScrollBar() = default;

bool VerticalScrollBar::init()
{
    setPosition(Vec2(0, 0));
    setAnchorPoint(Vec2(0, 0));
    setIgnoreAnchorPointForPosition(true);
    engine::GLProgram* program =
        engine::GLProgramCache::sharedInstance().programForKey(engine::shader::kPositionUColor);
    setShaderProgram(program);
    colorLocation_ = program->getUniformLocationForName(engine::shader::kUniformColor);
    vertices_.assign(kVertexCount * 2, 0.0f);
    workVertices_.assign(kVertexCount * 2, 0.0f);
    return true;
}

void VerticalScrollBar::update(float percent)
{
    const float track = getPositionY() - trackBottom_.y;
    const float length = barLength_;
    const float c = barWidth_ / 2;
    float top = 0;
    float squeeze = 1;
    // Past either end the straight part shrinks against that end: at 1.25 three quarters of it are
    // left, standing on the track's bottom. From -1 or 2 on only the two caps remain.
    if (percent < 0) {
        squeeze = std::max(1 + percent, 0.0f);
    } else if (percent > 1) {
        squeeze = static_cast<float>(std::max(1.0 - (static_cast<double>(percent) - 1.0), 0.0));
        top = squeeze * length - track;
    } else {
        // The node's origin is the track's top, so y runs downwards as negatives: with a track of
        // 760 and a length of 480, halfway gives -140.
        top = -(track - length) * percent;
    }
    const float bottom = top - squeeze * length;

    const float step = static_cast<float>(M_PI / kArcSteps);
    auto put = [this](int i, const Vec2& v) {
        workVertices_[i * 2] = v.x;
        workVertices_[i * 2 + 1] = v.y;
    };
    const Vec2 topCentre(0, top);
    const Vec2 bottomCentre(0, bottom);
    put(0, Vec2(-c, top));
    put(1, topCentre);
    for (int k = 1; k <= kArcSteps; ++k) {
        put(2 * k, rotated(Vec2(-c, top), topCentre, -static_cast<float>(k) * step));
        put(2 * k + 1, topCentre);
    }
    // Three triangles cover the rectangle without overlap, which would show darker in a
    // half-transparent colour. The repeated and collinear points after them make empty triangles
    // that lead the strip to the lower cap.
    const Vec2 rectangle[8] = {Vec2(c, top),     Vec2(0, top),     Vec2(c, bottom), Vec2(-c, top),
                               Vec2(-c, bottom), Vec2(-c, bottom), Vec2(c, bottom), Vec2(0, bottom)};
    for (int i = 0; i < 8; ++i)
        put(42 + i, rectangle[i]);
    for (int k = 1; k <= kArcSteps; ++k) {
        put(48 + 2 * k, rotated(Vec2(c, bottom), bottomCentre, -static_cast<float>(k) * step));
        put(49 + 2 * k, bottomCentre);
    }
    vertexCount_ = kVertexCount;
    updateVertices();
}

void VerticalScrollBar::updateVertices()
{
    // vertexCount_ sets how much is copied, so it must be set first.
    std::copy(workVertices_.begin(), workVertices_.begin() + vertexCount_ * 2, vertices_.begin());
}

void VerticalScrollBar::draw()
{
    if (vertexCount_ == 0 || !engine::Renderer::sharedInstance().hasContext())
        return;
    engine::GLProgram* program = getShaderProgram();
    program->use();
    program->setUniformsForBuiltins();
    engine::GLStateCache::enableVertexAttribs(engine::GLStateCache::kVertexAttribFlagPosition);
    engine::GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program->setUniformLocationWith4fv(colorLocation_, color_, 1);
    glVertexAttribPointer(engine::GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, vertices_.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount_);
    engine::Director::sharedDirector()->addDrawCalls(1);
}
