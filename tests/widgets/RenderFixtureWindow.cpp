#include "engine/render/RenderFixture.h"

// The offscreen window the render fixture shares with the engine's render tests.
engine::RenderWindow* RenderFixture::window_ = nullptr;
