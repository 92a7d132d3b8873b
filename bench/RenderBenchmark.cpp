// One frame of 1,200 sprites from one atlas, children of one batch at mixed z, drawn by our
// batch renderer and by SDL_Renderer (its GLES2 driver) from the same pixels in the same
// process, both on SDL's offscreen driver. Each frame ends with a one-pixel read-back, so the
// time includes the GPU's work. Counters: draw calls per frame for both.
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrame.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// Times one and the same frame of sprites through two drawing paths so that their results can be
// set side by side. atlasPixels and spriteSpecs give both benchmarks identical input: one loads it
// into a batch node that is visited each frame, the other sorts it by z and issues one copy per
// sprite. Draw calls reach the counters by two routes, from the engine's renderer directly and
// from a counting EGL library through sdlDrawCalls. That library is picked by an environment
// variable, so main sets it before any benchmark can start SDL's video.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 1200;
constexpr int kAtlasSize = 256;
constexpr int kFrameSize = 64;
constexpr int kFramesPerRow = kAtlasSize / kFrameSize;

// 16 discs of different colours, premultiplied.
std::vector<unsigned char> atlasPixels()
{
    std::vector<unsigned char> rgba(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4);
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x) {
            // Frames are numbered along the rows from the top: pixel (130, 70) lies in row 1,
            // column 2, which makes frame 1 * 4 + 2 = 6.
            const int frame = (y / kFrameSize) * kFramesPerRow + x / kFrameSize;
            // The half pixel measures from the pixel's centre, so dx runs evenly from -31.5 to
            // 31.5 and the disc is symmetrical in its cell.
            const float dx = x % kFrameSize + 0.5f - kFrameSize / 2.0f;
            const float dy = y % kFrameSize + 0.5f - kFrameSize / 2.0f;
            // Alpha falls from 1 to 0 over the outermost pixel of the radius: a distance of 31 or
            // less gives 1, 31.4 gives 0.6, and 32 or more gives 0.
            const float alpha = std::clamp(kFrameSize / 2.0f - std::hypot(dx, dy), 0.0f, 1.0f);
            unsigned char* p = &rgba[(static_cast<size_t>(y) * kAtlasSize + x) * 4];
            // With frames 0 to 15 the colour terms stay within 60 to 240, 100 to 250 and 120 to
            // 225, so no cast to a byte can overflow.
            p[0] = static_cast<unsigned char>((60 + frame * 12) * alpha);
            p[1] = static_cast<unsigned char>((250 - frame * 10) * alpha);
            p[2] = static_cast<unsigned char>((120 + frame * 7 % 130) * alpha);
            p[3] = static_cast<unsigned char>(255 * alpha);
        }
    return rgba;
}

// The position is the sprite's centre with y pointing up; the SDL path has to convert it to a
// top-left corner with y pointing down.
struct SpriteSpec {
    int frame;
    float x, y;
    int z;
};

// The same sprites for both renderers, in drawing order (z, then arrival).
std::vector<SpriteSpec> spriteSpecs()
{
    // The fixed seed makes each call return the same list, which is what lets the two benchmarks
    // call this separately and still draw the same picture.
    std::mt19937 random(12345);
    std::vector<SpriteSpec> specs;
    for (int i = 0; i < kSprites; ++i)
        specs.push_back(SpriteSpec{static_cast<int>(random() % 16), static_cast<float>(random() % kWidth),
                                   static_cast<float>(random() % kHeight), static_cast<int>(random() % 257) - 1});
    // The list comes back in the order it was generated, with z from -1 to 255; ordering by z is
    // left to whoever draws it.
    return specs;
}

// Returns a running total since the library was loaded, so a frame's count is the difference
// between two calls. It is 0 when the counter can't be found.
unsigned long sdlDrawCalls()
{
    // The lookup happens once and its result is kept, even a null one, so the first call must come
    // after SDL has loaded the library: RTLD_NOLOAD only finds what is already in the process. The
    // handle stays open, which keeps the function pointer valid.
    static auto counter = [] {
        void* library = dlopen(QUILLORA_EGL_DRAW_COUNTER, RTLD_NOW | RTLD_NOLOAD);
        return library ? reinterpret_cast<unsigned long (*)()>(dlsym(library, "quillora_egl_draw_calls")) : nullptr;
    }();
    return counter ? counter() : 0;
}

