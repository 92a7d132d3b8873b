/*
 * Draws part of a sprite as a bar or a clockwise sweep. Each setter rebuilds quads_ from the
 * percentage, and draw() only submits them with the sprite's texture, blending and shader. Shapes
 * are worked out in a unit square with (0, 0) at the bottom left, then vertexAt maps them onto the
 * sprite's quad. The quads are a copy, so a later change to the sprite's quad shows only after the
 * next rebuild.
 */
#include "engine/sprites/ProgressTimer.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Clockwise from straight up, in [0, 2pi).
float clockwiseAngle(const Vec2& direction)
{
    // The arguments are swapped from the usual y, x, which puts zero at straight up and makes
    // angles grow clockwise: (1, 0) gives a quarter turn.
    float angle = std::atan2(direction.x, direction.y);
    return angle < 0 ? angle + kTwoPi : angle;
}

// Where the ray from `centre` at `angle` (clockwise from up) leaves the unit square.
Vec2 edgePoint(const Vec2& centre, float angle)
{
    const Vec2 direction(std::sin(angle), std::cos(angle));
    // The nearest side the ray is heading for wins. From (0.5, 0.5) at a quarter turn only the
    // right side counts, t is 0.5 and the point is (1, 0.5). Components near zero are skipped, as
    // dividing by them would give huge or undefined distances.
    float t = INFINITY;
    if (direction.x > 1e-6f)
        t = std::min(t, (1.0f - centre.x) / direction.x);
    if (direction.x < -1e-6f)
        t = std::min(t, -centre.x / direction.x);
    if (direction.y > 1e-6f)
        t = std::min(t, (1.0f - centre.y) / direction.y);
    if (direction.y < -1e-6f)
        t = std::min(t, -centre.y / direction.y);
    return centre + direction * t;
}

QuadVertex mix(const QuadVertex& a, const QuadVertex& b, float t)
{
    // Fields not blended below, the colour among them, come from a.
    QuadVertex v = a;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    return v;
}
} // namespace

ProgressTimer::ProgressTimer()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
}

ProgressTimer::~ProgressTimer()
{
    if (sprite_)
        sprite_->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return createAutoreleasedWith<ProgressTimer>([&](ProgressTimer* timer) { return timer->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!sprite)
        return false;
    // Retained before the old one is released, so passing the current sprite again cannot free it.
    sprite->retain();
    if (sprite_)
        sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
    // Colour and opacity are taken over once; from here on the timer's own values tint the quads.
    color_ = sprite->getColor();
    opacity_ = sprite->getOpacity();
    updateQuads();
    return true;
}

void ProgressTimer::setType(Type type)
{
    type_ = type;
    updateQuads();
}

void ProgressTimer::setPercentage(float percentage)
{
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
    updateQuads();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
    updateQuads();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    barChangeRate_ = rate;
    updateQuads();
}

void ProgressTimer::setOpacity(float opacity)
{
    Node::setOpacity(opacity);
    updateQuads();
}

void ProgressTimer::setColor(const Color3B& color)
{
    Node::setColor(color);
    updateQuads();
}

QuadVertex ProgressTimer::vertexAt(float s, float t) const
{
    const Quad& q = sprite_->getQuad();
    // Blends along the bottom and top edges by s, then between them by t. Texture coordinates
    // blend with the positions, so each point keeps the part of the picture it has on the whole
    // sprite.
    return mix(mix(q.bl, q.br, s), mix(q.tl, q.tr, s), t);
}

void ProgressTimer::updateQuads()
{
    quads_.clear();
    if (!sprite_ || percentage_ <= 0.0f)
        return;
    if (type_ == Type::Bar)
        updateBar();
    else
        updateRadial();
    // Comes after the shapes are built, because their vertices carry the sprite's colours until
    // now.
    const Color4B color = premultipliedColor(color_, opacity_);
    for (Quad& quad : quads_)
        quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
}

void ProgressTimer::updateBar()
{
    // Along a changing axis the shown part is alpha of the whole, around the midpoint and
    // pushed back inside the square; along a fixed axis it is all of it.
    const float alpha = percentage_ / 100.0f;
    // With rate (1, 0) at 25 percent, half is (0.125, 0.5): a quarter of the width and the full
    // height.
    const Vec2 half((1.0f - barChangeRate_.x + alpha * barChangeRate_.x) * 0.5f,
                    (1.0f - barChangeRate_.y + alpha * barChangeRate_.y) * 0.5f);
    Vec2 low = midpoint_ - half;
    Vec2 high = midpoint_ + half;
    // Slides the span inside 0 to 1 and keeps its length. Around midpoint 0, -0.125 to 0.125
    // becomes 0 to 0.25; around midpoint 1, 0.875 to 1.125 becomes 0.75 to 1.
    auto fit = [](float& a, float& b) {
        if (a < 0) {
            b -= a;
            a = 0;
        }
        if (b > 1) {
            a = std::max(0.0f, a - (b - 1));
            b = 1;
        }
    };
    fit(low.x, high.x);
    fit(low.y, high.y);
    Quad quad;
    quad.bl = vertexAt(low.x, low.y);
    quad.br = vertexAt(high.x, low.y);
    quad.tl = vertexAt(low.x, high.y);
    quad.tr = vertexAt(high.x, high.y);
    quads_.push_back(quad);
}

void ProgressTimer::updateRadial()
{
    // A fan from the midpoint over the square's edge: the start at twelve o'clock, the corners
    // the sweep has passed, and the point the sweep has reached.
    const float sweep = percentage_ / 100.0f * kTwoPi;
    std::vector<std::pair<float, Vec2>> rim;
    rim.emplace_back(0.0f, edgePoint(midpoint_, 0.0f));
    for (const Vec2& corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        const Vec2 towards = corner - midpoint_;
        // A midpoint lying on this corner has no direction to it, and the corner adds no area.
        if (towards.lengthSquared() < 1e-12f)
            continue;
        const float angle = clockwiseAngle(towards);
        // A corner straight above the midpoint is left out, because the starting point already
        // lies on it.
        if (angle > 0.0f && angle < sweep)
            rim.emplace_back(angle, corner);
    }
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // At 50 percent around the centre the rim is the top middle, the two right corners and the
    // bottom middle, which gives three triangles. The end goes in after the sort because each kept
    // corner lies before it.
    rim.emplace_back(sweep, edgePoint(midpoint_, sweep));
    const QuadVertex centre = vertexAt(midpoint_.x, midpoint_.y);
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        // A quad with two corners at the centre is the triangle (centre, rim i, rim i+1).
        Quad quad;
        quad.bl = quad.tl = centre;
        quad.br = vertexAt(rim[i].second.x, rim[i].second.y);
        quad.tr = vertexAt(rim[i + 1].second.x, rim[i + 1].second.y);
        quads_.push_back(quad);
    }
}

void ProgressTimer::draw()
{
    // At 0 percent there are no quads, so nothing is submitted.
    if (!sprite_ || !sprite_->getTexture() || quads_.empty())
        return;
    Renderer::sharedInstance().submitQuadsInNodeSpace(quads_.data(), quads_.size(), sprite_->getTexture()->getName(),
                                                      sprite_->getBlendFunc(), sprite_->getShaderProgram());
}

} // namespace engine
