// Compiled into each test program (not into the support library): the sanitizer settings and the
// environment every test runs under, so a test behaves the same from ctest, a shell or a debugger.
#include "support/OffscreenGpu.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

extern "C" const char* __asan_default_options()
{
#if STRELL_LEAK_CHECK
    // The check runs from our own exit handler, which knows whether the process opened GL.
    return "detect_leaks=1:leak_check_at_exit=0";
#else
    // The GL driver is unloaded before the leak check runs, so its allocations can be neither
    // symbolised nor suppressed; programs that open a GL context skip the leak check.
    return "detect_leaks=0";
#endif
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libSDL2\nleak:libdbus\nleak:libX11\n";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

namespace {

#if STRELL_LEAK_CHECK && defined(__SANITIZE_ADDRESS__)
// A process that drew on the offscreen GL context skips the check: the driver's worker threads
// are still being torn down when it would run, and stopping them crashed the checker's tracer.
void leakCheckUnlessGlWasOpened()
{
    if (!strelltest::offscreenRuntimeOpened())
        __lsan_do_leak_check();
}
#endif

struct TestEnvironment {
    TestEnvironment()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
#if !STRELL_LEAK_CHECK
        // Programs the tests start (the client, the stand-in server) open GL contexts too.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
#endif
#if STRELL_LEAK_CHECK && defined(__SANITIZE_ADDRESS__)
        // Runs after the destructors of statics made later; those made earlier are still alive, and so
        // reachable, when it runs.
        std::atexit(leakCheckUnlessGlWasOpened);
#endif
    }
} environment;

} // namespace
