// One frame of 1,200 sprites from one atlas, z-sorted, drawn by our batch renderer and by SDL's
// own SDL_Renderer from the same pixels in the same process. Both wait for the GPU (a one-pixel
// read) so the times compare whole frames. Run headless: SDL_VIDEODRIVER=offscreen.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/nodes/Node.h"
#include "engine/render/Image.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// Compares whole frames of rotated, z-ordered sprites drawn through the engine's scene graph and
// through SDL's renderer. Both benchmarks take their input from atlasPixels and placements, which
// return the same data on every call. The engine path hangs a batch node under a root and visits
// the root; the SDL path sorts the placements itself and submits them one by one. SDL's draw calls
// are counted by an EGL library that must be named in the environment before SDL's video starts,
// and its counter is looked up only once a renderer exists.
constexpr int kSprites = 1200;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kAtlas = 256;
constexpr int kCell = 32;

// An atlas of 8x8 cells of 32 px, each a different colour with a transparent corner.
std::vector<unsigned char> atlasPixels()
{
    std::vector<unsigned char> rgba(static_cast<size_t>(kAtlas) * kAtlas * 4);
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x) {
            unsigned char* p = &rgba[(static_cast<size_t>(y) * kAtlas + x) * 4];
            // Eight cells to a row: pixel (40, 70) is in row 2, column 1, so cell 17.
            int cell = (y / kCell) * 8 + x / kCell;
            // Cells run from 0 to 63, so red peaks at 252 and green bottoms out at 3. Blue wraps
            // instead: cell 7 gives 259, which the mask turns into 3.
            p[0] = static_cast<unsigned char>(cell * 4);
            p[1] = static_cast<unsigned char>(255 - cell * 4);
            p[2] = static_cast<unsigned char>((cell * 37) & 255);
            // Cuts a small triangle of 21 pixels off the corner where both offsets within the cell
            // are smallest. The colour stays in place under alpha 0, so these pixels are not
            // premultiplied. The cut also makes a cell's rotation visible.
            p[3] = (x % kCell) + (y % kCell) < 6 ? 0 : 255;
        }
    return rgba;
}

// The position is the sprite's centre with y up, the rotation is in whole degrees from 0 to 359,
// and cell is an index from 0 to 63 into the atlas.
struct Placement {
    float x, y, rotation;
    int cell, z;
};

std::vector<Placement> placements()
{
    // The constant seed gives both benchmarks the same sprites. Braced initialisers are evaluated
    // left to right, so reordering the fields would hand the random numbers to different members
    // and change the picture.
    std::mt19937 random(7);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i)
        out.push_back({static_cast<float>(random() % kWidth), static_cast<float>(random() % kHeight),
                       static_cast<float>(random() % 360), static_cast<int>(random() % 64),
                       static_cast<int>(random() % 256) - 1});
    return out;
}

using DrawCallCounter = unsigned long (*)();

