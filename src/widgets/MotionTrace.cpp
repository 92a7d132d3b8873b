/*
 * Draws a tapering trail behind a moving point. Pushed points are smoothed into a path stored from
 * tail to head, cut at the tail to a maximum length, and turned into one triangle strip with a
 * round cap at the head. Stopping schedules a timer that eats the path from its tail while
 * lowering the alpha. Changes to the path go through the vertex rebuild, and drawing only submits
 * the arrays that it left behind. The running path length must match the stored points, since both
 * the trimming and the taper depend on it.
 */
#include "src/widgets/MotionTrace.h"

#include "engine/base/Director.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/Texture2D.h"
#include "src/widgets/MathHelpers.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
constexpr const char* kDimKey = "dim";
constexpr float kDimInterval = 0.01f;

Vec2 middle(const Vec2& a, const Vec2& b)
{
    return (a + b) * 0.5f;
}

// Sums the segments between two indices, both included; equal indices give 0.
float pathLength(const std::vector<Vec2>& points, size_t first, size_t last)
{
    float length = 0.0f;
    for (size_t i = first + 1; i <= last; ++i)
        length += points[i].distance(points[i - 1]);
    return length;
}
} // namespace

MotionTrace* MotionTrace::create(int width)
{
    return create(nullptr, width);
}

MotionTrace* MotionTrace::create(engine::Texture2D* texture, int width)
{
    auto* trace = new MotionTrace(width);
    trace->init();
    trace->setTexture(texture);
    trace->autorelease();
    return trace;
}

MotionTrace::MotionTrace(int width) : width_(static_cast<float>(width))
{
}

MotionTrace::~MotionTrace()
{
    if (texture_)
        texture_->release();
}

bool MotionTrace::init()
{
    setPosition(Vec2(0, 0));
    setAnchorPoint(Vec2(0, 0));
    setIgnoreAnchorPointForPosition(true);
    blendFunc_ = {engine::BlendFunc::SRC_ALPHA, engine::BlendFunc::ONE_MINUS_SRC_ALPHA};
    // The three arrays share one size, since the capacity check looks at `vertices_` alone.
    vertices_.assign(kInitialCapacity, Vec2());
    workVertices_.assign(kInitialCapacity, Vec2());
    colors_.assign(kInitialCapacity, engine::Color4B(0, 0, 0, 255));
    setShaderProgram(engine::GLProgramCache::sharedInstance().programForKey(engine::shader::kPositionColor));
    return true;
}

void MotionTrace::setTexture(engine::Texture2D* texture)
{
    // Retaining first keeps the texture alive when the same one is set again.
    if (texture)
        texture->retain();
    if (texture_)
        texture_->release();
    texture_ = texture;
}

// A path of n points needs 1 + 2 * (n - 1) vertices plus two for each of the kCapSegments + 1 cap
// steps; `needed` is one more than that. It must run after points are added and before the
// rebuild, which writes without checking bounds. Removing points needs no call.
void MotionTrace::ensureCapacity()
{
    const size_t needed = 2 * points_.size() + 2 * (kCapSegments + 1) + 1;
    size_t capacity = vertices_.size();
    while (capacity <= needed)
        capacity *= 2;
    if (capacity == vertices_.size())
        return;
    vertices_.resize(capacity);
    workVertices_.resize(capacity);
    colors_.resize(capacity, engine::Color4B(0, 0, 0, 255));
}

