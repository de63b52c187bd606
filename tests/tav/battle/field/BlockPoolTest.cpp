#include "tav/battle/field/BlockPool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(BlockPool, BlocksKeptReadyAreHandedOutAndTakenBackWithoutTheHeap)
{
    tav::BlockPool pool(64);
    pool.keepTotal(3);
    ASSERT_EQ(pool.freeBlocks(), 3u);
    std::vector<void*> taken;
    for (int i = 0; i < 3; ++i)
        taken.push_back(pool.take(48));
    EXPECT_EQ(pool.freeBlocks(), 0u);
    EXPECT_EQ(pool.inUse(), 3u);
    for (void* block : taken)
        pool.give(block, 48);
    EXPECT_EQ(pool.freeBlocks(), 3u) << "every block back on the list";
    // The same blocks serve again.
    const std::set<void*> first(taken.begin(), taken.end());
    void* again = pool.take(64);
    EXPECT_EQ(first.count(again), 1u);
    pool.give(again, 64);

    // Keeping a total counts the blocks in use: none more is made while they are out.
    void* out = pool.take(8);
    pool.keepTotal(3);
    EXPECT_EQ(pool.freeBlocks(), 2u);
    pool.give(out, 8);

    // Larger than a block: the heap's, never the pool's.
    void* big = pool.take(65);
    EXPECT_EQ(pool.inUse(), 0u);
    pool.give(big, 65);
    EXPECT_EQ(pool.freeBlocks(), 3u);
}

} // namespace
