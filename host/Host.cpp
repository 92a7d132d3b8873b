#include "Host.h"

#include "HostEvents.h"
#include "HostInput.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/ScopedTimer.h"
#include "engine/jni/EmbeddedJvm.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderWindow.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "src/league/LeagueSettings.h"

#include <SDL2/SDL.h>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cxxabi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <typeinfo>
#include <utility>

namespace {
// Seconds since the kernel started this process, so the dynamic loader's work counts too. The
// kernel keeps the start in clock ticks (10 ms here); negative when /proc cannot say.
double secondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1.0;
    // The command name may hold spaces; fields count from the last ')'. Start time is field 22.
    size_t field = line.rfind(')');
    for (int i = 2; i < 22 && field != std::string::npos; ++i)
        field = line.find(' ', field + 1);
    timespec now{};
    if (field == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1.0;
    double ticks = std::strtod(line.c_str() + field + 1, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Why the player's data cannot be kept in `dir` (ending in "/"), or empty when it can: the
// settings and scores would otherwise be lost without a word.
std::string dataDirectoryProblem(const std::string& dir)
{
    std::string probe = dir + ".quillora-write-XXXXXX";
    int fd = mkstemp(probe.data());
    if (fd < 0)
        return std::string("nothing can be saved there (") + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    for (const char* name : {"user_data.json", "levels_score.sql"}) {
        struct stat info {};
        if (::stat((dir + name).c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return std::string("\"") + name + "\" there is not a file";
    }
    return std::string();
}

// A node's class without the engine's namespace. The engine's type information stays inside
// the game's library, so classes are told apart by name.
std::string className(const engine::Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain != nullptr ? plain : mangled;
    std::free(plain);
    const std::string space = "engine::";
    if (name.rfind(space, 0) == 0)
        name.erase(0, space.size());
    return name;
}

// The class of the running scene, or of its layer when it is a plain scene holding one.
std::string runningSceneName(const engine::Director* director)
{
    const engine::Node* scene = director->getRunningScene();
    if (scene == nullptr)
        return "none";
    std::string name = className(*scene);
    if (name == "Scene" && !scene->getChildren().empty())
        name = className(*scene->getChildren().front());
    return name;
}

// The GL driver leaks a little when it is unloaded: the window stays open to the end of the
// process, which frees it all, so the leak checker reports only leaks of the game's own.
engine::RenderWindow* keptOpenWindow = nullptr;

// The game's clock in a fixed-step run: it moves by the frames' steps and a script's sleeps, so
// the game's timers agree with its frames however fast the host runs them. Never freed: the
// game may read the time until the process ends. Frame times and pacing stay on the real clock.
engine::ManualClock* steppedClock = nullptr;
const engine::Clock* wallClock = nullptr;
} // namespace

Host::Host(const HostOptions& options, HostScript script) : options_(options), script_(std::move(script))
{
}

Host::~Host()
{
    keptOpenWindow = window_.release();
}

bool Host::open()
{
    if (wallClock == nullptr)
        wallClock = &engine::Clock::current();
    if (options_.fixedDt && steppedClock == nullptr) {
        // From a whole second, so timers that count whole seconds tick on the same frames each run.
        steppedClock = new engine::ManualClock(wallClock->timeOfDay().seconds);
        engine::Clock::setCurrent(steppedClock);
    }
    // Gameplay rolls only: the random device (cipher keys) always stays the real one.
    if (options_.seed != 0) {
        engine::Random::setSystemRandomSource(engine::Random::seeded(static_cast<uint32_t>(options_.seed)));
        engine::Random::setShuffleFromGameplay(true);
    }
    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    files->addSearchPath(QUILLORA_ASSET_DIR);
    auto refuse = [](const std::string& dir, const std::string& why) {
        engine::log("quillora: cannot use the data directory \"%s\"%s", dir.c_str(), why.c_str());
        return false;
    };
    if (!options_.dataDir.empty() && !files->setWritablePath(dataDirectory()))
        return refuse(options_.dataDir, "");
    const std::string problem = dataDirectoryProblem(files->getWritablePath());
    if (!problem.empty())
        return refuse(files->getWritablePath(), ": " + problem);
    if (!options_.dataDir.empty() && !files->setCachePath(files->getWritablePath() + "cache/"))
        return refuse(options_.dataDir, "");
    // The VM starts while the window opens: neither needs the other, and each is a good part of
    // the time to the first frame. It needs the cache directory, for its crash log.
    std::future<std::string> java;
    if (options_.java)
        java = std::async(std::launch::async, startJava, javaOptions());
    // One contact gives one kind of event: no mouse events made from fingers, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without capture the mouse leaving the window while pressed is seen, and cancels the touch.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    // A run with no display plays silently unless the environment names an audio driver.
    if (options_.headless)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        engine::log("quillora: SDL: %s", SDL_GetError());
        return false;
    }
    engine::RenderWindow::Options windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.headless = options_.headless;
    windowOptions.resizable = !options_.headless;
    windowOptions.fullscreen = options_.fullscreen;
    window_ = engine::RenderWindow::open(windowOptions);
    if (!window_)
        return false;

    if (!options_.leagueUrl.empty())
        LeagueSettings::setLeagueServerUrl(options_.leagueUrl);
    if (!options_.socialGraphUrl.empty())
        LeagueSettings::setSocialGraphUrl(options_.socialGraphUrl);
    if (java.valid()) {
        const std::string error = java.get();
        if (error.empty())
            engine::log("quillora: Java side running in the embedded VM");
        else
            engine::log("quillora: running without Java: %s", error.c_str());
    } else {
        engine::log("quillora: running without Java (--no-java)");
    }
    engine::Device::setDPI(options_.dpi);
    // Where a long frame's time goes: scene builds, atlas loads, decodes and uploads, to the log.
    if (options_.stats)
        engine::ScopedTimer::enable(1.0);
    return true;
}

std::string Host::dataDirectory() const
{
    return options_.dataDir.empty() || options_.dataDir.back() == '/' ? options_.dataDir : options_.dataDir + "/";
}

std::vector<std::string> Host::javaOptions() const
{
    std::vector<std::string> texts;
    // The Java side keeps its files (analytics log, installation keys) in the data directory too.
    if (!options_.dataDir.empty())
        texts.push_back("-Dquillora.dataDir=" + dataDirectory());
    if (options_.testAds)
        texts.push_back("-Dquillora.testAds=true");
    if (access(QUILLORA_JAVA_ARCHIVE, R_OK) == 0)
        texts.push_back(std::string("-XX:SharedArchiveFile=") + QUILLORA_JAVA_ARCHIVE);
    return texts;
}

std::string Host::startJava(const std::vector<std::string>& options)
{
    std::string error;
    JavaVM* vm = engine::EmbeddedJvm::start(QUILLORA_JAVA_JAR, &error, options);
    if (vm == nullptr)
        return error.empty() ? std::string("the VM did not start") : error;
    // The main thread attaches at its first call; this one ends here.
    vm->DetachCurrentThread();
    return std::string();
}

int Host::getPixelWidth() const
{
    return window_->getPixelWidth();
}

int Host::getPixelHeight() const
{
    return window_->getPixelHeight();
}

int Host::frameLimit() const
{
    int limit = options_.frames;
    if (script_.endFrame() != 0 && (limit == 0 || script_.endFrame() < limit))
        limit = script_.endFrame();
    return limit;
}

int Host::run(HostEvents& events)
{
    engine::Director* director = engine::Director::sharedDirector();
    const engine::Clock& clock = *wallClock;
    HostInput input(window_->getPixelWidth(), window_->getPixelHeight());
    events.surfaceChanged(input.getWidth(), input.getHeight());
    const std::vector<HostScript::Event>& scripted = script_.events();
    size_t nextScripted = 0;
    const int limit = frameLimit();
    double last = clock.monotonicSeconds();
    bool running = true;
    int frame = 0;
    for (; running && (limit == 0 || frame < limit); ++frame) {
        SDL_Event event;
        while (running && SDL_PollEvent(&event))
            running = input.dispatch(event, events);
        if (!running)
            break;
        for (; nextScripted < scripted.size() && scripted[nextScripted].frame == frame; ++nextScripted) {
            const HostScript::Event& next = scripted[nextScripted];
            if (next.kind == HostScript::Kind::Sleep)
                steppedClock->advance(next.seconds);
            else
                input.replay(next, events);
        }
        // A resize already told the application; the drawable follows before the next draw.
        if (input.getWidth() != window_->getPixelWidth() || input.getHeight() != window_->getPixelHeight())
            window_->updateSize();
        double interval = director->getAnimationInterval();
        double start = clock.monotonicSeconds();
        float dt = options_.fixedDt ? 1.0f / HostScript::kFramesPerSecond : static_cast<float>(start - last);
        last = start;
        if (options_.fixedDt)
            steppedClock->advance(dt);
        // drawFrame clamps a stall's huge dt (to 0.25 s).
        events.frame(dt);
        if (frame + 1 == limit && !options_.screenshot.empty() &&
            !engine::Renderer::sharedInstance().saveFrameToPNG(options_.screenshot)) {
            engine::log("quillora: no screenshot written");
            return 1;
        }
        window_->swapBuffers();
        if (frame == 0) {
            firstFrameSeconds_ = secondsSinceProcessStart();
            // The first sound comes with a tap at the earliest; its library loads meanwhile.
            engine::AudioEngine::startLoadingMixer();
        }
        double spent = clock.monotonicSeconds() - start;
        // Kept only when asked for: a window may stay open for hours.
        if (options_.stats)
            stats_.record(spent, director->getDrawCalls(), runningSceneName(director));
        // Only a headless fixed-step run goes flat out, unless paced; a window keeps the pace a
        // person can watch.
        if (!(options_.headless && options_.fixedDt && !options_.paced) && spent < interval)
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }
    if (!options_.screenshot.empty() && frame != limit)
        engine::log("quillora: closed before the last frame; no screenshot written");
    if (options_.stats)
        std::fputs(stats_.report(firstFrameSeconds_, HostStats::peakResidentKiB()).c_str(), stdout);
    return 0;
}
