// Stands in for libEGL when SDL loads it (SDL_VIDEO_EGL_DRIVER): every other EGL function is
// found in the real libEGL, this library's dependency; GL functions looked up through
// eglGetProcAddress come back wrapped so that their draw calls are counted.
#include <dlfcn.h>

#include <cstring>

namespace {
using Proc = void (*)();
using GetProcAddress = Proc (*)(const char*);
using DrawArrays = void (*)(unsigned, int, int);
using DrawElements = void (*)(unsigned, int, unsigned, const void*);

unsigned long drawCalls = 0;
DrawArrays realDrawArrays = nullptr;
DrawElements realDrawElements = nullptr;

void countingDrawArrays(unsigned mode, int first, int count)
{
    ++drawCalls;
    realDrawArrays(mode, first, count);
}

void countingDrawElements(unsigned mode, int count, unsigned type, const void* indices)
{
    ++drawCalls;
    realDrawElements(mode, count, type, indices);
}

GetProcAddress realGetProcAddress()
{
    static GetProcAddress real = [] {
        void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
        return egl ? reinterpret_cast<GetProcAddress>(dlsym(egl, "eglGetProcAddress")) : nullptr;
    }();
    return real;
}
} // namespace

extern "C" {

__attribute__((visibility("default"))) Proc eglGetProcAddress(const char* name)
{
    GetProcAddress real = realGetProcAddress();
    Proc proc = real ? real(name) : nullptr;
    if (!proc || !name)
        return proc;
    if (std::strcmp(name, "glDrawArrays") == 0) {
        realDrawArrays = reinterpret_cast<DrawArrays>(proc);
        return reinterpret_cast<Proc>(countingDrawArrays);
    }
    if (std::strcmp(name, "glDrawElements") == 0) {
        realDrawElements = reinterpret_cast<DrawElements>(proc);
        return reinterpret_cast<Proc>(countingDrawElements);
    }
    return proc;
}

__attribute__((visibility("default"))) unsigned long quillora_egl_draw_calls()
{
    return drawCalls;
}
}
