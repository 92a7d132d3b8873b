#pragma once

#include "engine/math/Color.h"
#include "engine/nodes/Node.h"

#include <vector>

namespace engine {
class Texture2D;
}

// A finger trail: a strip through the pushed points that widens from nothing at its tail to
// the full width at its head, ends in a round cap, and keeps at most 200 points of length.
// Corners are rounded with quadratic curves. stop() fades it out over 0.1 s.
class MotionTrace : public engine::Node {
public:
    static constexpr size_t kInitialCapacity = 1024;
    static constexpr int kCapSegments = 40;

    static MotionTrace* create(int width);
    static MotionTrace* create(engine::Texture2D* texture, int width);
    explicit MotionTrace(int width);
    ~MotionTrace() override;

    // At (0, 0) with its anchor ignored, drawn with the position-colour program.
    bool init() override;

    void setTexture(engine::Texture2D* texture);
    engine::Texture2D* getTexture() const { return texture_; }
    void setWidth(float width) { width_ = width; }
    float getWidth() const { return width_; }

    // A point equal to the newest one is ignored.
    void push(const engine::Vec2& point);
    // Drops up to n oldest points.
    void pop(int n);
    void stop();
    void populateVertices();
    void draw() override;

    const std::vector<engine::Vec2>& getPoints() const { return points_; }
    float getTotalLength() const { return totalLength_; }
    int getVertexCount() const { return vertexCount_; }
    const std::vector<engine::Vec2>& getVertices() const { return vertices_; }
    const std::vector<engine::Color4B>& getColors() const { return colors_; }
    bool isDimming() const { return dimming_; }

    // Where lines from `point` touch the circle; false when the point lies inside it.
    static bool calculatePointAndCircleTangentPoints(const engine::Vec2& centre, float radius,
                                                     const engine::Vec2& point, engine::Vec2& first,
                                                     engine::Vec2& second);
    // The end points of the two outer tangents: {c1 side, c2 side} of one, then of the other.
    static bool calculateCircleCircleTangents(const engine::Vec2& c1, float r1, const engine::Vec2& c2, float r2,
                                              engine::Vec2 points[4]);

private:
    void dim(float dt);
    void ensureCapacity();
    void dropTail();

    std::vector<engine::Vec2> points_;
    float totalLength_ = 0.0f;
    std::vector<engine::Vec2> vertices_;
    std::vector<engine::Vec2> workVertices_;
    std::vector<engine::Color4B> colors_;
    int vertexCount_ = 0;
    engine::Texture2D* texture_ = nullptr;
    engine::BlendFunc blendFunc_;
    bool dimming_ = false;
    float width_;
    float maxLength_ = 200.0f;
    float dimTime_ = 0.1f;
    int pointsPerDim_ = 1;
    int alphaStep_ = 0;
    int alpha_ = 255;
};
