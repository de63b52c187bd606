/*
 * Counts the robos present on a thread and asks for 24 modifier blocks for each, so 3 robos make
 * 72.
 */
#include "tav/battle/field/StatusModifierPool.h"

namespace tav {

StatusModifierPool& StatusModifierPool::local()
{
    static thread_local StatusModifierPool pool;
    return pool;
}

void StatusModifierPool::reserveRobo()
{
    ++robos_;
    blocks_.keepTotal(robos_ * ROOM_PER_ROBO, ROOM_PER_ROBO);
}

void StatusModifierPool::releaseRobo() noexcept
{
    if (robos_ > 0)
        --robos_;
}

} // namespace tav
