/*
 * Gives tests their own asset directory with writers for PNG, JPEG and text files and, in the
 * derived fixture, an offscreen GL context whose pixels can be read back. AssetFixture points the
 * shared file, view and director objects at the test's data before the body runs, and empties the
 * shared caches after it. RenderFixture keeps one window in a static pointer across suites;
 * render() draws a node, pixel() samples the result and colorNear() compares it with a tolerance.
 */
#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/math/Color.h"
#include "engine/nodes/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Asset files made by a test go to a fresh directory that is the only search path.
class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::sharedFileUtils()->setSearchPaths({assets_.path()});
        engine::GLView::sharedOpenGLView()->setFrameSize(kSize, kSize);
        engine::Director::sharedDirector()->setOpenGLView(engine::GLView::sharedOpenGLView());
    }
    void TearDown() override
    {
        // Goes from the users to the used: the Director ends first, then the frames go, then the
        // textures, and the pool is drained last for what is still waiting. The singletons outlive
        // the test, so leftovers would reach the next one.
        engine::Director::sharedDirector()->end();
        engine::SpriteFrameCache::sharedInstance().removeSpriteFrames();
        engine::TextureCache::sharedInstance().removeAllTextures();
        engine::Director::sharedDirector()->setOpenGLView(nullptr);
        pool_.drain();
    }

    using PixelFunction = std::function<engine::Color4B(int x, int y)>;
    // Writes a straight-alpha PNG under the asset directory; returns its full path.
    std::string writePng(const std::string& name, int width, int height, const PixelFunction& pixel)
    {
        std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                engine::Color4B c = pixel(x, y);
                // Rows follow each other without padding: at width 6, pixel (2, 1) starts at byte
                // (6 + 2) * 4 = 32.
                unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        std::string path = assets_.path() + name;
        // EXPECT and not ASSERT, since ASSERT needs a function returning void. The path is
        // returned even after a failure.
        EXPECT_TRUE(engine::Image::savePng(path, rgba.data(), width, height));
        return path;
    }
    std::string writePng(const std::string& name, int width, int height, engine::Color4B color)
    {
        return writePng(name, width, height, [color](int, int) { return color; });
    }
    // Writes an opaque JPEG at the best quality, in colour or grey (from each pixel's red).
    std::string writeJpeg(const std::string& name, int width, int height, const PixelFunction& pixel, bool grey = false)
    {
        const int components = grey ? 1 : 3;
        std::vector<unsigned char> samples;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                engine::Color4B c = pixel(x, y);
                if (grey)
                    samples.push_back(c.r);
                else
                    samples.insert(samples.end(), {c.r, c.g, c.b});
            }
        jpeg_compress_struct jpeg{};
        jpeg_error_mgr error{};
        // The error manager must be in place before jpeg_create_compress(), which already reports
        // through it.
        jpeg.err = jpeg_std_error(&error);
        jpeg_create_compress(&jpeg);
        unsigned char* bytes = nullptr;
        unsigned long size = 0;
        // Given a null buffer, libjpeg allocates one and may replace it as the output grows. So
        // bytes and size are final only after jpeg_finish_compress(), and the caller has to free
        // the buffer.
        jpeg_mem_dest(&jpeg, &bytes, &size);
        jpeg.image_width = static_cast<JDIMENSION>(width);
        jpeg.image_height = static_cast<JDIMENSION>(height);
        jpeg.input_components = components;
        jpeg.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
        // The defaults depend on the input colour space set above. They also set a quality, so
        // jpeg_set_quality() has to come after them.
        jpeg_set_defaults(&jpeg);
        jpeg_set_quality(&jpeg, 100, TRUE);
        jpeg_start_compress(&jpeg, TRUE);
        while (jpeg.next_scanline < jpeg.image_height) {
            // jpeg_write_scanlines() advances next_scanline, which ends the loop. In colour at
            // width 16, row 2 starts at 2 * 16 * 3 = 96.
            JSAMPROW row = &samples[static_cast<size_t>(jpeg.next_scanline) * width * components];
            jpeg_write_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_compress(&jpeg);
        jpeg_destroy_compress(&jpeg);
        std::string path = assets_.path() + name;
        EXPECT_TRUE(engine::FileUtils::sharedFileUtils()->writeDataToFile(bytes, size, path));
        std::free(bytes);
        return path;
    }
    std::string writeText(const std::string& name, const std::string& text)
    {
        std::string path = assets_.path() + name;
        EXPECT_TRUE(engine::FileUtils::sharedFileUtils()->writeStringToFile(text, path));
        return path;
    }
    // A texture of one colour, made in memory.
    static engine::Texture2D* solidTexture(int width, int height, engine::Color4B color)
    {
        std::vector<unsigned char> rgba;
        for (int i = 0; i < width * height; ++i)
            rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        engine::Image image;
        image.initWithRawData(rgba.data(), width, height, false);
        return engine::Texture2D::createWithImage(&image);
    }

    static constexpr int kSize = 64;
    // Members are destroyed in reverse order, so the pool goes before the directory.
    TemporaryDirectory assets_;
    engine::AutoreleasePool pool_;
};

// A 64x64 offscreen GL context, attached for the suite; frames are drawn and read back.
// The window stays open until the process ends: Mesa's driver leaks a little when unloaded,
// which the leak checker would report against our tests.
class RenderFixture : public AssetFixture {
protected:
    static void SetUpTestSuite()
    {
        if (window_) {
            window_->makeCurrent();
            return;
        }
        // SDL reads this variable when its video part starts, so it has to be set before the
        // window is opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::RenderWindow::Options options;
        options.width = options.height = kSize;
        options.headless = true;
        // release() gives up ownership, so no destructor closes the window at exit. If the result
        // is null, the assertion in SetUp() fails the tests of the suite.
        window_ = engine::RenderWindow::open(options).release();
    }
    // Just the renderer lets go: a later suite without GL sees no context, and the window remains
    // for the next one that needs it.
    static void TearDownTestSuite() { engine::Renderer::sharedInstance().detachContext(); }
    void SetUp() override
    {
        AssetFixture::SetUp();
        ASSERT_NE(window_, nullptr) << "no offscreen GL context";
        renderer().setGLDefaultValues();
    }

    static engine::Renderer& renderer() { return engine::Renderer::sharedInstance(); }
    // Draws one frame of `root` alone.
    static void render(engine::Node* root)
    {
        // Visits the node directly, so a test needs neither a scene nor a running Director.
        renderer().beginFrame();
        root->visit();
        renderer().endFrame();
    }
    // (x, y) in points from the bottom-left corner.
    static engine::Color4B pixel(int x, int y)
    {
        std::vector<unsigned char> p = renderer().readPixels(x, y, 1, 1);
        // Without a full pixel the answer is transparent black, and the vector is not read past
        // its end.
        if (p.size() < 4)
            return engine::Color4B(0, 0, 0, 0);
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }

    static engine::RenderWindow* window_;
};

// Within two steps per channel: rasterisers round differently.
inline ::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                            int tolerance = 2)
{
    // Works on int, so the difference may be negative: with tolerance 2, 98 matches 100 and 97
    // does not.
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << "," << int(actual.a) << ") want (" << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
}
