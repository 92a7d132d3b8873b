#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// An SDL window with an OpenGL ES 2.0 context (RGBA8, no depth or stencil), attached to the
// renderer while it lives. Headless it uses SDL's offscreen video driver: real GL on Mesa's
// software rasteriser with no display, so frames can still be read back.
class RenderWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool headless = false;
        bool resizable = false;
        // The whole screen at its own size, whatever width and height say.
        bool fullscreen = false;
        std::string title = "Quillora";
    };

    // Null (and a log line) when no window or context can be made.
    static std::unique_ptr<RenderWindow> open(const Options& options);
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    SDL_Window* getSDLWindow() const { return window_; }
    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }
    // Makes the context current again and attaches it to the renderer (after a detach).
    void makeCurrent();
    // Reads the drawable size again (after a resize) and hands it to the renderer.
    void updateSize();
    void swapBuffers();

private:
    RenderWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool headless_ = false;
};

} // namespace engine
