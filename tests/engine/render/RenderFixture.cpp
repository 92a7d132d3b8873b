/*
 * Defines the shared window pointer, null until a suite opens it.
 */
#include "RenderFixture.h"

engine::RenderWindow* RenderFixture::window_ = nullptr;
