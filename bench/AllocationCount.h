// Counts every heap allocation of the benchmark program that includes it (include it in one file).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace strellbench {

inline std::atomic<size_t> allocations{0};

} // namespace strellbench

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    strellbench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
