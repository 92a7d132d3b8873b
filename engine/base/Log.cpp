/*
 * Formats each message in a local buffer and holds a mutex only while writing it.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

void log(const char* format, ...)
{
    static std::mutex mutex;
    char line[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut at 1023 characters, leaving room for the terminator.
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(mutex);
    std::fprintf(stderr, "%s\n", line);
}

} // namespace engine
