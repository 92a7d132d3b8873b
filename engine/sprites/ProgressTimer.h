#pragma once

#include "engine/actions/ProgressTarget.h"
#include "engine/nodes/Node.h"
#include "engine/render/Quad.h"

#include <vector>

namespace engine {

class Sprite;

// Shows part of a sprite: a bar that grows from its midpoint along its change rate, or a radial
// sweep clockwise from twelve o'clock around its midpoint. Both are in the sprite's unit square
// (0..1, bottom-left origin). The timer's own colour and opacity tint what it draws; it starts
// with the sprite's. Content size and texture are the sprite's; the anchor defaults to the centre.
class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type { Radial, Bar };

    ProgressTimer();
    ~ProgressTimer() override;

    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return sprite_; }
    void setType(Type type);
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar only: (1, 0) grows horizontally, (0, 1) vertically, with the midpoint as the origin.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

    void setOpacity(float opacity) override;
    void setColor(const Color3B& color) override;

    // What is drawn, in node space.
    const std::vector<Quad>& getQuads() const { return quads_; }
    void draw() override;

private:
    void updateQuads();
    void updateBar();
    void updateRadial();
    // The sprite's quad at (s, t) of its unit square: position and texture coordinate.
    QuadVertex vertexAt(float s, float t) const;

    Sprite* sprite_ = nullptr;
    Type type_ = Type::Radial;
    float percentage_ = 0.0f;
    Vec2 midpoint_ = Vec2(0.5f, 0.5f);
    Vec2 barChangeRate_ = Vec2(1.0f, 1.0f);
    std::vector<Quad> quads_;
};

} // namespace engine
