// One play-field frame on a full size-9 plate with a shot in flight, the plate spinning under
// the danger test and balls falling; and loading a size-9 level from a pack. Headless: no GL
// context, so drawing is skipped and only the simulation and node updates are timed.
#include "tests/playfield/PlayFrames.h"

#include "src/playfield/BallsPool.h"
#include "src/playfield/CandidateBallsManager.h"
#include "src/playfield/DropBallInfo.h"
#include "src/playfield/LevelLoader.h"
#include "src/playfield/LevelManager.h"
#include "src/playfield/PlayFieldStatics.h"
#include "src/playfield/RoundPlate.h"
#include "src/playfield/ShootBall.h"
#include "src/playfield/VortelGameRoom.h"

#include "src/foundation/DeferredCallQueue.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames before the play field is rebuilt, so every measured frame sees a full plate.
constexpr int kFramesPerLevel = 600;

LevelInfo sizeNineLevel()
{
    LevelInfo info;
    info.hexagonSize = 9;
    info.colorCount = 5;
    info.maxCandidateBallsCount = 6;
    return info;
}

// The play field as the director holds it, without a scene: a node for the sprites, the pool,
// the room and the deferred-call queue.
struct PlayField {
    PlayField()
    {
        room.setPlayFieldNode(node);
        room.setBallsPool(&pool);
        room.setDeferredCallQueue(&queue);
        room.putIntoScene(720.0f);
        room.setRoomBottomCenter(engine::Vec2(360.0f, 0.0f));
        room.getLevelManager()->generateLevelFromLoadedInfo(room.getPlate(), sizeNineLevel());
        room.onGameStart();
        room.readyToShootWhenGameStart();
        room.getPlate()->stopRotating();
    }
    ~PlayField() { node->release(); }

    // Keeps a shot flying towards one side of the plate, so each hit spins it, and a few balls
    // falling.
    void frame(int n)
    {
        if (room.getShootBall() == nullptr) {
            const engine::Vec2 shooter = room.getShooterPosition();
            const float side = n % 2 == 0 ? 2500.0f : -2500.0f;
            room.createNewShootBall(BallType::Red);
            room.getShootBall()->shoot({Segment(shooter, engine::Vec2(side, 0.0f)), Segment()});
        }
        if (n % 20 == 0) {
            DropBallInfo info;
            info.position = engine::Vec2(static_cast<float>(n % 7) * 1000.0f - 3000.0f, 0.0f);
            room.dropDanglingBall(info);
        }
        room.tick(kFrame);
        queue.tickQueuedFunctions(kFrame);
    }

    engine::Node* node = new engine::Node();
    BallsPool pool{&room};
    VortelGameRoom room;
    DeferredCallQueue queue;
};

void room_tick(benchmark::State& state)
{
    registerPlayFrames();
    PlayFieldStatics::resetForTesting();
    engine::Random::setSystemRandomSource(engine::Random::seeded(3));
    auto field = std::make_unique<PlayField>();
    int n = 0;
    for (auto _ : state) {
        if (n == kFramesPerLevel) {
            state.PauseTiming();
            field.reset();
            engine::AutoreleasePool::current().drain();
            field = std::make_unique<PlayField>();
            n = 0;
            state.ResumeTiming();
        }
        field->frame(n++);
        benchmark::ClobberMemory();
    }
    field.reset();
    engine::AutoreleasePool::current().drain();
    engine::Random::setSystemRandomSource({});
}
BENCHMARK(room_tick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void level_load(benchmark::State& state)
{
    registerPlayFrames();
    engine::Random::setSystemRandomSource(engine::Random::seeded(5));
    const std::string dir = std::filesystem::temp_directory_path().string() + "/quillora-level-load-bench/";
    std::filesystem::create_directories(dir);
    {
        const std::string record = R"({"t":5,"l":9,"cc":6,"pc":6,"cp":10,"rp":5,"up":5})";
        std::ofstream out(dir + "bench.pack", std::ios::binary);
        const unsigned char header[] = {
            0x17, 0x10, 0x18, 0x20, 1, 0, 12, 0, 0, 0, static_cast<unsigned char>(record.size()), 0};
        out.write(reinterpret_cast<const char*>(header), sizeof(header));
        for (unsigned char c : record) {
            out.put(static_cast<char>((c << 4) | (c >> 4)));
        }
    }
    const std::string pack = dir + "bench.pack";
    PlayField field;
    for (auto _ : state) {
        state.PauseTiming();
        while (field.room.getPlate()->getBallsCount() > 0) {
            field.room.getPlate()->removeBall(field.room.getPlate()->getOccupiedCells().back());
        }
        state.ResumeTiming();
        LevelLoader loader;
        loader.loadFromPackFile(0, pack.c_str());
        field.room.loadDataFromLoader(loader);
        benchmark::DoNotOptimize(field.room.getPlate()->getBallsCount());
    }
    std::filesystem::remove_all(dir);
    engine::Random::setSystemRandomSource({});
}
BENCHMARK(level_load)->Unit(benchmark::kMicrosecond);

} // namespace
