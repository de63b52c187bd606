/*
 * Builds a zone of four campaigns, each bringing out another side of a row, and checks the mode
 * list made from it. The group has to be loaded before it is set up, and then holds one item per
 * campaign. Tapping a free row that is not yet selected moves the selection, calls the change
 * callback and stores the index in the local data, while locked rows and swipes leave everything
 * as it was. The item's text functions are checked on their own at the end.
 */
#include "support/UiRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/CampaignClearRankParam.h"
#include "tav/data/compati/ClearedNumRewardDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ModeListGroup.h"
#include "tav/ui/ModeListItem.h"

#include <gtest/gtest.h>

#include <memory>

using strelltest::UiRig;
using tav::ModeListGroup;
using tav::ModeListItem;

namespace {

constexpr int32_t ZONE = 3;

struct ModeListGroupTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        // The selected index is stored in the local data, so this has to exist before a row is
        // tapped.
        tav::DataStorage::makeLocalData();
        rig.player();
        zone = &rig.model().addZone(ZONE, 4);
        // Row 0 is a plain campaign, row 1 needs campaign 0 cleared, row 2 has a time limit and a
        // bonus, and row 3 is switched off.
        auto& c = *zone->campaigns;
        c[1]->type = 1;
        c[1]->requestedCampaign = std::vector<std::vector<int32_t>>{{0}};
        c[2]->type = 2;
        c[2]->timelimit = 150;
        c[2]->rewardBonus = 50;
        c[3]->type = 4;
        c[3]->disable = true;
        // Coins stand in the id, a ticket's count in its num.
        c[0]->specialRewards = prizeOf(tav::ItemParam::KIND_MONEY, 1500, 0);
        c[1]->specialRewards = prizeOf(tav::ItemParam::KIND_GACHA_TICKET, 1, 2);
    }
    static std::vector<std::shared_ptr<tav::ClearedNumRewardDef>> prizeOf(int32_t kind, int32_t id, int32_t num)
    {
        auto prize = std::make_shared<tav::ClearedNumRewardDef>();
        // One clear is enough for the prize, so a single countZoneCleared makes it acquired.
        prize->clearNum = 1;
        prize->item = std::make_shared<tav::ItemParam>();
        prize->item->kind = kind;
        prize->item->id = id;
        prize->item->num = num;
        return {prize};
    }
    std::shared_ptr<ModeListGroup> list()
    {
        auto group = std::make_shared<ModeListGroup>(612, 235, rig.settings().zoneTable.find(ZONE)[0], [this] { ++changes; });
        rig.screen->add(group);
        rig.frame();
        // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns
        // a value. Loading has to be finished before setup is called.
        EXPECT_TRUE(group->isLoaded());
        group->setup();
        rig.frames(2);
        return group;
    }
    UiRig rig;
    tav::ZoneDef* zone = nullptr;
    int changes = 0;
};

} // namespace

TEST_F(ModeListGroupTest, RowsShowTheirModeTimeRatePrizeAndLocks)
{
    // Counted before the list is built. This one clear of campaign 0 earns row 0 its prize and
    // also unlocks row 1.
    tav::UserDataWrapper::wrapper.countZoneCleared(ZONE, 0);
    auto group = list();
    const auto& items = group->items();
    ASSERT_EQ(items.size(), 4u);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_DOUBLE_EQ(items[i]->x, 29);
        // A new row starts every 70 px, so the tops lie at 5, 75, 145 and 215.
        EXPECT_DOUBLE_EQ(items[i]->y, 70.0 * double(i) + 5);
        EXPECT_EQ(items[i]->width, ModeListItem::FACE_WIDTH);
        EXPECT_EQ(items[i]->height, ModeListItem::FACE_HEIGHT);
    }
    EXPECT_TRUE(items[0]->selected());
    EXPECT_TRUE(items[0]->prizeShown());
    EXPECT_TRUE(items[0]->acquiredShown());
    EXPECT_EQ(items[0]->prizeAmount(), "1,500");
    EXPECT_TRUE(items[1]->prizeShown());
    EXPECT_FALSE(items[1]->acquiredShown());
    EXPECT_EQ(items[1]->prizeAmount(), "x2");
    EXPECT_TRUE(items[1]->tappable()) << "its required campaign is cleared";
    // 150 s are 2 min 30 s. The bonus of 50 comes on top of 100, so the rate is 150 percent, or
    // x1.5.
    EXPECT_EQ(items[2]->shownTime(), "02 : 30 . 00");
    EXPECT_EQ(items[2]->shownRate(), "x1.5");
    EXPECT_EQ(items[2]->rateColor(), ModeListItem::RATE_COLOR);
    EXPECT_TRUE(items[1]->shownRate().empty());
    EXPECT_FALSE(items[3]->tappable()) << "disabled";
    EXPECT_EQ(items[3]->color(), ModeListItem::LOCKED_COLOR);
}

