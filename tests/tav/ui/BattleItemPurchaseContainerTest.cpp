/*
 * Checks the battle item shop panel in a simulated UI: the order and prices of its rows, the id
 * that a purchase tap reports, and how a row looks as the owned count changes. The fixture fills
 * the shop table and sets up the player before it builds the panel, then runs a frame and calls
 * setup. Owned counts live in the global UserDataWrapper, and the count test calls refresh after
 * each change to them.
 */
#include "support/UiRig.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleItemShopDef.h"
#include "tav/ui/BattleItemPurchaseContainer.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MoneyButton.h"

#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using strelltest::UiRig;
using tav::BattleItemPurchaseContainer;
using tav::BattleItemShopDef;

namespace {

struct BattleItemPurchaseContainerTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        // The ids go into the table in rising order while the rows are expected as 1, 3, 2, so the
        // panel's own order can be told from the table's.
        for (const auto& [id, type, price] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{
                 {1, BattleItemShopDef::TYPE_GAMEMONEY, 500}, {2, BattleItemShopDef::TYPE_GAMEMONEY, 1300},
                 {3, BattleItemShopDef::TYPE_REALMONEY, 2}}) {
            auto def = std::make_shared<BattleItemShopDef>();
            def->id = id;
            def->type = type;
            def->price = price;
            rig.settings().battleItemShopTable.set(id, def);
        }
        rig.player();
        panel = std::make_shared<BattleItemPurchaseContainer>([this](int32_t id) { tapped.push_back(id); });
        rig.screen->add(panel);
        rig.frame();
        panel->setup();
    }
    UiRig rig;
    std::shared_ptr<BattleItemPurchaseContainer> panel;
    std::vector<int32_t> tapped;
};

} // namespace

TEST_F(BattleItemPurchaseContainerTest, RowsStandMissileTimeStopChangeWithTheirPrices)
{
    ASSERT_TRUE(panel->isLoaded());
    const auto& rows = panel->rows();
    EXPECT_EQ(rows[0].itemId, 1);
    EXPECT_EQ(rows[1].itemId, 3);
    EXPECT_EQ(rows[2].itemId, 2);
    EXPECT_EQ(panel->rowOf(1).buy->kind, tav::MoneyButton::TYPE_MONEY);
    EXPECT_EQ(panel->rowOf(3).buy->kind, tav::MoneyButton::TYPE_STONE);
    EXPECT_EQ(panel->rowOf(2).buy->priceText()->text(), "1,300");
    EXPECT_EQ(rig.assets->requestsOf({"battleitem/"}),
              (std::vector<std::string>{"battleitem/battleitem1", "battleitem/battleitem3", "battleitem/battleitem2"}));
    // Item 3 stands at row index 1, so the expected 3 shows that the callback receives the item id
    // and not a row position.
    rig.tap(*panel->rowOf(3).buy);
    rig.runFor(200);
    EXPECT_EQ(tapped, std::vector<int32_t>{3});
    EXPECT_TRUE(rig.plays().empty()) << "the buy buttons play no sound of their own";
}

TEST_F(BattleItemPurchaseContainerTest, CountsGreyAtNoneTurnYellowAndDisableAtTheCap)
{
    struct Case {
        int32_t held;
        uint32_t icon;
        uint32_t labels;
        bool enabled;
    };
    // The cap is 15: with 14 held the button still works, with 15 it doesn't. A count above the
    // cap, such as 20, is shown unclamped.
    const Case cases[] = {
        {0, 0xFF777777, 0xFF777777, true},
        {1, 0xFFFFFFFF, 0xFFFFFFFF, true},
        {14, 0xFFFFFFFF, 0xFFFFFFFF, true},
        {15, 0xFFFFFFFF, 0xFFFFE000, false},
        {20, 0xFFFFFFFF, 0xFFFFE000, false},
    };
    auto& user = tav::UserDataWrapper::wrapper;
    for (const Case& c : cases) {
        // addBattleItem takes a difference, so the count already held is subtracted: going from 1
        // to 14 adds 13.
        user.addBattleItem(1, c.held - user.getBattleItemNum(1));
        panel->refresh();
        const auto& row = panel->rowOf(1);
        EXPECT_EQ(row.shownCount, c.held);
        EXPECT_EQ(row.icon->color(), c.icon) << c.held;
        EXPECT_EQ(row.labelColor, c.labels) << c.held;
        EXPECT_EQ(row.buy->mouseAccessible(), c.enabled) << c.held;
    }
}
