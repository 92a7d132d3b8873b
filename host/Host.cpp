#include "Host.h"

#include "HostEvents.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/jni/EmbeddedJvm.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

namespace {
// The mouse is touch 0; fingers get the ids after it.
constexpr int kMouseTouchId = 0;
} // namespace

Host::Host(const HostOptions& options) : options_(options) {}

Host::~Host() = default;

bool Host::open()
{
    // One contact gives one kind of event: no mouse events made from fingers, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        engine::log("quillora: SDL: %s", SDL_GetError());
        return false;
    }
    engine::RenderWindow::Options windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.headless = options_.headless;
    windowOptions.resizable = !options_.headless;
    window_ = engine::RenderWindow::open(windowOptions);
    if (!window_)
        return false;

    engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
    files->addSearchPath(QUILLORA_ASSET_DIR);
    std::vector<std::string> javaOptions;
    if (!options_.dataDir.empty()) {
        std::string dir = options_.dataDir.back() == '/' ? options_.dataDir : options_.dataDir + "/";
        if (!files->setWritablePath(dir) || !files->setCachePath(dir + "cache/")) {
            engine::log("quillora: cannot use the data directory \"%s\"", options_.dataDir.c_str());
            return false;
        }
        // The Java side keeps its files (analytics log, installation keys) there too.
        javaOptions.push_back("-Dquillora.dataDir=" + dir);
    }
    if (options_.java) {
        std::string error;
        if (!engine::EmbeddedJvm::start(QUILLORA_JAVA_JAR, &error, javaOptions))
            engine::log("quillora: running without Java: %s", error.c_str());
    }
    return true;
}

int Host::getPixelWidth() const { return window_->getPixelWidth(); }

int Host::getPixelHeight() const { return window_->getPixelHeight(); }

void Host::clamp(float* x, float* y) const
{
    *x = std::clamp(*x, 0.0f, static_cast<float>(window_->getPixelWidth()));
    *y = std::clamp(*y, 0.0f, static_cast<float>(window_->getPixelHeight()));
}

int Host::fingerId(long long sdlFinger, bool allocate)
{
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end())
        return it->second;
    if (!allocate)
        return -1;
    int id = kMouseTouchId + 1;
    for (const auto& entry : fingers_)
        id = std::max(id, entry.second + 1);
    fingers_[sdlFinger] = id;
    return id;
}

bool Host::dispatch(const SDL_Event& event, HostEvents& events)
{
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        if (event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                          : event.button.which == SDL_TOUCH_MOUSEID)
            break;
        float x = static_cast<float>(event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x);
        float y = static_cast<float>(event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y);
        clamp(&x, &y);
        if (event.type == SDL_MOUSEMOTION) {
            if (mouseDown_)
                events.touchMoved(kMouseTouchId, x, y);
        } else if (event.button.button == SDL_BUTTON_LEFT) {
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down && !mouseDown_)
                events.touchBegan(kMouseTouchId, x, y);
            else if (!down && mouseDown_)
                events.touchEnded(kMouseTouchId, x, y);
            mouseDown_ = down;
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        float x = event.tfinger.x * static_cast<float>(window_->getPixelWidth());
        float y = event.tfinger.y * static_cast<float>(window_->getPixelHeight());
        clamp(&x, &y);
        int id = fingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0)
            break;
        if (event.type == SDL_FINGERDOWN) {
            events.touchBegan(id, x, y);
        } else if (event.type == SDL_FINGERMOTION) {
            events.touchMoved(id, x, y);
        } else {
            events.touchEnded(id, x, y);
            fingers_.erase(event.tfinger.fingerId);
        }
        break;
    }
    case SDL_KEYDOWN:
        if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                                  event.key.keysym.sym == SDLK_AC_BACK))
            events.backKey();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Touches in progress end as cancelled, and the host forgets them too.
            mouseDown_ = false;
            fingers_.clear();
            events.focusChanged(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.focusChanged(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimised_)
                events.enterBackground();
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimised_)
                events.enterForeground();
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_->updateSize();
            events.surfaceChanged(window_->getPixelWidth(), window_->getPixelHeight());
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return true;
}

int Host::run(HostEvents& events)
{
    engine::Director* director = engine::Director::sharedDirector();
    engine::Clock& clock = engine::Clock::current();
    events.surfaceChanged(window_->getPixelWidth(), window_->getPixelHeight());
    double last = clock.monotonicSeconds();
    bool running = true;
    for (int frame = 0; running && (options_.frames == 0 || frame < options_.frames); ++frame) {
        SDL_Event event;
        while (running && SDL_PollEvent(&event))
            running = dispatch(event, events);
        if (!running)
            break;
        double interval = director->getAnimationInterval();
        double start = clock.monotonicSeconds();
        float dt = options_.fixedDt ? static_cast<float>(interval) : static_cast<float>(start - last);
        last = start;
        // drawFrame clamps a stall's huge dt (to 0.25 s).
        events.frame(dt);
        drawCalls_.push_back(director->getDrawCalls());
        bool lastFrame = options_.frames != 0 && frame + 1 == options_.frames;
        if (lastFrame && !options_.screenshot.empty() &&
            !engine::Renderer::sharedInstance().saveFrameToPNG(options_.screenshot)) {
            engine::log("quillora: no screenshot written");
            return 1;
        }
        window_->swapBuffers();
        double spent = clock.monotonicSeconds() - start;
        frameTimes_.push_back(spent);
        if (!options_.fixedDt && spent < interval)
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }
    if (options_.stats)
        printStats();
    return 0;
}

void Host::printStats() const
{
    if (frameTimes_.empty())
        return;
    std::vector<double> sorted = frameTimes_;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    unsigned long long calls = 0;
    for (unsigned c : drawCalls_)
        calls += c;
    std::printf("frames %zu, median %.3f ms, p99 %.3f ms, draw calls per frame %.1f\n", frameTimes_.size(),
                median * 1000.0, p99 * 1000.0, static_cast<double>(calls) / static_cast<double>(drawCalls_.size()));
}