// The count of GL draw calls made through the counting EGL library, while SDL has it loaded.
DrawCallCounter sdlDrawCallCounter()
{
    // RTLD_NOLOAD finds the library only if it is already in the process, so asking too early
    // yields null rather than loading a second user of it.
    void* library = dlopen(QUILLORA_EGL_DRAW_COUNTER, RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    auto counter = reinterpret_cast<DrawCallCounter>(dlsym(library, "quillora_egl_draw_calls"));
    // Gives back the reference dlopen took. The pointer then stays valid only as long as SDL holds
    // the library, so it must not be called after the video subsystem has quit.
    dlclose(library);
    return counter;
}

void BM_BatchRenderer(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::RenderWindow::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    std::unique_ptr<engine::RenderWindow> window = engine::RenderWindow::open(options);
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::AutoreleasePool pool;
    std::vector<unsigned char> pixels = atlasPixels();
    engine::Image image;
    image.initWithRawData(pixels.data(), kAtlas, kAtlas, false);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(&image);
    engine::Node* root = engine::Node::create();
    // Keeps the root alive through the loop; the release after the loop balances it.
    root->retain();
    auto* batch = engine::SpriteBatchNode::createWithTexture(texture, 1024);
    for (const Placement& p : placements()) {
        // The rectangle is the cell's place in the atlas: cell 17 gives x = 17 % 8 * 32 = 32 and y
        // = 17 / 8 * 32 = 64.
        auto* sprite = engine::Sprite::createWithTexture(
            texture,
            engine::Rect(static_cast<float>(p.cell % 8 * kCell), static_cast<float>(p.cell / 8 * kCell), kCell, kCell));
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.rotation);
        batch->addChild(sprite, p.z);
    }
    root->addChild(batch);
    engine::Renderer& renderer = engine::Renderer::sharedInstance();
    for (auto _ : state) {
        renderer.beginFrame();
        root->visit();
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.readPixels(0, 0, 1, 1));
    }
    state.counters["draw_calls"] = renderer.getLastFrameDrawCalls();
    root->release();
    // Drained by hand while the window is still open, since the window is destroyed only when the
    // function returns.
    pool.drain();
}
// Benchmarks run in the order they are registered, so this one comes before BM_SDLRenderer.
BENCHMARK(BM_BatchRenderer)->Unit(benchmark::kMillisecond);

void BM_SDLRenderer(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Naming a render driver can turn SDL's batching off, so it is requested explicitly.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Loaded with the video subsystem, which our renderer's benchmark has shut down again.
    setenv("SDL_VIDEO_EGL_DRIVER", QUILLORA_EGL_DRAW_COUNTER, 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // Covers a failed window as well as a failed renderer, so the window is checked before it is
    // destroyed.
    if (!sdl) {
        state.SkipWithError("no SDL_Renderer");
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    std::vector<unsigned char> pixels = atlasPixels();
    // The surface only borrows the vector's memory, with rows of 256 * 4 = 1024 bytes. The texture
    // gets its own copy, after which the surface can go.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kAtlas, kAtlas, 32, kAtlas * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
    SDL_FreeSurface(surface);
    // Plain alpha blending, to suit the atlas, whose colours are not multiplied by alpha.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // SDL draws in submission order, so the z sort is ours to do, as the scene graph does it.
    std::vector<Placement> sorted = placements();
    // Stable, so that sprites of equal z keep the order in which the batch received them.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Placement& a, const Placement& b) { return a.z < b.z; });
    const DrawCallCounter counter = sdlDrawCallCounter();
    unsigned long drawCalls = 0;
    for (auto _ : state) {
        // The counter only ever grows, so each frame takes a difference. Without a counter both
        // readings are 0 and the reported draw calls are 0 too.
        const unsigned long before = counter ? counter() : 0;
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Placement& p : sorted) {
            SDL_Rect source{p.cell % 8 * kCell, p.cell / 8 * kCell, kCell, kCell};
            SDL_FRect target{p.x - kCell / 2.0f, kHeight - p.y - kCell / 2.0f, kCell, kCell};
            // The null centre turns the sprite about the middle of its target rectangle, which is
            // the placement's own position.
            SDL_RenderCopyExF(sdl, texture, &source, &target, p.rotation, nullptr, SDL_FLIP_NONE);
        }
        // Sends the queued copies to GL so that the second reading includes them; the read-back
        // stays outside the count.
        SDL_RenderFlush(sdl);
        drawCalls = (counter ? counter() : 0) - before;
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["draw_calls"] = static_cast<double>(drawCalls);
    // Texture, renderer, window, then the subsystem: each depends on the one that follows it here.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Undoes the setenv above, so that a later start of SDL's video in this process is not sent
    // through the counting library.
    unsetenv("SDL_VIDEO_EGL_DRIVER");
}
BENCHMARK(BM_SDLRenderer)->Unit(benchmark::kMillisecond);

} // namespace
