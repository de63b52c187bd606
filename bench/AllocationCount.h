// Counts every heap allocation of the benchmark program that includes it (include it in one file).
// Under the address sanitizer its own allocator counts them through its hooks: a replaced operator
// new beside the sanitizer's allocator mixes the two (new[] from one, free from the other) and the
// sanitizer aborts the run.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace strellbench {

inline std::atomic<size_t> allocations{0};

} // namespace strellbench

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer runtime's hook registration (its headers are not installed here).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, size_t),
                                                         void (*free)(const volatile void*));

namespace strellbench {

inline void countAllocation(const volatile void*, size_t) { allocations.fetch_add(1, std::memory_order_relaxed); }
inline void ignoreRelease(const volatile void*) { }
inline const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(countAllocation, ignoreRelease) != 0;

} // namespace strellbench

#else

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace strellbench {

inline void* counted(size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace strellbench

void* operator new(size_t size) { return strellbench::counted(size); }
void* operator new[](size_t size) { return strellbench::counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

#endif
