#include "tav/battle/field/StatusModifierPool.h"

#include <algorithm>

namespace tav {

StatusModifierPool& StatusModifierPool::local()
{
    static thread_local StatusModifierPool pool;
    return pool;
}

void* StatusModifierPool::take(size_t size)
{
    if (size > BLOCK)
        return ::operator new(size);
    ++inUse_;
    if (free_.empty())
        return ::operator new(BLOCK);
    void* block = free_.back();
    free_.pop_back();
    return block;
}

void StatusModifierPool::give(void* block, size_t size) noexcept
{
    if (size > BLOCK) {
        ::operator delete(block);
        return;
    }
    --inUse_;
    // The list has room for every block in use (see topUp), so keeping one never allocates.
    if (free_.size() < free_.capacity())
        free_.push_back(block);
    else
        ::operator delete(block);
}

void StatusModifierPool::reserveRobo()
{
    ++robos_;
    topUp();
}

void StatusModifierPool::releaseRobo() noexcept
{
    if (robos_ > 0)
        --robos_;
}

void StatusModifierPool::topUp()
{
    const size_t wanted = robos_ * ROOM_PER_ROBO;
    free_.reserve(std::max(wanted, inUse_ + free_.size()) + ROOM_PER_ROBO);
    while (inUse_ + free_.size() < wanted)
        free_.push_back(::operator new(BLOCK));
}

StatusModifierPool::~StatusModifierPool()
{
    for (void* block : free_)
        ::operator delete(block);
}

} // namespace tav
