#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/data/PlistValue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float randomMinus1To1()
{
    return static_cast<float>(static_cast<double>(Random::systemRandom()) / 4294967295.0 * 2.0 - 1.0);
}

float clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// A number of the dictionary, or `fallback` when it is missing or not finite.
float number(const PlistValue& dictionary, const char* key, float fallback = 0.0f)
{
    const PlistValue& value = dictionary[key];
    if (value.isNone())
        return fallback;
    const double d = value.asDouble();
    return std::isfinite(d) && std::fabs(d) < 1e9 ? static_cast<float>(d) : fallback;
}

Color4F color(const PlistValue& dictionary, const std::string& prefix)
{
    return Color4F(number(dictionary, (prefix + "Red").c_str()), number(dictionary, (prefix + "Green").c_str()),
                   number(dictionary, (prefix + "Blue").c_str()), number(dictionary, (prefix + "Alpha").c_str()));
}

Color4F varied(const Color4F& base, const Color4F& var)
{
    return Color4F(clamp01(base.r + var.r * randomMinus1To1()), clamp01(base.g + var.g * randomMinus1To1()),
                   clamp01(base.b + var.b * randomMinus1To1()), clamp01(base.a + var.a * randomMinus1To1()));
}

// A GL blend factor the renderer knows, else `fallback`.
unsigned blendFactor(const PlistValue& dictionary, const char* key, unsigned fallback)
{
    const PlistValue& value = dictionary[key];
    if (value.isNone())
        return fallback;
    const int factor = value.asInt();
    return factor >= 0 && factor <= 0x0308 ? static_cast<unsigned>(factor) : fallback;
}
} // namespace

ParticleSystem::ParticleSystem()
{
    setShaderProgram(GLProgramCache::sharedInstance().programForKey(shader::kPositionTextureColor));
}