TEST_F(ModeListGroupTest, ATapSelectsAndRemembersOnlyANewTappableMode)
{
    auto group = list();
    const auto& items = group->items();
    EXPECT_FALSE(items[1]->tappable()) << "campaign 0 not cleared yet";
    rig.hold(*items[1]);
    EXPECT_EQ(group->getSelectIndex(), 0);
    // Forgets whatever the hold on the locked row played, so the count below belongs to row 0
    // alone.
    rig.audio->clearCalls();
    rig.hold(*items[0]);
    EXPECT_EQ(changes, 0) << "the selected row";
    EXPECT_EQ(rig.plays().size(), 1u) << "but the push sound plays";
    rig.hold(*items[2]);
    EXPECT_EQ(group->getSelectIndex(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(items[2]->selected());
    EXPECT_FALSE(items[0]->selected());
    EXPECT_EQ(tav::DataStorage::getLocalData()->getSelectedCampaignIndex(ZONE), 2);
}

TEST_F(ModeListGroupTest, ASwipeStartingOnARowSelectsNothing)
{
    auto group = list();
    const auto& row = *group->items()[2];
    // Start point read once, before the finger goes down: the row may scroll with the list, but
    // the path of the finger must not depend on it.
    const double x = row.globalX() + 100;
    const double y = row.globalY() + 30;
    UiRig::pointerDown(x, y);
    rig.frame();
    // Six moves of 12 px upwards, 72 px in all, with a frame after each. Row 2 can be selected by
    // a hold, as the test above shows, so the unchanged index is due to the movement.
    for (int step = 1; step <= 6; ++step) {
        UiRig::pointerMove(x, y - 12 * step);
        rig.frame();
    }
    UiRig::pointerUp(x, y - 72);
    rig.frames(3);
    EXPECT_EQ(group->getSelectIndex(), 0);
    EXPECT_EQ(changes, 0);
}

TEST(ModeListItem, TimesRatesAndCaptions)
{
    EXPECT_EQ(ModeListItem::timeText(150), "02 : 30 . 00");
    EXPECT_EQ(ModeListItem::timeText(59), "00 : 59 . 00");
    EXPECT_EQ(ModeListItem::rateText(150), "x1.5");
    // 1.25 comes out as x1.2 at one decimal, not as x1.3.
    EXPECT_EQ(ModeListItem::rateText(125), "x1.2");
    EXPECT_EQ(ModeListItem::rateText(200), "x2.0");
    EXPECT_EQ(ModeListItem::rateText(80), "x0.8");
    EXPECT_EQ(ModeListItem::captionOf(1, true), "txt_stagemode_hard_sel");
    EXPECT_EQ(ModeListItem::captionOf(2, false), "txt_stagemode_timeattack_def");
    EXPECT_EQ(ModeListItem::captionOf(4, true), "txt_stagemode_exchallenge_sel");
    // Type 3 takes the normal caption. The flag chooses between the endings _sel and _def.
    EXPECT_EQ(ModeListItem::captionOf(3, false), "txt_stagemode_normal_def");
}
