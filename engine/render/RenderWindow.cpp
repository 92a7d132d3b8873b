#include "engine/render/RenderWindow.h"

#include "engine/base/Log.h"
#include "engine/render/GLHeaders.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

namespace engine {

std::unique_ptr<RenderWindow> RenderWindow::open(const Options& options)
{
    if (options.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("RenderWindow: no video: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.headless)
        flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<RenderWindow> window(new RenderWindow());
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
        log("RenderWindow: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        log("RenderWindow: no OpenGL ES 2.0 context: %s", SDL_GetError());
        return nullptr;
    }
    window->headless_ = options.headless;
    window->makeCurrent();
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);
    // The built-in programs compile, and the driver builds its code for a sprite's first draw,
    // with the window, which the host opens while its VM is still starting: not in the first
    // frame.
    GLProgramCache::sharedInstance();
    Renderer::sharedInstance().warmUp();
    return window;
}

void RenderWindow::makeCurrent()
{
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    Renderer::sharedInstance().attachContext(pixelWidth_, pixelHeight_);
}

RenderWindow::~RenderWindow()
{
    if (context_) {
        Renderer::sharedInstance().detachContext();
        SDL_GL_DeleteContext(context_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderWindow::updateSize()
{
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    Renderer::sharedInstance().setFrameSize(pixelWidth_, pixelHeight_);
}

void RenderWindow::swapBuffers()
{
    // The offscreen driver's swap flushes nothing: without this, the software rasteriser keeps
    // binning frame after frame into one growing scene. Nor does anything pace it: a cheap
    // frame (a fade) would hand over its drawing faster than the rasteriser draws it, and some
    // later frame would wait for the whole backlog. Headless, each frame waits for its own.
    if (headless_)
        glFinish();
    else
        glFlush();
    SDL_GL_SwapWindow(window_);
}

} // namespace engine