ParticleSystem::~ParticleSystem()
{
    if (texture_)
        texture_->release();
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    return createAutoreleasedWith<ParticleSystem>(
        [&](ParticleSystem* system) { return system->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count)
{
    return createAutoreleasedWith<ParticleSystem>(
        [&](ParticleSystem* system) { return system->initWithTotalParticles(count); });
}

bool ParticleSystem::initWithTotalParticles(unsigned count)
{
    setTotalParticles(count);
    particles_.clear();
    active_ = true;
    elapsed_ = emitCounter_ = 0;
    scheduleUpdate(1);
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    FileUtils* files = FileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(plistFile);
    if (plistFile.empty() || !files->isFileExist(fullPath)) {
        log("ParticleSystem: no file \"%s\"", plistFile.c_str());
        return false;
    }
    const size_t slash = fullPath.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
    return initWithDictionary(PlistValue::parse(files->getStringFromFile(fullPath)), directory);
}

bool ParticleSystem::initWithDictionary(const PlistValue& dictionary, const std::string& directory)
{
    const float maxParticles = number(dictionary, "maxParticles", -1.0f);
    if (!dictionary.isDict() || maxParticles < 0 || maxParticles > kMaxParticles) {
        log("ParticleSystem: not an emitter description (or too many particles)");
        return false;
    }
    if (dictionary["emitterType"].asInt() != 0)
        log("ParticleSystem: only gravity mode is supported; the emitter runs in gravity mode");
    initWithTotalParticles(static_cast<unsigned>(maxParticles));
    duration_ = number(dictionary, "duration", kDurationInfinity);
    life_ = number(dictionary, "particleLifespan");
    lifeVar_ = number(dictionary, "particleLifespanVariance");
    emissionRate_ = number(dictionary, "emissionRate", life_ > 0 ? maxParticles / life_ : 0.0f);
    angle_ = number(dictionary, "angle");
    angleVar_ = number(dictionary, "angleVariance");
    speed_ = number(dictionary, "speed");
    speedVar_ = number(dictionary, "speedVariance");
    startSize_ = number(dictionary, "startParticleSize");
    startSizeVar_ = number(dictionary, "startParticleSizeVariance");
    endSize_ = number(dictionary, "finishParticleSize", kStartSizeEqualToEndSize);
    endSizeVar_ = number(dictionary, "finishParticleSizeVariance");
    startColor_ = color(dictionary, "startColor");
    startColorVar_ = color(dictionary, "startColorVariance");
    endColor_ = color(dictionary, "finishColor");
    endColorVar_ = color(dictionary, "finishColorVariance");
    gravity_ = Vec2(number(dictionary, "gravityx"), number(dictionary, "gravityy"));
    radialAccel_ = number(dictionary, "radialAcceleration");
    radialAccelVar_ = number(dictionary, "radialAccelVariance");
    tangentialAccel_ = number(dictionary, "tangentialAcceleration");
    tangentialAccelVar_ = number(dictionary, "tangentialAccelVariance");
    sourcePosition_ = Vec2(number(dictionary, "sourcePositionx"), number(dictionary, "sourcePositiony"));
    posVar_ = Vec2(number(dictionary, "sourcePositionVariancex"), number(dictionary, "sourcePositionVariancey"));
    positionType_ = dictionary["positionType"].asInt() == 1 ? PositionType::Relative : PositionType::Free;

    // Textures are premultiplied, so a file's straight-alpha source factor becomes ONE.
    BlendFunc blend{blendFactor(dictionary, "blendFuncSource", BlendFunc::ONE),
                    blendFactor(dictionary, "blendFuncDestination", BlendFunc::ONE_MINUS_SRC_ALPHA)};
    if (blend.src == BlendFunc::SRC_ALPHA)
        blend.src = BlendFunc::ONE;
    blendFunc_ = blend;

    const std::string textureFile = dictionary["textureFileName"].asString();
    if (!textureFile.empty()) {
        const bool absolute = textureFile[0] == '/';
        setTexture(TextureCache::sharedInstance().addImage(absolute ? textureFile : directory + textureFile));
    }
    return true;
}

void ParticleSystem::setTotalParticles(unsigned count)
{
    totalParticles_ = std::min(count, kMaxParticles);
    if (particles_.size() > totalParticles_)
        particles_.resize(totalParticles_);
}

void ParticleSystem::useTextureRegion(Texture2D* texture, const Quad& uvSource)
{
    if (texture)
        texture->retain();
    if (texture_)
        texture_->release();
    texture_ = texture;
    uvQuad_ = uvSource;
}

// The sprite code already maps rects and rotated frames to texture coordinates.
void ParticleSystem::setTexture(Texture2D* texture)
{
    if (!texture) {
        useTextureRegion(nullptr, Quad());
        return;
    }
    setTextureWithRect(texture, Rect(Vec2(), texture->getContentSize()));
}

void ParticleSystem::setTextureWithRect(Texture2D* texture, const Rect& rect)
{
    Sprite* sprite = Sprite::createWithTexture(texture, rect);
    useTextureRegion(texture, sprite ? sprite->getQuad() : Quad());
}

void ParticleSystem::setDisplayFrame(SpriteFrame* frame)
{
    Sprite* sprite = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
    if (sprite)
        useTextureRegion(frame->getTexture(), sprite->getQuad());
}

void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

Vec2 ParticleSystem::emitterReference() const
{
    return positionType_ == PositionType::Free ? convertToWorldSpace(Vec2()) : position_;
}

void ParticleSystem::addParticle()
{
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    p.pos = Vec2(sourcePosition_.x + posVar_.x * randomMinus1To1(), sourcePosition_.y + posVar_.y * randomMinus1To1());
    p.startPos = emitterReference();

    const Color4F start = varied(startColor_, startColorVar_);
    const Color4F end = varied(endColor_, endColorVar_);
    p.color = start;
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.deltaColor =
        Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life);

    p.size = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    if (endSize_ != kStartSizeEqualToEndSize) {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }

    const float radians = (angle_ + angleVar_ * randomMinus1To1()) * kDegreesToRadians;
    const float speed = speed_ + speedVar_ * randomMinus1To1();
    p.dir = Vec2(std::cos(radians), std::sin(radians)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt)
{
    if (active_ && emissionRate_ > 0) {
        const float interval = 1.0f / emissionRate_;
        if (!isFull())
            emitCounter_ += dt;
        while (!isFull() && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && duration_ < elapsed_)
            stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        const Vec2 radial = p.pos.lengthSquared() > 0 ? p.pos.normalized() : Vec2();
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        p.dir += (radial * p.radialAccel + tangential + gravity_) * dt;
        p.pos += p.dir * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        ++i;
    }

    if (particles_.empty() && !active_ && autoRemoveOnFinish_ && parent_) {
        unscheduleUpdate();
        // Kept alive to the end of the frame: this is still inside its own update.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw()
{
    if (!texture_ || particles_.empty())
        return;
    const Vec2 reference = emitterReference();
    quads_.resize(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        // Emitted particles keep their place in their space as the emitter moves on.
        const Vec2 centre = p.pos + p.startPos - reference;
        const float half = p.size * 0.5f;
        Quad& quad = quads_[i];
        quad = uvQuad_;
        quad.bl.x = quad.tl.x = centre.x - half;
        quad.br.x = quad.tr.x = centre.x + half;
        quad.bl.y = quad.br.y = centre.y - half;
        quad.tl.y = quad.tr.y = centre.y + half;
        const float alpha = clamp01(p.color.a);
        auto channel = [alpha](float c) { return static_cast<uint8_t>(std::lround(clamp01(c) * alpha * 255.0f)); };
        const Color4B color(channel(p.color.r), channel(p.color.g), channel(p.color.b),
                            static_cast<uint8_t>(std::lround(alpha * 255.0f)));
        quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
    }
    Renderer::sharedInstance().submitQuadsInNodeSpace(quads_.data(), quads_.size(), texture_->getName(), blendFunc_,
                                                      shaderProgram_);
}

} // namespace engine
