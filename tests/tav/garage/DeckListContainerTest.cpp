// The deck slot area: slots in rows of four with the leader first, laid out over the band between
// the tabs and the card list, drops measured by the largest overlap (the earlier slot on a tie),
// and a tab switch that sets up only the slots whose robo changed.
#include "support/ShowRig.h"

#include "tav/common/CommonRoboSprite.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/garage/DeckListContainer.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using tav::DeckListContainer;

TEST(DeckListContainer, SlotsStandInRowsOfFourWithTheLeaderFirst)
{
    struct Case {
        int slots, index;
        double x, y;
    };
    const Case cases[] = {
        {3, 0, 138, 186.5}, {3, 2, 642, 186.5}, {4, 3, 894, 186.5}, {1, 0, 138, 186.5},
        {5, 0, 138, 105.25}, {5, 4, 10, 267.75}, {8, 3, 894, 105.25}, {8, 7, 766, 267.75},
    };
    for (const Case& c : cases) {
        const auto at = DeckListContainer::slotPosition(c.index, c.slots);
        EXPECT_DOUBLE_EQ(at.x, c.x) << c.slots << " slots, slot " << c.index;
        EXPECT_DOUBLE_EQ(at.y, c.y) << c.slots << " slots, slot " << c.index;
    }
}

TEST(DeckListContainer, ADropGoesToTheLargestOverlapAndTheEarlierSlotOnATie)
{
    const std::vector<zokr::ZoRect> slots = {{0, 0, 100, 100}, {100, 0, 100, 100}, {200, 0, 100, 100}};
    struct Case {
        zokr::ZoRect box;
        int slot;
    };
    const Case cases[] = {
        {{150, 10, 100, 50}, 1},  // half on slot 1, half on slot 2
        {{160, 10, 100, 50}, 2},  // more on slot 2
        {{300, 0, 50, 50}, -1},   // touching slot 2's edge only
        {{-90, -90, 95, 95}, 0},  // a corner of slot 0
        {{0, 200, 300, 50}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeckListContainer::largestOverlap(c.box, slots), c.slot) << c.box.x << "," << c.box.y;
}

TEST(DeckListContainer, TheCurrentDecksSlotsAreShownAndATabSwitchSetsUpOnlyChangedSlots)
{
    strelltest::ShowRig rig;
    rig.addRobo(100);
    rig.addRobo(101);
    rig.model().ranks().maxRobosInDeck = strelltest::steps({{0, 8}});
    rig.login();
    rig.own(1, 100);
    rig.own(2, 101);
    rig.putInDeck(0, 0, 1);
    rig.putInDeck(1, 0, 2);
    rig.putInDeck(1, 5, 1);
    rig.startScreen();
    tav::CommonUIDesc::init();
    auto area = std::make_shared<DeckListContainer>(0, 0, nullptr, nullptr);
    rig.screen->add(area);
    ASSERT_EQ(area->size(), 8);
    EXPECT_FALSE(area->getDeckRoboSprite(8));
    EXPECT_FALSE(area->getDeckRoboSprite(-1));
    ASSERT_TRUE(area->isLoaded());
    area->setup(nullptr);
    EXPECT_EQ(area->getDeckRoboSprite(0)->getRoboData()->uniqueKey(), 1);
    EXPECT_FALSE(area->getDeckRoboSprite(5)->getRoboData());

    // A sprite over half of slot 1 and half of slot 2 of the first row lands on slot 1.
    auto dropped = std::make_shared<zokr::ZoSprite>(390 + 232 - 80, 120);
    dropped->width = 160;
    dropped->height = 100;
    EXPECT_EQ(area->moveIndex(*dropped), 1);
    dropped->y = 600;
    EXPECT_EQ(area->moveIndex(*dropped), -1);

    const auto leader = area->getDeckRoboSprite(0)->robo;
    const auto emptySlot = area->getDeckRoboSprite(2);
    tav::UserDataWrapper::wrapper.setCurrentDeckIndex(0, 1);
    area->updateDeckRoboSprites();
    EXPECT_EQ(area->getDeckRoboSprite(0)->getRoboData()->uniqueKey(), 2);
    EXPECT_NE(area->getDeckRoboSprite(0)->robo, leader);
    EXPECT_EQ(area->getDeckRoboSprite(5)->getRoboData()->uniqueKey(), 1) << "a robo where the shown deck had none";
    EXPECT_FALSE(emptySlot->getRoboData());
}
