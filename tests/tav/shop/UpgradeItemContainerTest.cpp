// What an upgrade's panel shows at each rank and level: the level against the rank's cap, the rank at
// which the cap rises or the max label, and the buy button only while a level may be bought.
#include "support/ShowRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UpgradeDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/shop/UpgradeItemContainer.h"
#include "tav/ui/MoneyButton.h"

#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using strelltest::linear;
using tav::UpgradeItemContainer;

TEST(UpgradeItemContainer, TheLevelTheNextRankAndTheBuyButtonFollowTheRanksCap)
{
    strelltest::ShowRig rig;
    // Closed until rank 3, five levels from rank 3, ten from rank 10 on.
    rig.model().addUpgrade(4, linear({{0, 1}, {10, 10}}), linear({{1, 0}, {2, 0}, {3, 5}, {9, 5}, {10, 10}, {99, 10}}));
    auto& player = rig.login();
    rig.startScreen();
    const std::string next = tav::GameSetting::getUIText("upgrade.label.next");
    struct Case {
        int32_t rank;
        int32_t level;
        std::string shownLevel;
        // Empty while the next-rank panel is hidden.
        std::string shownNext;
    };
    const Case cases[] = {
        {1, 0, "-", next + "3"},
        {5, 0, "0/5", ""},
        {5, 4, "4/5", ""},
        {5, 5, "5/5", next + "10"},
        {12, 9, "9/10", ""},
        {12, 10, "10/10", tav::GameSetting::getUIText("upgrade.label.max")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " level " << c.level);
        player.playerRank = c.rank;
        tav::UserDataWrapper::wrapper.setUpgradeLevel(4, c.level);
        ASSERT_EQ(tav::UserDataWrapper::wrapper.getUpgradeLevel(4), c.level);
        auto panel = std::make_shared<UpgradeItemContainer>(tav::UpgradeDefWrapper::getUpgradeData(4), 0, 0,
                                                            UpgradeItemContainer::WIDTH, UpgradeItemContainer::HEIGHT,
                                                            [](const auto&) {});
        rig.runFor(100);
        ASSERT_TRUE(panel->isLoaded());
        panel->setup();
        EXPECT_EQ(panel->shownLevel(), c.shownLevel);
        EXPECT_EQ(panel->shownNextRank(), c.shownNext);
        EXPECT_EQ(panel->nextRankPanel()->exists, !c.shownNext.empty());
        EXPECT_EQ(panel->moneyButton()->exists, c.shownNext.empty()) << "one of the two at a time";
        panel->dispose();
    }
}
