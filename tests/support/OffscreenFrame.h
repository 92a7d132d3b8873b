#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"

#include <cstdlib>
#include <string>
#include <vector>

// Drawing in tests: one offscreen GL window for the whole process (the driver leaks a little
// when unloaded), pixel reads, and pictures kept for the gallery.
namespace offscreen {

// Null when this machine gives no offscreen GL context. The first call's size holds for the
// process: a test binary draws at its fixture's frame size.
inline engine::RenderWindow* window(int width = 540, int height = 960)
{
    static engine::RenderWindow* const open = [width, height] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::RenderWindow::Options options;
        options.width = width;
        options.height = height;
        options.headless = true;
        engine::RenderWindow* made = engine::RenderWindow::open(options).release();
        if (made != nullptr) {
            engine::Renderer::sharedInstance().setGLDefaultValues();
        }
        return made;
    }();
    return open;
}

inline engine::Color4B pixel(const engine::Vec2& point)
{
    std::vector<unsigned char> p =
        engine::Renderer::sharedInstance().readPixels(static_cast<int>(point.x), static_cast<int>(point.y), 1, 1);
    return p.size() < 4 ? engine::Color4B(0, 0, 0, 0) : engine::Color4B(p[0], p[1], p[2], p[3]);
}

// With QUILLORA_GALLERY naming a directory, the last frame drawn goes to DIR/name.png.
inline bool keep(const std::string& name)
{
    const char* dir = std::getenv("QUILLORA_GALLERY");
    return dir == nullptr || engine::Renderer::sharedInstance().saveFrameToPNG(std::string(dir) + "/" + name + ".png");
}

} // namespace offscreen
