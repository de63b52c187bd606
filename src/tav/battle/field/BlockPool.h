// Memory blocks of one size for the objects of a battle that come and go all through it (status
// modifiers, shells): a block given back waits for the next object, so that once enough blocks are
// kept ready nothing is taken from the heap. Each kind keeps its own pool per thread.
#pragma once

#include <cstddef>
#include <vector>

namespace tav {

class BlockPool {
public:
    explicit BlockPool(size_t blockSize);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A request larger than a block goes to the heap.
    void* take(size_t size);
    void give(void* block, size_t size) noexcept;
    // Blocks in use and free together reach at least `total`, and the free list has room for
    // every one of them and `slack` more, so that giving a block back never allocates.
    void keepTotal(size_t total, size_t slack = 0);

    size_t blockSize() const { return blockSize_; }
    size_t freeBlocks() const { return free_.size(); }
    size_t inUse() const { return inUse_; }

private:
    const size_t blockSize_;
    std::vector<void*> free_;
    size_t inUse_ = 0;
};

// The allocator that makes objects in a pool (with std::allocate_shared); `Pool` answers the
// calling thread's pool.
template <class T, BlockPool& (*Pool)()> struct BlockPoolAllocator {
    using value_type = T;
    template <class U> struct rebind {
        using other = BlockPoolAllocator<U, Pool>;
    };

    BlockPoolAllocator() = default;
    template <class U> BlockPoolAllocator(const BlockPoolAllocator<U, Pool>&) noexcept { }

    T* allocate(size_t n) { return static_cast<T*>(Pool().take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { Pool().give(p, n * sizeof(T)); }

    template <class U> bool operator==(const BlockPoolAllocator<U, Pool>&) const noexcept { return true; }
};

} // namespace tav
