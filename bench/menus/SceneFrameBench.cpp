// The world map scene's build and its steady frame, beside a play frame of classic level 1, in
// one process on the offscreen GL context at 540 x 960 (SDL_VIDEODRIVER=offscreen). A frame ends
// with a one-pixel read so it counts the GPU's work too; draw calls and quads are counters.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "src/menus/GameLevelSelectScene.h"
#include "src/play/VortelGameScene.h"
#include "src/router/GameManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

engine::Director* director()
{
    return engine::Director::sharedDirector();
}

// The window, the assets and a fresh data directory, once per process; false without GL.
bool ready()
{
    static const bool open = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        char dir[] = "/tmp/quillora-bench-XXXXXX";
        if (mkdtemp(dir) == nullptr)
            return false;
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        files->setWritablePath(std::string(dir) + "/");
        files->addSearchPath(QUILLORA_ASSET_DIR);
        engine::RenderWindow::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.headless = true;
        static std::unique_ptr<engine::RenderWindow> window = engine::RenderWindow::open(options);
        if (!window)
            return false;
        engine::Renderer::sharedInstance().setGLDefaultValues();
        engine::GLView::sharedOpenGLView()->setFrameSize(kWidth, kHeight);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
        return true;
    }();
    return open;
}

void drawFrame()
{
    director()->stepFrame(kFrame, true);
    engine::Renderer::sharedInstance().readPixels(0, 0, 1, 1);
}

// Runs frames of `scene` (settling it first) and reports its draw calls and quads per frame.
void frames(benchmark::State& state, engine::Scene* scene)
{
    director()->runWithScene(scene);
    for (int i = 0; i < 10; ++i)
        drawFrame();
    for (auto _ : state)
        drawFrame();
    const engine::Renderer& renderer = engine::Renderer::sharedInstance();
    state.counters["draw_calls"] = static_cast<double>(renderer.getLastFrameDrawCalls());
    state.counters["quads"] = static_cast<double>(renderer.getLastFrameQuads());
    director()->end();
    engine::AutoreleasePool::root().drain();
}

// The map of the argument's number of worlds: its frame should not grow with them.
void BM_WorldMapFrame(benchmark::State& state)
{
    if (!ready()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    GameManager::sharedInstance()->setWorldCount(static_cast<int>(state.range(0)));
    frames(state, GameLevelSelectScene::scene());
    GameManager::sharedInstance()->setWorldCount(36);
}
BENCHMARK(BM_WorldMapFrame)->Arg(3)->Arg(36)->Unit(benchmark::kMillisecond);

void BM_PlayFrameClassicLevel1(benchmark::State& state)
{
    if (!ready()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    GameManager* game = GameManager::sharedInstance();
    game->setGameMode(GameManager::GameModeClassic);
    game->setCurrentLevelIndex(0);
    frames(state, VortelGameScene::scene());
}
BENCHMARK(BM_PlayFrameClassicLevel1)->Unit(benchmark::kMillisecond);

// The map scene's construction; with a first arg of 1 its atlases are already loaded (as over a
// hand-over that held them), with 0 they load from the files too. The second is the world count.
void BM_WorldMapSceneBuild(benchmark::State& state)
{
    if (!ready()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    GameManager* game = GameManager::sharedInstance();
    const bool held = state.range(0) != 0;
    game->setWorldCount(static_cast<int>(state.range(1)));
    if (held) {
        game->loadCommonObjectsTextureToCache();
        game->loadLevelSelectionSceneTextureToCache();
    }
    for (auto _ : state) {
        engine::Scene* scene = GameLevelSelectScene::scene();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        engine::AutoreleasePool::root().drain();
        state.ResumeTiming();
    }
    if (held) {
        game->purgeLevelSelectionSceneTextureFromCache();
        game->purgeCommonObjectsTextureFromCache();
    }
    game->setWorldCount(36);
}
BENCHMARK(BM_WorldMapSceneBuild)->Args({0, 36})->Args({1, 36})->Args({1, 3})->Unit(benchmark::kMillisecond);

} // namespace
