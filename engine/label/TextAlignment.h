#pragma once

namespace engine {

// Horizontal alignment of each line within a label's width.
enum class TextAlignment { Left, Center, Right };

} // namespace engine
