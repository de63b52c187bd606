// The lost-card notices of a match: one after another, 1100 ms apart, each gone after its fade;
// the plate's text by type.
#include "support/BattleScreenRig.h"

#include "tav/battle/GhostLostCardGroup.h"
#include "tav/battle/GhostLostCardManager.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using tav::GhostLostCardGroup;

TEST(GhostLostCardManager, NoticesPushedTogetherStart1100msApartAndLeaveAfterTheirFade)
{
    strelltest::BattleScreenRig rig;
    auto manager = std::make_shared<tav::GhostLostCardManager>();
    zokr::Zo::state()->add(manager);
    for (int32_t type : {0, 1, 1})
        manager->push(type, 10);
    std::vector<uint32_t> starts;
    size_t most = 0;
    const uint32_t begin = zokr::Zo::now;
    // Runs 4000 ms. The third notice starts near 2200, which leaves about 1800 ms for its fade.
    for (int i = 0; i < 400; ++i) {
        // Three were pushed, so 3 minus those pending is the number started; a rise within a frame
        // marks a start. Two starts in one frame would be noted once and fail the size check.
        const size_t before = 3 - manager->pending();
        rig.frame(10);
        if (3 - manager->pending() > before)
            starts.push_back(zokr::Zo::now - begin);
        most = std::max(most, manager->length());
    }
    ASSERT_EQ(starts.size(), 3u);
    // The tolerance is one frame of 10 ms.
    EXPECT_NEAR(double(starts[1] - starts[0]), 1100, 10);
    EXPECT_NEAR(double(starts[2] - starts[1]), 1100, 10);
    EXPECT_GE(most, 1u);
    EXPECT_EQ(manager->length(), 0u) << "every notice is gone after its fade";

    EXPECT_EQ(GhostLostCardGroup::plateKey(GhostLostCardGroup::TYPE_SELF), "battle.card.lost.self");
    EXPECT_EQ(GhostLostCardGroup::plateKey(GhostLostCardGroup::TYPE_OPPONENT), "battle.card.lost.oppo");
    // A type that is neither of the two gets the opponent's plate.
    EXPECT_EQ(GhostLostCardGroup::plateKey(7), "battle.card.lost.oppo");
}
