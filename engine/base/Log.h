#pragma once

namespace engine {

// printf-like, one line to stderr per call (the newline is added); safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