void MotionTrace::push(const Vec2& point)
{
    // A repeated point would add a segment without length, and so without a direction for its
    // normal.
    if (!points_.empty() && points_.back() == point)
        return;
    points_.push_back(point);
    const size_t n = points_.size();
    if (n >= 2)
        totalLength_ += point.distance(points_[n - 2]);
    if (n >= 3) {
        // The corner at the previous point becomes a curve between the middles of its two segments.
        const Vec2 before = points_[n - 3];
        const Vec2 corner = points_[n - 2];
        const Vec2 from = middle(before, corner);
        const Vec2 to = middle(corner, point);
        // About one segment per 10 units, within 16 to 32: a chord of 70 gives 7, raised to 16,
        // and one of 250 gives 25.
        const int segments = std::clamp(static_cast<int>(from.distance(to) / 10.0f), 16, 32);
        std::vector<Vec2> curve;
        for (int i = 0; i <= segments; ++i) {
            // A quadratic Bezier curve with the old corner as control point; it starts and ends on
            // the segments' middles, so it joins the straight halves smoothly.
            const float t = static_cast<float>(i) / static_cast<float>(segments);
            const float u = 1.0f - t;
            curve.push_back(from * (u * u) + corner * (2 * u * t) + to * (t * t));
        }
        // The curve replaces the second half of one segment and the first half of the next, so its
        // length is added and both halves are taken off.
        totalLength_ +=
            pathLength(curve, 0, curve.size() - 1) - before.distance(corner) / 2 - corner.distance(point) / 2;
        // The corner goes first; the new point is then last, and the curve is inserted just before
        // it.
        points_.erase(points_.end() - 2);
        points_.insert(points_.end() - 1, curve.begin(), curve.end());
    }
    // Trimming before the capacity check and the rebuild keeps dropped points out of both.
    dropTail();
    ensureCapacity();
    populateVertices();
}

// Drops whole points from the tail until the length fits, so the trail may end up shorter than the
// limit. The last point stays.
void MotionTrace::dropTail()
{
    while (points_.size() >= 2 && totalLength_ > maxLength_) {
        totalLength_ -= points_[1].distance(points_[0]);
        points_.erase(points_.begin());
    }
}

void MotionTrace::pop(int n)
{
    for (int i = 0; i < n && !points_.empty(); ++i) {
        if (points_.size() >= 2)
            totalLength_ -= points_[1].distance(points_[0]);
        points_.erase(points_.begin());
    }
    // With no segment left the length is zero by definition, which also clears rounding errors
    // left by the subtractions.
    if (points_.size() < 2)
        totalLength_ = 0.0f;
    populateVertices();
}

// Lays out one strip: the tail as a single tip, a left and right pair for each further point, then
// the cap. Fewer than two points leave nothing to draw.
void MotionTrace::populateVertices()
{
    const size_t n = points_.size();
    if (n < 2) {
        vertexCount_ = 0;
        return;
    }
    int count = 0;
    auto put = [&](const Vec2& v, float share) {
        workVertices_[count] = v;
        // Red and green rise together from 50 at the tail to 255 at the head. The alpha is clamped
        // because fading can take it below zero.
        const auto level = static_cast<uint8_t>(50 + 205 * share);
        colors_[count] = engine::Color4B(level, level, 0, static_cast<uint8_t>(std::max(alpha_, 0)));
        ++count;
    };
    put(points_[0], 0.0f);
    float fromTail = 0.0f;
    Vec2 side;
    for (size_t i = 1; i < n; ++i) {
        fromTail += points_[i].distance(points_[i - 1]);
        // The width grows with distance from the tail: at half the length a width of 20 gives 5 on
        // each side. The clamp absorbs rounding when the sum passes the stored length.
        const float share = totalLength_ > 0 ? std::min(fromTail / totalLength_, 1.0f) : 1.0f;
        side = MathHelpers::rightNormal(points_[i] - points_[i - 1]) * (share * width_ / 2);
        const float colorShare = static_cast<float>(i) / static_cast<float>(n - 1);
        put(points_[i] + side, colorShare);
        put(points_[i] - side, colorShare);
    }
    const Vec2 head = points_[n - 1];
    // Returning to the head between rim points makes the strip act as a fan. The rim starts from
    // the last segment's side offset, and the final step repeats the first, closing the circle.
    for (int k = 0; k <= kCapSegments; ++k) {
        put(head, 1.0f);
        put(head + MathHelpers::rotate(side, static_cast<float>(2.0 * M_PI * k / kCapSegments)), 1.0f);
    }
    vertexCount_ = count;
    std::copy(workVertices_.begin(), workVertices_.begin() + count, vertices_.begin());
}

