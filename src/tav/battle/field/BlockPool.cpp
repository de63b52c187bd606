/*
 * Recycles heap blocks of one size: take prefers a returned block to a new one, give puts blocks
 * back on the free list, and keepTotal stocks it ahead of need.
 */
#include "tav/battle/field/BlockPool.h"

#include <algorithm>
#include <new>

namespace tav {

BlockPool::BlockPool(size_t blockSize)
    : blockSize_(blockSize)
{
}

BlockPool::~BlockPool()
{
    for (void* block : free_)
        ::operator delete(block);
}

void* BlockPool::take(size_t size)
{
    if (size > blockSize_)
        return ::operator new(size);
    ++inUse_;
    if (free_.empty())
        return ::operator new(blockSize_);
    void* block = free_.back();
    free_.pop_back();
    return block;
}

void BlockPool::give(void* block, size_t size) noexcept
{
    // The size must be the one passed to take: larger requests were never counted there, so they
    // bypass the count here too.
    if (size > blockSize_) {
        ::operator delete(block);
        return;
    }
    --inUse_;
    // The list has room for every block in use (see keepTotal), so keeping one never allocates.
    if (free_.size() < free_.capacity())
        free_.push_back(block);
    else
        ::operator delete(block);
}

void BlockPool::keepTotal(size_t total, size_t slack)
{
    // With 3 in use and 2 free, a total of 8 adds 3 blocks; reserving first lets the loop push
    // without reallocating.
    free_.reserve(std::max(total, inUse_ + free_.size()) + slack);
    while (inUse_ + free_.size() < total)
        free_.push_back(::operator new(blockSize_));
}

} // namespace tav
