#include "EngineFixture.h"

#include "engine/base/RenderBackend.h"
#include "engine/nodes/ClippingRectNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"

#include <string>
#include <vector>

namespace {

using engine::AffineTransform;
using engine::BlendFunc;
using engine::Color4B;
using engine::Rect;
using engine::Size;

// Writes down what the core's nodes ask of a renderer, in order.
struct RecordingBackend : engine::RenderBackend {
    std::vector<std::string> calls;

    void drawScene(engine::Scene* scene) override { scene->visit(); }
    void setGLDefaultValues() override {}
    void setModelView(const AffineTransform& world) override
    {
        calls.push_back("model " + std::to_string(static_cast<int>(world.tx)) + "," +
                        std::to_string(static_cast<int>(world.ty)));
    }
    void submitColorRect(const Size& size, const Color4B& color, const BlendFunc&) override
    {
        calls.push_back("rect " + std::to_string(static_cast<int>(size.width)) + "x" +
                        std::to_string(static_cast<int>(size.height)) + " a" + std::to_string(color.a));
    }
    void pushScissorRect(const Rect& rect) override
    {
        calls.push_back("push " + std::to_string(static_cast<int>(rect.origin.x)) + "," +
                        std::to_string(static_cast<int>(rect.origin.y)) + " " +
                        std::to_string(static_cast<int>(rect.size.width)) + "x" +
                        std::to_string(static_cast<int>(rect.size.height)));
    }
    void popScissorRect() override { calls.push_back("pop"); }
};

class RenderBackendTest : public EngineFixture {};

} // namespace

// The core's drawing nodes reach a renderer only through the director's backend: with one,
// every node's world transform comes before its own draw and clips wrap their children.
TEST_F(RenderBackendTest, CoreNodesDrawThroughTheInstalledBackend)
{
    auto* clip = engine::ClippingRectNode::create(Size(100, 50));
    clip->setPosition(10, 20);
    auto* layer = engine::LayerColor::create(Color4B(255, 0, 0, 128), 30, 40);
    layer->setPosition(5, 6);
    clip->addChild(layer);
    auto* scene = engine::Scene::create();
    scene->addChild(clip);

    // No backend: the tree visits and nothing is asked of anyone.
    scene->visit();

    RecordingBackend backend;
    director()->setRenderBackend(&backend);
    director()->runWithScene(scene);
    director()->stepFrame(0.0f, true);
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"model 0,0", "push 10,20 100x50", "model 10,20", "model 15,26",
                                                       "rect 30x40 a128", "pop"}));

    // Clipping off: the children draw unclipped.
    backend.calls.clear();
    clip->setClippingEnabled(false);
    director()->stepFrame(0.0f, true);
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"model 0,0", "model 10,20", "model 15,26", "rect 30x40 a128"}));
}

// A fade draws its scene, then the window-sized overlay in window space.
TEST_F(RenderBackendTest, AFadeDrawsItsOverlayOverTheWindow)
{
    RecordingBackend backend;
    director()->setRenderBackend(&backend);
    director()->runWithScene(engine::Scene::create());
    director()->replaceScene(engine::TransitionFade::create(1.0f, engine::Scene::create()));
    director()->stepFrame(0.0f);
    backend.calls.clear();
    director()->stepFrame(0.5f, true);
    ASSERT_FALSE(backend.calls.empty());
    EXPECT_EQ(backend.calls.back(), "rect 320x480 a255");
    EXPECT_EQ(backend.calls[backend.calls.size() - 2], "model 0,0");
}