void MotionTrace::stop()
{
    // At least one step, so that the divisions below are valid even for a very short fade.
    const int steps = std::max(static_cast<int>(dimTime_ / kDimInterval), 1);
    // Rounding down and adding one empties the path within the planned steps: 120 points over 50
    // steps lose 3 a step and are gone after 40.
    pointsPerDim_ = static_cast<int>(points_.size()) / steps + 1;
    alphaStep_ = alpha_ / steps;
    dimming_ = true;
    schedule([this](float dt) { dim(dt); }, kDimKey, kDimInterval);
}

void MotionTrace::dim(float dt)
{
    (void)dt;
    // Removing points rebuilds the colours with the old alpha, so the new one has to be written
    // afterwards.
    pop(pointsPerDim_);
    alpha_ -= alphaStep_;
    if (alpha_ >= 0)
        for (int i = 0; i < vertexCount_; ++i)
            colors_[i].a = static_cast<uint8_t>(alpha_);
    // The timer ends when the path is used up, not when the alpha reaches zero.
    if (points_.size() < 2) {
        dimming_ = false;
        unschedule(kDimKey);
    }
}

void MotionTrace::draw()
{
    if (points_.size() < 2 || vertexCount_ == 0 || !engine::Renderer::sharedInstance().hasContext())
        return;
    engine::GLProgram* program = getShaderProgram();
    program->use();
    program->setUniformsForBuiltins();
    engine::GLStateCache::enableVertexAttribs(engine::GLStateCache::kVertexAttribFlagPosition |
                                              engine::GLStateCache::kVertexAttribFlagColor);
    engine::GLStateCache::blendFunc(blendFunc_);
    // The pointers lead straight into the vectors, which must not be resized before the draw call
    // reads them. Colour bytes are normalised, so 255 reaches the shader as 1.
    glVertexAttribPointer(engine::GLProgram::kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, vertices_.data());
    glVertexAttribPointer(engine::GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colors_.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount_);
    engine::Director::sharedDirector()->addDrawCalls(1);
}

bool MotionTrace::calculatePointAndCircleTangentPoints(const Vec2& centre, float radius, const Vec2& point, Vec2& first,
                                                       Vec2& second)
{
    return MathHelpers::tangentPoints(centre, radius, point, first, second);
}

// Finds the two outer tangents. Points 0 and 1 belong to one, 2 and 3 to the other, with the point
// on the first circle leading each pair. False means coinciding centres with equal radii, or one
// circle inside the other.
bool MotionTrace::calculateCircleCircleTangents(const Vec2& c1, float r1, const Vec2& c2, float r2, Vec2 points[4])
{
    // Equal radii are handled apart because the helper circle used below would shrink to a point
    // and give no direction.
    if (r1 == r2) {
        const Vec2 normal = MathHelpers::rightNormal(c2 - c1);
        if (normal == Vec2())
            return false;
        points[0] = c1 + normal * r1;
        points[1] = c2 + normal * r2;
        points[2] = c1 - normal * r1;
        points[3] = c2 - normal * r2;
        return true;
    }
    // Tangents from the smaller centre to a circle of the radii's difference around the larger
    // one give the tangents' directions.
    const bool firstLarger = r1 > r2;
    const Vec2& big = firstLarger ? c1 : c2;
    const Vec2& small = firstLarger ? c2 : c1;
    const float bigRadius = std::max(r1, r2);
    const float smallRadius = std::min(r1, r2);
    Vec2 touch[2];
    if (!MathHelpers::tangentPoints(big, bigRadius - smallRadius, small, touch[0], touch[1]))
        return false;
    for (int i = 0; i < 2; ++i) {
        // The radius towards a touch point is perpendicular to the tangent, and both circles share
        // that direction. With radii 5 and 2 the helper circle has radius 3, and the unit vector
        // is then scaled by 5 and by 2.
        const Vec2 direction = touch[i] - big;
        const Vec2 unit = direction / direction.length();
        const Vec2 onBig = big + unit * bigRadius;
        const Vec2 onSmall = small + unit * smallRadius;
        points[2 * i] = firstLarger ? onBig : onSmall;
        points[2 * i + 1] = firstLarger ? onSmall : onBig;
    }
    return true;
}
