#pragma once

#include "engine/nodes/Node.h"
#include "engine/render/Quad.h"

#include <string>
#include <vector>

namespace engine {

class PlistValue;
class SpriteFrame;
class Texture2D;

// A CPU emitter of textured square particles in gravity mode: each particle leaves the source
// position (plus variance) at an angle and speed, accelerates by gravity and by radial and
// tangential accelerations, and turns from its start size and colour to its end ones over its
// life. Updates run on the node's update hook (scheduled from creation, so they start when the
// node runs, and unscheduleUpdate stops them) and need no GL; random variances draw from
// Random::systemRandom. Every variance is added as variance x a draw in [-1, 1].
class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity };
    // Free: emitted particles stay where they are in the world when the emitter moves.
    // Relative: they stay where they are in the emitter's parent when the emitter moves.
    enum class PositionType { Free, Relative };

    static constexpr float kDurationInfinity = -1.0f;
    // As an end size: keep the start size.
    static constexpr float kStartSizeEqualToEndSize = -1.0f;
    // A file asking for more is refused.
    static constexpr unsigned kMaxParticles = 10000;

    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        Vec2 dir;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float timeToLive = 0;
        float radialAccel = 0;
        float tangentialAccel = 0;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    // Null (and a log line) when the file is missing or not an emitter description.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(unsigned count);
    bool initWithFile(const std::string& plistFile);
    // Keys of the usual emitter .plist; `directory` (ending in "/") is where textureFileName is.
    bool initWithDictionary(const PlistValue& dictionary, const std::string& directory = std::string());
    bool initWithTotalParticles(unsigned count);

    void setEmitterMode(EmitterMode mode) { emitterMode_ = mode; }
    EmitterMode getEmitterMode() const { return emitterMode_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Seconds of emission; kDurationInfinity emits until stopSystem.
    void setDuration(float duration) { duration_ = duration; }
    float getDuration() const { return duration_; }
    // Particles per second.
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    // Capped at kMaxParticles; the living particles beyond a smaller count are dropped.
    void setTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return totalParticles_; }

    void setLife(float life) { life_ = life; }
    float getLife() const { return life_; }
    void setLifeVar(float var) { lifeVar_ = var; }
    float getLifeVar() const { return lifeVar_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float var) { speedVar_ = var; }
    float getSpeedVar() const { return speedVar_; }
    // Degrees, counter-clockwise from +x (90 is up).
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float var) { angleVar_ = var; }
    float getAngleVar() const { return angleVar_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float var) { startSizeVar_ = var; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float var) { endSizeVar_ = var; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& var) { startColorVar_ = var; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& var) { endColorVar_ = var; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float var) { radialAccelVar_ = var; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float var) { tangentialAccelVar_ = var; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    // Where particles start, in node space, and how far they may start from it.
    void setSourcePosition(const Vec2& position) { sourcePosition_ = position; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& var) { posVar_ = var; }
    const Vec2& getPosVar() const { return posVar_; }

    // The whole texture, a rect of it (pixels, top-left origin), or a sprite frame.
    void setTexture(Texture2D* texture);
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    void setDisplayFrame(SpriteFrame* frame);
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // Stops emitting; living particles run out their lives.
    void stopSystem();
    // Emits afresh from time 0 and drops every living particle.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particles_.size() >= totalParticles_; }
    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }

    void update(float dt) override;
    void draw() override;

private:
    void addParticle();
    // Where the emitter is now, in the space its position type keeps particles in.
    Vec2 emitterReference() const;
    void useTextureRegion(Texture2D* texture, const Quad& uvSource);

    EmitterMode emitterMode_ = EmitterMode::Gravity;
    PositionType positionType_ = PositionType::Free;
    bool autoRemoveOnFinish_ = false;
    bool active_ = true;
    float duration_ = kDurationInfinity;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    float emissionRate_ = 0;
    unsigned totalParticles_ = 0;

    float life_ = 0, lifeVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0;
    float endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_ = Color4F(0, 0, 0, 0);
    Color4F endColor_, endColorVar_ = Color4F(0, 0, 0, 0);
    Vec2 gravity_;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    Vec2 sourcePosition_;
    Vec2 posVar_;

    Texture2D* texture_ = nullptr;
    // Texture coordinates of the region, by corner.
    Quad uvQuad_;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
};

} // namespace engine
