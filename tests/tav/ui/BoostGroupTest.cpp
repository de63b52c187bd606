/*
 * Checks the row of boost countdowns: which panels show, where they stand and what time they read.
 * The remaining times go into the global UserDataWrapper, and the group turns each entry of that
 * list into a panel at the same index, hidden while its time is zero. Frames advance the
 * countdown, so the expected texts depend on how many 16 ms frames have run. The last tests add
 * boosts to a group that is already built and hold back the picture load.
 */
#include "support/UiRig.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/ui/BoostGroup.h"
#include "tav/ui/CommonUIDesc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using strelltest::UiRig;
using tav::BoostGroup;
using tav::BoostPanel;

namespace {

std::string shown(const BoostPanel& panel)
{
    return panel.hours()->getText() + ":" + panel.minutes()->getText() + ":" + panel.seconds()->getText();
}

struct BoostGroupTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        rig.player();
    }
    // The times must be set before setup, which builds the panels from them. The frame comes last
    // and already takes 16 ms off each running boost.
    std::shared_ptr<BoostGroup> boosts(std::vector<int32_t> rests)
    {
        tav::UserDataWrapper::wrapper.setBoostTicketTimes(std::move(rests));
        auto group = std::make_shared<BoostGroup>();
        rig.screen->add(group);
        group->setup();
        rig.frame();
        return group;
    }
    UiRig rig;
};

TEST_F(BoostGroupTest, RunningBoostsStandRightAlignedWithTheHighestIdRightmost)
{
    // Rests include the 16 ms of the first frame.
    auto group = boosts({0, 5016, 2 * 3600000 + 16, 61016});
    ASSERT_EQ(group->panels().size(), 4u);
    // Four panels of 170 px with three gaps of 10 px make 710, so neighbours stand 180 px apart.
    EXPECT_DOUBLE_EQ(group->width, 4 * 170 + 3 * 10);
    const auto& p = group->panels();
    EXPECT_FALSE(p[0]->visible);
    EXPECT_EQ(shown(*p[0]), "--:--:--");
    EXPECT_TRUE(p[3]->visible);
    EXPECT_DOUBLE_EQ(p[3]->x, group->width - 170);
    EXPECT_DOUBLE_EQ(p[2]->x, group->width - 170 - 180);
    EXPECT_DOUBLE_EQ(p[1]->x, group->width - 170 - 360);
    EXPECT_EQ(shown(*p[1]), "00:00:05");
    EXPECT_EQ(shown(*p[2]), "02:00:00");
    EXPECT_EQ(shown(*p[3]), "00:01:01");

    // The 5 s boost runs out: its numbers go back to "--" and the others close up.
    rig.runFor(5016);
    EXPECT_FALSE(p[1]->visible);
    EXPECT_EQ(shown(*p[1]), "--:--:--");
    EXPECT_DOUBLE_EQ(p[3]->x, group->width - 170);
    EXPECT_DOUBLE_EQ(p[2]->x, group->width - 170 - 180);
    // Bit i stands for panel i: bits 2 and 3 are still set, and bit 1 went with the boost that ran
    // out.
    EXPECT_EQ(group->enableBitFlag, 0b1100);
}

TEST_F(BoostGroupTest, WithoutARunningBoostTheGroupShowsNothing)
{
    auto group = boosts({0, 0});
    for (const auto& panel : group->panels())
        EXPECT_FALSE(panel->visible);
    EXPECT_EQ(group->enableBitFlag, 0);
    // A boost of 100 hours shows only the last two digits of its hours.
    auto longOne = boosts({100 * 3600000 + 16});
    // After the first frame exactly 100 hours remain, and 100 is cut to "00".
    EXPECT_EQ(shown(*longOne->panels()[0]), "00:00:00");
}

TEST_F(BoostGroupTest, ABoostTheModelLearnsOfAfterTheBuildGetsItsPanelWithTheGroupsRightEdgeKept)
{
    auto group = boosts({});
    ASSERT_TRUE(group->panels().empty());
    const double right = 1128;
    // The group is placed by its right edge, so when it grows wider its x has to move left by the
    // same amount.
    group->x = right - group->width;

    // The first boost bought: its panel waits for its picture, then counts at the right edge.
    rig.assets->hold = true;
    tav::UserDataWrapper::wrapper.setBoostTicketTimes(std::vector<int32_t>{0, 3050});
    rig.frame();
    // The first entry is zero but still gets a panel, since panels are matched to boosts by index.
    ASSERT_EQ(group->panels().size(), 2u);
    EXPECT_DOUBLE_EQ(group->x + group->width, right);
    EXPECT_FALSE(group->panels()[1]->visible);
    rig.assets->release();
    rig.frame();
    const auto& p = group->panels();
    EXPECT_TRUE(p[1]->visible);
    EXPECT_FALSE(p[0]->visible);
    EXPECT_DOUBLE_EQ(p[1]->x, group->width - 170);
    // 3050 ms less two frames of 16 ms leaves 3018 ms, and the part below a full second is
    // dropped.
    EXPECT_EQ(shown(*p[1]), "00:00:03");
    EXPECT_DOUBLE_EQ(group->x + group->width, right);

    // Run out, it goes again; the list staying as long makes no further panel.
    rig.runFor(3050);
    EXPECT_FALSE(p[1]->visible);
    EXPECT_EQ(group->enableBitFlag, 0);
    EXPECT_EQ(group->panels().size(), 2u);
}

TEST_F(BoostGroupTest, APanelIsLoadedOnceItsPictureIs)
{
    rig.assets->hold = true;
    BoostPanel panel(1);
    EXPECT_FALSE(panel.isLoaded());
    // The picture is requested as soon as the panel is constructed, without waiting for a setup
    // call.
    EXPECT_EQ(rig.assets->requests.back(), "boost/boost1");
    rig.assets->release();
    EXPECT_TRUE(panel.isLoaded());
}

} // namespace
