// The memory the status modifiers of a thread's battles live in: blocks of one size, taken back
// when a modifier ends and handed to the next one, so that abilities given in the middle of a
// battle allocate nothing. A robo on the field keeps room for ROOM_PER_ROBO modifiers ready from
// its entry on; the blocks stay for later battles.
#pragma once

#include "tav/battle/field/BlockPool.h"

#include <cstddef>
#include <memory>

namespace tav {

class StatusModifierPool {
public:
    // Every kind of modifier with its shared count fits a block.
    static constexpr size_t BLOCK = 192;
    static constexpr size_t ROOM_PER_ROBO = 24;

    // The pool of the calling thread.
    static StatusModifierPool& local();

    void* take(size_t size) { return blocks_.take(size); }
    void give(void* block, size_t size) noexcept { blocks_.give(block, size); }
    // A robo enters or leaves: the free blocks are topped up to the room of the robos present.
    void reserveRobo();
    void releaseRobo() noexcept;

    size_t freeBlocks() const { return blocks_.freeBlocks(); }

private:
    StatusModifierPool() = default;

    BlockPool blocks_{BLOCK};
    size_t robos_ = 0;
};

// The allocator that makes modifiers in the pool (with std::allocate_shared).
template <class T> struct StatusModifierAllocator {
    using value_type = T;

    StatusModifierAllocator() = default;
    template <class U> StatusModifierAllocator(const StatusModifierAllocator<U>&) noexcept { }

    T* allocate(size_t n) { return static_cast<T*>(StatusModifierPool::local().take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { StatusModifierPool::local().give(p, n * sizeof(T)); }

    template <class U> bool operator==(const StatusModifierAllocator<U>&) const noexcept { return true; }
};

} // namespace tav
