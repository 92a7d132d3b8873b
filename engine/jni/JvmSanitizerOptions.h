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
// The VM uses SIGSEGV for its own purposes. The leak checker cannot follow the dynamic
// thread-local blocks of the VM's threads, and faults reading them, so it is not told of them.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:intercept_tls_get_addr=0";
}

// Leaks stay reported; only the memory of the VM's own libraries is passed over (JvmLeaks.supp).
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" QUILLORA_JVM_LEAK_SUPPRESSIONS;
}
#endif
