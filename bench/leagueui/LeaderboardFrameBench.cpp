// The leaderboard dialog's frames with a rank list of the argument's length, every entry a
// Facebook player whose picture is not cached: the frames in which a rank reply arrives and its
// pictures are asked for, and a frame while they are awaited. Headless, with no GL context and
// no Java side, so every picture request fails at once in the loader, as against a graph that
// answers 404: the loader's thread works through the requests while the frames run.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "src/foundation/UserDataManager.h"
#include "src/leagueui/LeaderboardDialog.h"
#include "src/league/LeaderboardManager.h"
#include "src/router/GameManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Director* director()
{
    return engine::Director::sharedDirector();
}

LeaderboardManager* league()
{
    return LeaderboardManager::sharedInstance();
}

// The assets, a fresh data and cache directory and a player for whom endless mode is unlocked,
// once per process.
bool ready()
{
    static const bool done = [] {
        char dir[] = "/tmp/quillora-bench-XXXXXX";
        if (mkdtemp(dir) == nullptr)
            return false;
        engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
        files->setWritablePath(std::string(dir) + "/");
        files->setCachePath(std::string(dir) + "/cache/");
        files->addSearchPath(QUILLORA_ASSET_DIR);
        engine::GLView::sharedOpenGLView()->setFrameSize(540, 960);
        director()->setOpenGLView(engine::GLView::sharedOpenGLView());
        GameManager::sharedInstance()->loadCommonObjectsTextureToCache();
        GameManager::sharedInstance()->loadMainMenuTexturesToCache();
        UserDataManager* settings = UserDataManager::sharedInstance();
        settings->saveEncryptedIntValue(60, "CFGStarCount");
        settings->saveLastUnlockedLevelIndex(30);
        return true;
    }();
    return done;
}

// A rank reply placing the local player 10th among `length` players, each with a Facebook id
// starting at `firstId`.
std::string rankReply(int length, int firstId)
{
    std::string list;
    for (int i = 0; i < length; ++i) {
        list += (i == 0 ? "" : ",");
        list += R"({"id":)" + std::to_string(i) + R"(,"score":)" + std::to_string(100000000 - i) +
                R"(,"nickname":"P)" + std::to_string(i) + R"(","fbuid":")" + std::to_string(firstId + i) + R"("})";
    }
    return R"({"rank":9,"score":5000,"players":)" + std::to_string(length) + R"(,"endTime":86400,"rankList":[)" +
           list + "]}";
}

void frame(LeaderboardDialog* dialog)
{
    director()->stepFrame(kFrame);
    dialog->tick(kFrame);
}

// A shown dialog in a running scene; ended by `leave`.
LeaderboardDialog* enter()
{
    engine::Scene* scene = engine::Scene::create();
    LeaderboardDialog* dialog = LeaderboardDialog::create();
    scene->addChild(dialog);
    director()->runWithScene(scene);
    dialog->showUp();
    dialog->onStartLoadingData();
    for (int i = 0; i < 36; ++i)
        frame(dialog);
    return dialog;
}

void leave()
{
    director()->end();
    engine::AutoreleasePool::root().drain();
}

// The rank reply's arrival: the frames from its result to just after its pictures are asked
// for (0.1 s later). Each reply brings ids not asked for before.
void BM_RankReplyArrival(benchmark::State& state)
{
    if (!ready()) {
        state.SkipWithError("no assets");
        return;
    }
    const int length = static_cast<int>(state.range(0));
    LeaderboardDialog* dialog = enter();
    int firstId = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        league()->parseRankInfo(rankReply(length, firstId));
        firstId += length;
        state.ResumeTiming();
        league()->notifyRankInfoUpdateSuccess();
        for (int i = 0; i < 8; ++i)
            frame(dialog);
    }
    state.counters["awaited_pictures"] = static_cast<double>(dialog->getWaitingPictureFacebookIDs().size());
    leave();
}
BENCHMARK(BM_RankReplyArrival)->Arg(50)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame while the pictures of one long list are awaited.
void BM_FrameWhilePicturesAreAwaited(benchmark::State& state)
{
    if (!ready()) {
        state.SkipWithError("no assets");
        return;
    }
    const int length = static_cast<int>(state.range(0));
    LeaderboardDialog* dialog = enter();
    league()->parseRankInfo(rankReply(length, 5000000));
    league()->notifyRankInfoUpdateSuccess();
    for (int i = 0; i < 8; ++i)
        frame(dialog);
    for (auto _ : state)
        frame(dialog);
    state.counters["awaited_pictures"] = static_cast<double>(dialog->getWaitingPictureFacebookIDs().size());
    leave();
}
BENCHMARK(BM_FrameWhilePicturesAreAwaited)->Arg(50)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
