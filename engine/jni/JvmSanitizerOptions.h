#pragma once

// Sanitiser settings for a process that hosts the Java VM, defined by the one source file that
// includes this header in each binary: EmbeddedJvm.cpp, and the host's main, because the runtime
// reads them from the executable and not from the shared library that holds the engine.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLORA_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(QUILLORA_ADDRESS_SANITIZER)
// The VM uses SIGSEGV for its own purposes and never frees some of its memory by design; a
// sanitised binary that hosts it must leave both alone.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}
#endif