void BM_BatchRenderer(benchmark::State& state)
{
    // The benchmark library may call this function several times while it settles on an iteration
    // count, so each call builds and releases its own window and sprites.
    engine::RenderWindow::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    std::unique_ptr<engine::RenderWindow> window = engine::RenderWindow::open(options);
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    // Declared after the window, so it is destroyed before it, while the window still exists.
    engine::AutoreleasePool pool;
    const std::vector<unsigned char> pixels = atlasPixels();
    engine::Image image;
    image.initWithRawData(pixels.data(), kAtlasSize, kAtlasSize, true);
    engine::Texture2D* atlas = engine::Texture2D::createWithImage(&image);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(atlas, 1024);
    batch->retain();
    for (const SpriteSpec& spec : spriteSpecs()) {
        // Turns the frame number back into the cell's corner in the atlas: frame 6 gives x = 6 % 4
        // * 64 = 128 and y = 6 / 4 * 64 = 64.
        const float fx = static_cast<float>(spec.frame % kFramesPerRow * kFrameSize);
        const float fy = static_cast<float>(spec.frame / kFramesPerRow * kFrameSize);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(
            engine::SpriteFrame::createWithTexture(atlas, engine::Rect(fx, fy, kFrameSize, kFrameSize)));
        sprite->setPosition(spec.x, spec.y);
        batch->addChild(sprite, spec.z);
    }
    engine::Renderer& renderer = engine::Renderer::sharedInstance();
    for (auto _ : state) {
        renderer.beginFrame();
        batch->visit();
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.readPixels(0, 0, 1, 1));
    }
    // Read once after the loop, from the last frame; the loop changes nothing in the batch between
    // frames.
    state.counters["draw_calls"] = renderer.getLastFrameDrawCalls();
    state.counters["sprites"] = kSprites;
    batch->release();
}

void BM_SDLRenderer(benchmark::State& state)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // SDL may leave batching off when a render driver is named explicitly, as it is just above, so
    // it is asked for here.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // On a little-endian machine this packed format lies in memory as R, G, B, A, the byte order
    // atlasPixels writes.
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize)
                 : nullptr;
    // A null texture stands for a failure at any of the three steps, since each is tried only if
    // the one before it worked. Cleanup is shared with the normal path below.
    if (!texture) {
        state.SkipWithError(SDL_GetError());
    } else {
        const std::vector<unsigned char> pixels = atlasPixels();
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kAtlasSize * 4);
        // Filtered and premultiplied, like ours.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // The colours are already multiplied by alpha, so the source factor is one. A red of 60 at
        // alpha 0.5 is stored as 30; the usual source-alpha factor would darken it again to 15.
        SDL_SetTextureBlendMode(texture, SDL_ComposeCustomBlendMode(
                                             SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                             SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
        std::vector<SpriteSpec> specs = spriteSpecs();
        // The sort must be stable: sprites of equal z overlap in the order they were generated,
        // the order in which the other benchmark adds them.
        std::stable_sort(specs.begin(), specs.end(), [](const SpriteSpec& a, const SpriteSpec& b) { return a.z < b.z; });
        unsigned long drawsBefore = 0;
        unsigned long draws = 0;
        for (auto _ : state) {
            drawsBefore = sdlDrawCalls();
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (const SpriteSpec& spec : specs) {
                const SDL_Rect source{spec.frame % kFramesPerRow * kFrameSize, spec.frame / kFramesPerRow * kFrameSize,
                                      kFrameSize, kFrameSize};
                // y down in SDL: the same place on screen as our y-up centre.
                const SDL_FRect target{spec.x - kFrameSize / 2.0f, kHeight - spec.y - kFrameSize / 2.0f,
                                       static_cast<float>(kFrameSize), static_cast<float>(kFrameSize)};
                // The target is placed by its top-left corner: a centre at y = 100 gives a top of
                // 960 - 100 - 32 = 828 and so a centre 860 down the screen.
                SDL_RenderCopyF(renderer, texture, &source, &target);
            }
            // Batched copies are only queued until now; the counter has to be read after this
            // flush or it would miss them.
            SDL_RenderFlush(renderer);
            draws = sdlDrawCalls() - drawsBefore;
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
            benchmark::DoNotOptimize(pixel);
        }
        state.counters["draw_calls"] = static_cast<double>(draws);
        state.counters["sprites"] = kSprites;
    }
    // Also reached after a failed set-up, hence the checks. The order matters: a texture belongs
    // to its renderer, and the renderer to its window.
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

BENCHMARK(BM_BatchRenderer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDLRenderer)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // SDL loads EGL through the counter, so SDL_Renderer's draw calls can be counted; our
    // renderer calls GL directly and counts its own.
    setenv("SDL_VIDEO_EGL_DRIVER", QUILLORA_EGL_DRAW_COUNTER, 1);
    // The 0 keeps a driver the caller has already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
