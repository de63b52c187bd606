#include "tav/battle/field/VectorStash.h"

#include <gtest/gtest.h>

#include <memory>

using tav::VectorStash;

namespace {

// An element type of this test alone, so that no other user of the thread's stash interferes.
struct Held {
    std::shared_ptr<int> value;
};

TEST(VectorStashTest, AVectorHandedBackIsEmptiedAndItsRoomServesTheNextTaker)
{
    const auto value = std::make_shared<int>(7);
    std::vector<Held> first = VectorStash<Held>::take(4);
    ASSERT_GE(first.capacity(), 4u);
    for (int i = 0; i < 6; ++i)
        first.push_back(Held{value});
    const Held* room = first.data();
    const size_t capacity = first.capacity();

    VectorStash<Held>::give(first);
    EXPECT_EQ(value.use_count(), 1) << "what the vector held is let go at once";
    EXPECT_EQ(first.capacity(), 0u);

    std::vector<Held> next = VectorStash<Held>::take(2);
    EXPECT_TRUE(next.empty());
    EXPECT_EQ(next.data(), room);
    EXPECT_EQ(next.capacity(), capacity);
    // With no spare left a taker gets fresh room of the size asked for.
    const std::vector<Held> fresh = VectorStash<Held>::take(3);
    EXPECT_GE(fresh.capacity(), 3u);
    EXPECT_NE(fresh.data(), room);
    VectorStash<Held>::give(next);
}

} // namespace
