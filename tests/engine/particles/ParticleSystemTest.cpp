/*
 * Runs particle emitters through the director's real frame loop with a fixed time step and seeded
 * random numbers, then compares particle state with motion worked out by hand. A description is
 * built as plist text, written to a temporary directory, loaded into a system and added to the
 * running scene, after which stepping frames advances it. The director, view, random source,
 * search paths and texture cache are shared by the process, so the fixture prepares them for each
 * test.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/data/PlistValue.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using engine::ParticleSystem;
using engine::Vec2;

// Fixed so that frame counts translate into times: 60 steps are one second.
constexpr float kDt = 1.0f / 60.0f;

// An emitter description in the usual plist keys: 10 particles a second living 1 s, shot
// straight up at 100 points/s with no variance, under gravity (0, -60).
std::string emitterPlist(const std::string& extra = std::string())
{
    const std::pair<const char*, const char*> values[] = {
        {"maxParticles", "<integer>20</integer>"},
        {"duration", "<real>-1</real>"},
        {"emitterType", "<integer>0</integer>"},
        {"emissionRate", "<real>10</real>"},
        {"particleLifespan", "<real>1</real>"},
        {"angle", "<real>90</real>"},
        {"speed", "<real>100</real>"},
        {"gravityx", "<real>0</real>"},
        {"gravityy", "<real>-60</real>"},
        {"startParticleSize", "<real>8</real>"},
        {"finishParticleSize", "<real>2</real>"},
        {"startColorRed", "<real>1</real>"},
        {"startColorGreen", "<real>0.5</real>"},
        {"startColorBlue", "<real>0</real>"},
        {"startColorAlpha", "<real>1</real>"},
        {"finishColorRed", "<real>0</real>"},
        {"finishColorAlpha", "<real>0</real>"},
        {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>1</integer>"},
        {"textureFileName", "<string>spark.png</string>"},
    };
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    for (const auto& [key, value] : values)
        xml += std::string("<key>") + key + "</key>" + value;
    // The extra keys go inside the dict, after the fixed ones. Callers pass only keys that the
    // table above does not hold.
    return xml + extra + "</dict></plist>";
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::sharedFileUtils()->setSearchPaths({assets_.path()});
        engine::GLView::sharedOpenGLView()->setFrameSize(320, 480);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
        // A fixed seed makes the random draws repeat from run to run. Tests that compare seeds
        // install their own source over this one.
        engine::Random::setSystemRandomSource(engine::Random::seeded(7));
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
    }
    void TearDown() override
    {
        // The director is ended while the view is still set. The empty source then takes the
        // seeded generator out of use, so it does not reach later tests.
        director()->end();
        director()->getScheduler()->unscheduleAll();
        director()->setOpenGLView(nullptr);
        engine::Random::setSystemRandomSource({});
        engine::TextureCache::sharedInstance().removeAllTextures();
        pool_.drain();
    }
    static engine::Director* director() { return engine::Director::sharedDirector(); }
    // Goes through the whole frame instead of updating the system directly, so a system advances
    // only when it is in the scene and scheduled.
    static void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            director()->stepFrame(kDt);
    }
    ParticleSystem* fromPlist(const std::string& extra = std::string())
    {
        // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value.
        // Each call overwrites the same file, and callers can get null if loading fails.
        EXPECT_TRUE(engine::FileUtils::sharedFileUtils()->writeStringToFile(emitterPlist(extra),
                                                                            assets_.path() + "emitter.plist"));
        return ParticleSystem::create("emitter.plist");
    }

    // Declared before the pool, so it is destroyed after it and the files outlast the pooled
    // objects.
    TemporaryDirectory assets_;
    engine::AutoreleasePool pool_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, ReadsAnEmitterDescription)
{
    ParticleSystem* system = fromPlist();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 20u);
    // The description's duration of -1 stands for emitting without end.
    EXPECT_EQ(system->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_EQ(system->getEmissionRate(), 10);
    EXPECT_EQ(system->getGravity(), Vec2(0, -60));
    EXPECT_EQ(system->getStartColor().g, 0.5f);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::EmitterMode::Gravity);
    // The file's straight-alpha additive blend, on premultiplied textures.
    EXPECT_EQ(system->getBlendFunc(), (engine::BlendFunc{engine::BlendFunc::ONE, engine::BlendFunc::ONE}));
    // The texture file is looked up beside the plist; a missing one is a placeholder.
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture(), engine::TextureCache::sharedInstance().textureForKey(assets_.path() + "spark.png"));
}

TEST_F(ParticleSystemTest, UnusableDescriptionsGiveNoSystem)
{
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
    // The particle limit is the one required number: missing, negative, huge or not a number, it
    // makes the description unusable. The speed variance further down is optional, so an infinite
    // value there only falls back to 0.
    const char* texts[] = {
        "",
        "<plist><array/></plist>",
        "<plist><dict><key>speed</key><real>1</real></dict></plist>",
        "<plist><dict><key>maxParticles</key><integer>-3</integer></dict></plist>",
        "<plist><dict><key>maxParticles</key><integer>99999999</integer></dict></plist>",
        "<plist><dict><key>maxParticles</key><real>nan</real></dict></plist>",
    };
    for (const char* text : texts) {
        engine::PlistValue root = engine::PlistValue::parse(text);
        // Initialised directly from the parsed value, so it also has to refuse roots that are not
        // dictionaries, such as the empty text and the array.
        ParticleSystem system;
        EXPECT_FALSE(system.initWithDictionary(root)) << text;
    }
    // Numbers that are not finite fall back to their defaults.
    ParticleSystem* system = fromPlist("<key>speedVariance</key><real>inf</real>");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getSpeedVar(), 0);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndMovesUnderGravity)
{
    ParticleSystem* system = fromPlist();
    system->setPosition(100, 100);
    scene_->addChild(system);
    // 10 per second: one particle per 6 frames of 1/60 s, emitted once the counter passes 0.1 s.
    steps(7);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // This makes 60 frames. A particle appears on the frame after each full 0.1 s, so the ninth
    // comes at frame 55 and the tenth would need frame 61. The first, from frame 7, has not yet
    // lived its second.
    steps(53);
    EXPECT_EQ(system->getParticleCount(), 9u);

    // A particle emitted alone and followed frame by frame: v(t) = 100 - 60 t up, position its sum.
    system->resetSystem();
    // A frame at rate 0 confirms that the reset left no particles before the single one is
    // emitted.
    system->setEmissionRate(0);
    steps(1);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->setEmissionRate(1000);
    // At 1000 per second one frame would emit about 16 particles. The limit of 1 keeps it to a
    // single particle, which also blocks new ones while it lives.
    system->setTotalParticles(1);
    steps(1);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // Copied, because the steps below change the particle in place and the starting values are
    // still needed.
    const ParticleSystem::Particle start = system->getParticles()[0];
    EXPECT_NEAR(start.pos.x, 0.0f, 1e-4f);
    // A particle is already moved in the frame that emits it, so its speed is 100 - 1 = 99 here.
    EXPECT_NEAR(start.dir.y, 100.0f - 60.0f * kDt, 1e-3f);
    steps(29);
    const ParticleSystem::Particle& later = system->getParticles()[0];
    float y = start.pos.y;
    float v = start.dir.y;
    // The speed changes before the position, as in the system. The other order would add 1/60
    // point per frame, about 0.48 over 29 frames, far outside the tolerance.
    for (int i = 0; i < 29; ++i) {
        v -= 60.0f * kDt;
        y += v * kDt;
    }
    EXPECT_NEAR(later.pos.y, y, 1e-3f);
    // Thirty frames are used up, counting the one of emission, so 0.5 s of life remains and the
    // size below is 8 - 3 = 5.
    EXPECT_NEAR(later.timeToLive, 1.0f - 30 * kDt, 1e-4f);
    // Size 8 -> 2 and alpha 1 -> 0 over the one-second life.
    EXPECT_NEAR(later.size, 8.0f - 6.0f * 30 * kDt, 1e-3f);
    EXPECT_NEAR(later.color.a, 1.0f - 30 * kDt, 1e-3f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles)
{
    // Seeds the source before the system is loaded, so that both runs with one seed start from the
    // same point in the sequence. The 90 frames are 1.5 s, long enough for early particles to die
    // and be replaced.
    auto run = [this](uint32_t seed) {
        engine::Random::setSystemRandomSource(engine::Random::seeded(seed));
        ParticleSystem* system = fromPlist("<key>angleVariance</key><real>45</real>"
                                           "<key>speedVariance</key><real>30</real>"
                                           "<key>sourcePositionVariancex</key><real>10</real>");
        scene_->addChild(system);
        steps(90);
        std::string dump;
        for (const ParticleSystem::Particle& p : system->getParticles()) {
            char line[96];
            std::snprintf(line, sizeof line, "%.3f,%.3f,%.3f;", p.pos.x, p.pos.y, p.size);
            dump += line;
        }
        // A system left in the scene would keep drawing from the shared source and shift the
        // numbers of the next run.
        system->removeFromParent();
        return dump;
    };
    const std::string first = run(3);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(3), first);
    // Without this, a system that ignored its variances would pass, since each seed would give the
    // same dump.
    EXPECT_NE(run(4), first);
}

TEST_F(ParticleSystemTest, FinishesAfterItsDurationAndRemovesItselfWhenAsked)
{
    for (bool autoRemove : {false, true}) {
        ParticleSystem* system = fromPlist();
        system->setDuration(0.5f);
        system->setAutoRemoveOnFinish(autoRemove);
        // Keeps the system readable after it has removed itself from the scene; the release at the
        // end of the loop balances it.
        system->retain();
        scene_->addChild(system);
        // 31 frames are about 0.517 s, just past the duration of 0.5 s. Emission has ended, but
        // the particles live on.
        steps(31);
        EXPECT_FALSE(system->isActive());
        const size_t emitted = system->getParticleCount();
        EXPECT_GT(emitted, 0u);
        steps(10);
        EXPECT_LE(system->getParticleCount(), emitted);
        // Every particle lives 1 s.
        steps(60);
        // 101 frames have passed, about 1.68 s. The last particle was emitted by 0.52 s and is
        // gone by 1.52 s. Only then is the system expected to leave its parent, and only if asked.
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_EQ(system->getParent() == nullptr, autoRemove) << autoRemove;
        system->removeFromParent();
        system->release();
    }
}

TEST_F(ParticleSystemTest, FreeParticlesRecordTheWorldAndRelativeOnesTheParent)
{
    // The holder is at (10, 0) and the emitter at (0, 5) inside it, so the emitter's place is (10,
    // 5) in the world and (0, 5) in its parent.
    const std::pair<ParticleSystem::PositionType, Vec2> cases[] = {
        {ParticleSystem::PositionType::Free, Vec2(10, 5)},
        {ParticleSystem::PositionType::Relative, Vec2(0, 5)},
    };
    for (const auto& [type, expected] : cases) {
        auto* holder = engine::Node::create();
        holder->setPosition(10, 0);
        scene_->addChild(holder);
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(1);
        system->setPositionType(type);
        // Long enough that the particle checked after the second step is the one emitted in the
        // first.
        system->setLife(10);
        system->setEmissionRate(1000);
        system->setPosition(0, 5);
        holder->addChild(system);
        steps(1);
        ASSERT_EQ(system->getParticleCount(), 1u);
        // Drawn at pos + startPos - where the emitter is now, so later moves leave it in place.
        holder->setPosition(50, 0);
        system->setPosition(0, 20);
        steps(1);
        EXPECT_EQ(system->getParticles()[0].startPos, expected);
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, UnscheduleUpdateStopsIt)
{
    ParticleSystem* system = fromPlist();
    scene_->addChild(system);
    // At 10 per second, 20 frames give three particles, so reading the first one is valid. Another
    // 20 would add three more if updates still ran.
    steps(20);
    const size_t count = system->getParticleCount();
    const Vec2 where = system->getParticles()[0].pos;
    system->unscheduleUpdate();
    steps(20);
    EXPECT_EQ(system->getParticleCount(), count);
    EXPECT_EQ(system->getParticles()[0].pos, where);
}

} // namespace
