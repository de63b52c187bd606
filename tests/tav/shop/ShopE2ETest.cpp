// The shops as a returning player reaches them on the world map, by pointer against the stand-in:
// stamina and coins bought with premium currency from the resource row, a pack dearer than the
// balance turned into the shortage dialog, and the balances shown from the server's replies.
#include "support/FakeStore.h"
#include "support/NativeTestbed.h"
#include "support/WorldRig.h"

#include "platform/crypto/Crypto.h"
#include "platform/native/desktop/DesktopFakeStore.h"
#include "platform/native/desktop/DesktopNativeRuntime.h"
#include "platform/native/fake/FakeNativeContext.h"
#include "platform/web/WebView.h"
#include "tanative/ane/TANativeEvent.h"
#include "tav/common/NativeExtensions.h"
#include "tav/ui/WebViewDialog.h"

#include "tav/data/ExtraResponseRouter.h"
#include "tav/data/GameSetting.h"
#include "tav/data/ReceiptJournal.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/shop/BoostShopConfirmDialog.h"
#include "tav/shop/BoostShopDialog.h"
#include "tav/shop/BoostShopGroup.h"
#include "tav/shop/LessMoneyDialog.h"
#include "tav/shop/MetalShopConfirmDialog.h"
#include "tav/shop/MetalShopDialog.h"
#include "tav/shop/MetalShopGroup.h"
#include "tav/shop/ShopRegistry.h"
#include "tav/shop/UpgradeConfirmDialog.h"
#include "tav/shop/UpgradeState.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/MetalButton.h"
#include "tav/ui/MoneyButton.h"
#include "tav/ui/MoneyPanel.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StaminaPanel.h"
#include "tav/ui/BattleItemPurchaseContainer.h"
#include "tav/ui/BoostGroup.h"
#include "tav/ui/BoostPanel.h"
#include "tav/ui/ZoTextLabel.h"
#include "tav/ui/ModeListGroup.h"
#include "tav/ui/ModeListItem.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/world/StartZoneDialog.h"
#include "tav/world/WorldGameState.h"
#include "tav/data/arguments/BattleArguments.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::WorldRig;
using tav::ServletConstants;
using tav::UserDataWrapper;

namespace {

// The extra keys are merged at the top level only. A key that stands in both is replaced whole, so
// an extra with its own "player" would drop the player given here instead of adding to it. The
// extra has to be a JSON object, since update() throws on other kinds of value.
json scenarioWith(json player, json extra)
{
    json scenario{{"version", WorldRig::INSTALLED_VERSION}, {"player", std::move(player)}};
    scenario.update(extra);
    return scenario;
}

struct Shops {
    explicit Shops(json player, json extra = json::object())
        : rig(scenarioWith(std::move(player), std::move(extra)))
    {
        rig.useSampleGame();
        rig.loginPlayer();
        rig.prepareWorld();
        // The shop states and the reply callback are set up before the map is shown, so that both
        // are in place for anything the map sends or opens on arrival. Without the callback a
        // reply's extra responses would not reach the player model that the tests read their
        // balances from.
        tav::ShopRegistry::registerStates();
        // The replies' extra responses reach the player model as the start-up routes them.
        tav::HttpConnector::main().setExtraResponseCallback(
            [](const tav::Value& value) { tav::ExtraResponseRouter::handleExtraResponse(value); });
        world = rig.showWorld();
        settle();
    }
    // Frames until no request is out, twice over so that a request a reply sends is answered
    // too, and the top state has risen in.
    void settle()
    {
        // The first round waits out what is already sent. The next two catch a request that goes
        // out during the 300 ms after a reply. A longer chain with such gaps needs another
        // settle() from the caller. The result of the wait is not looked at, so one that ran out
        // shows only in the checks that follow.
        for (int round = 0; round < 3; ++round) {
            rig.frameUntil([] { return !tav::HttpConnector::main().isResponseWaiting(); });
            rig.runFor(300);
        }
    }
    // Waits until the newest state is a T and no loading dialog is up, then runs another 500 ms so
    // that the dialog can be tapped. It gives null when another kind of state is still on top at
    // the end of the wait, so callers assert the result before using it. A T that was on top
    // already is returned as well, so this alone does not prove that a new dialog opened.
    template <class T> std::shared_ptr<T> top()
    {
        std::shared_ptr<T> found;
        rig.frameUntil([&] {
            found = std::dynamic_pointer_cast<T>(zokr::Zo::states().back());
            return found != nullptr && rig.loadingDialogs() == 0;
        });
        rig.runFor(500);
        return found;
    }
    void tapRow(const std::shared_ptr<tav::MetalShopDialog>& shop, size_t row)
    {
        // Rows count from 0, so row 1 is the second pack. at() throws for a row the shop does not
        // have, which ends the test there instead of reading past the list.
        rig.hold(*shop->group()->rows().at(row)->priceButton());
        rig.runFor(300);
    }
    // A store pack bought as a player buys it: its row, the confirmation, then the caution before
    // a real-money purchase.
    void buyStorePack(const std::shared_ptr<tav::MetalShopDialog>& shop, size_t row)
    {
        // An ASSERT that fails in here leaves only this helper, not the test that called it, so
        // the caller's next checks still run and may fail as well. The purchase goes on only after
        // the caution is answered with 0, so a caller must not expect a request to the store
        // before this returns.
        tapRow(shop, row);
        auto confirm = top<tav::MetalShopConfirmDialog>();
        ASSERT_TRUE(confirm) << rig.topName();
        rig.tap(*confirm->confirmButton());
        ASSERT_TRUE(rig.waitForMessage());
        EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("shop.metal.caution.desc"));
        rig.answerMessage(0);
    }
    // The rig keeps the packets of the whole session, so the counts add up from one purchase to
    // the next: 1 after the stamina pack, 2 after the coins. An unchanged count is how the tests
    // show that nothing was sent.
    std::vector<json> shopPackets() { return rig.packets(ServletConstants::PACKET_METAL_SHOP); }
    // Reads the model at the time of the call. A test that compares has to keep the earlier value
    // in a variable of its own before it buys.
    int16_t stamina() const { return UserDataWrapper::wrapper.getStaminaData()->currentValue; }
    // A slow drag along the row, held still before the release so that it does not fling.
    void swipe(double fromX, double toX)
    {
        WorldRig::pointerDown(fromX, 420);
        rig.frame();
        for (int step = 1; step <= 12; ++step) {
            // Twelve equal steps, one a frame. From 900 to 200 the pointer goes about 58 to the
            // left each time, to 841.7 after the first step and to exactly 200 after the twelfth.
            // The arithmetic is in double, so no part of a step is lost to integer division.
            WorldRig::pointerMove(fromX + (toX - fromX) * step / 12, 420);
            rig.frame();
        }
        rig.runFor(400);
        WorldRig::pointerUp(toX, 420);
        rig.runFor(600);
    }
    // The notice a first visit shows, closed as a player closes it.
    void closeNotice()
    {
        auto notice = top<tav::NoticeDialog>();
        ASSERT_TRUE(notice) << rig.topName();
        // The notice does not close before its lock time is over, so the press has to wait that
        // long. The extra 200 ms keep it clear of the limit.
        rig.runFor(tav::NoticeDialog::CLOSE_LOCK_MS + 200);
        // The middle of the canvas, which is 1136 wide and 640 high. The press and the release are
        // a frame apart so that they are seen as two events.
        WorldRig::pointerDown(568, 320);
        rig.frame();
        WorldRig::pointerUp(568, 320);
        rig.frameUntil([&] { return zokr::Zo::states().back() != notice; });
        rig.runFor(300);
    }
    // Declared before the world so that it is built first and destroyed last: the map's pointer is
    // let go while the rig still stands.
    WorldRig rig;
    std::shared_ptr<tav::WorldGameState> world;
};

} // namespace

TEST(ShopE2E, StaminaAndCoinsAreBoughtWithPremiumCurrencyFromTheResourceRow)
{
    // Free and paid currency are told apart in the player model but shown as one sum, so the
    // panels read 13 here. The pack bought first costs 4, more than the 3 paid ones, so the
    // purchase has to draw on both kinds.
    Shops s(json{{"freeMetal", 10}, {"chargeMetal", 3}, {"money", 100}, {"playerRank", 5},
                 {"mainZoneClearFlags", {1, 1, 1}}});
    const auto row = s.world->consumption();
    ASSERT_TRUE(row && row->staminaPanel && row->cashPanel && row->metalPanel);
    const int16_t staminaBefore = s.stamina();

    s.rig.tap(*row->staminaPanel->touchArea());
    auto stamina = s.top<tav::MetalShopDialog>();
    ASSERT_TRUE(stamina) << s.rig.topName();
    EXPECT_EQ(stamina->kind(), tav::MetalShopDialog::TYPE_STAMINA);
    ASSERT_EQ(stamina->group()->rows().size(), 2u);
    EXPECT_EQ(stamina->metalPanel()->numberText()->text(), "13");
    s.tapRow(stamina, 1);
    auto confirm = s.top<tav::MetalShopConfirmDialog>();
    ASSERT_TRUE(confirm) << s.rig.topName();
    EXPECT_EQ(confirm->shownHeld(), tav::GameSetting::replaceFirst(tav::GameSetting::getUIText("confirm.has.metal"), "%1", "13"));
    EXPECT_EQ(confirm->shownPrice(), "4");
    s.rig.tap(*confirm->confirmButton());
    s.settle();
    ASSERT_EQ(s.shopPackets().size(), 1u);
    // The second number is the row that was tapped, counted from 0. The first differs by shop: 1
    // for this stamina pack and 2 for the coins bought below.
    EXPECT_EQ(s.shopPackets()[0]["ints"], (std::vector<int32_t>{1, 1}));
    // Paid premium currency goes first: 3 paid and 1 free.
    EXPECT_EQ(UserDataWrapper::wrapper.getChargeMetal(), 0);
    EXPECT_EQ(UserDataWrapper::wrapper.getFreeMetal(), 9);
    EXPECT_EQ(s.stamina(), staminaBefore + 50);
    EXPECT_EQ(stamina->metalPanel()->numberText()->text(), "9");
    EXPECT_EQ(zokr::Zo::states().back(), stamina) << "the shop stays open for more purchases";

    s.rig.tap(*stamina->closeButton());
    s.settle();
    ASSERT_EQ(zokr::Zo::states().back(), s.world);
    EXPECT_EQ(row->metalPanel->valueText()->text(), "9") << "the row is refreshed when the shop closes";

    s.rig.tap(*row->cashPanel->touchArea());
    auto coins = s.top<tav::MetalShopDialog>();
    ASSERT_TRUE(coins) << s.rig.topName();
    EXPECT_EQ(coins->kind(), tav::MetalShopDialog::TYPE_MONEY);
    s.tapRow(coins, 0);
    confirm = s.top<tav::MetalShopConfirmDialog>();
    ASSERT_TRUE(confirm) << s.rig.topName();
    s.rig.tap(*confirm->confirmButton());
    s.settle();
    ASSERT_EQ(s.shopPackets().size(), 2u);
    EXPECT_EQ(s.shopPackets()[1]["ints"], (std::vector<int32_t>{2, 0}));
    // The first coin pack adds 10,000 to the 100 held and takes 5 of the 9 premium currency left,
    // which leaves 4. That remainder is what makes the next pack too dear.
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), 10100);
    EXPECT_EQ(UserDataWrapper::wrapper.getMetal(), 4);
    EXPECT_EQ(coins->moneyPanel()->numberText()->text(), "10,100");

    // 60,000 coins cost 25 and 4 are left: the shortage dialog, and nothing is sent.
    s.tapRow(coins, 1);
    auto less = s.top<tav::LessMoneyDialog>();
    ASSERT_TRUE(less) << s.rig.topName();
    EXPECT_EQ(less->arguments().type, tav::LessMoneyDialog::TYPE_METAL);
    EXPECT_EQ(less->arguments().messageKey, "less.metal.desc.money");
    EXPECT_EQ(less->shownTitle(), tav::GameSetting::getUIText("less.metal.title"));
    s.rig.tap(*less->cancelButton());
    s.settle();
    EXPECT_EQ(zokr::Zo::states().back(), coins);
    EXPECT_EQ(s.shopPackets().size(), 2u);
    s.rig.tap(*coins->closeButton());
    s.settle();
    EXPECT_EQ(row->cashPanel->numberText()->text(), "10,100");
}

TEST(ShopE2E, AnUpgradeBoughtForCoinsRaisesTheRoboBoxAndCompletesTheFirstVisitsNotice)
{
    Shops s(json{{"money", 2500}, {"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}});
    const int32_t capBefore = UserDataWrapper::wrapper.getMaxRoboNum();
    s.rig.tap(*s.world->featureButton(tav::WorldGameState::UPGRADE));
    // A first visit: the upgrades' notice comes over the screen.
    s.closeNotice();
    auto screen = s.top<tav::UpgradeState>();
    ASSERT_TRUE(screen) << s.rig.topName();
    EXPECT_EQ(screen->notice(), tav::UpgradeState::NOTICE_UPGRADE);
    // The panel is looked up by its upgrade's id and not by its place, so the test does not depend
    // on the order of the list. The pointer stays null when no panel has that id, and the assert
    // after the loop catches it.
    std::shared_ptr<tav::UpgradeItemContainer> box;
    for (const auto& panel : screen->panels())
        if (panel->upgradeData()->getId() == tav::UpgradeItemDef::UPGRADE_GARAGE_ROID_SUM)
            box = panel;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->shownLevel(), "0/20");

    // The robo box's panel stands past the canvas's right edge until the list is swiped.
    s.swipe(900, 200);
    // Checks that the swipe brought the button's right edge inside the canvas. If it had not, the
    // hold below would miss the button, and the failure would look like a confirmation that did
    // not open.
    ASSERT_LT(box->moneyButton()->globalX() + box->moneyButton()->width, 1136);
    s.rig.hold(*box->moneyButton());
    auto confirm = s.top<tav::UpgradeConfirmDialog>();
    ASSERT_TRUE(confirm) << s.rig.topName();
    EXPECT_EQ(confirm->shownLevels(), "0 > 1");
    EXPECT_EQ(confirm->shownPrice(), "1,000");
    s.rig.tap(*confirm->confirmButton());
    s.settle();
    ASSERT_EQ(s.rig.packets(ServletConstants::PACKET_UPGRADE).size(), 1u);
    EXPECT_EQ(s.rig.packets(ServletConstants::PACKET_UPGRADE)[0]["ints"], (std::vector<int32_t>{7}));
    EXPECT_EQ(UserDataWrapper::wrapper.getUpgradeLevel(7), 1);
    // 2,500 less the 1,000 of the first level. The 1,500 left are fewer than the next level's
    // price, which the shortage part further down relies on.
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), 1500);
    EXPECT_EQ(UserDataWrapper::wrapper.getMaxRoboNum(), 110) << "was " << capBefore;
    EXPECT_EQ(box->shownLevel(), "1/20");
    EXPECT_EQ(screen->consumptionGroup()->cashPanel->numberText()->text(), "1,500");
    const auto notices = s.rig.packets(ServletConstants::PACKET_NOTICE_SET);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["ints"], (std::vector<int32_t>{3, 2}));
    // The screen drops its notice only when the server's reply has come, so this waits for the
    // value first. The check after it then reports the number that was left if the wait ran out.
    s.rig.frameUntil([&] { return screen->notice() == -1; });
    EXPECT_EQ(screen->notice(), -1) << "once the notice's reply came";

    // 1,500 coins left and the next level costs 1,950: the shortage dialog, nothing sent. A tap
    // on the panel acts as one on its button.
    s.rig.hold(*box->panel());
    auto less = s.top<tav::LessMoneyDialog>();
    ASSERT_TRUE(less) << s.rig.topName();
    EXPECT_EQ(less->arguments().type, tav::LessMoneyDialog::TYPE_MONEY);
    EXPECT_EQ(less->arguments().messageKey, "less.money.desc.upgrade");
    s.rig.tap(*less->cancelButton());
    s.settle();
    EXPECT_EQ(s.rig.packets(ServletConstants::PACKET_UPGRADE).size(), 1u);

    s.rig.tap(*screen->backButton());
    // The null check comes first because a missing map and a missing state would otherwise compare
    // equal. The map is asked of the rig again instead of compared with s.world, so the test also
    // holds if the way back makes a new map state. The wait gets a longer limit of its own.
    ASSERT_TRUE(s.rig.frameUntil([&] { return s.rig.topWorld() && zokr::Zo::state() == s.rig.topWorld(); }, 20000))
        << s.rig.topName();
}

TEST(ShopE2E, ABoostTicketIsAskedOfTheServerThenBoughtAndOneOverTheCapIsRefused)
{
    // The rest time is in milliseconds: 256,000,000 are 71 h 6 min 40 s. Half an hour more gives
    // 71 h 36 min 40 s, still under the cap of 72 hours, while another hour on top would be 72 h
    // 36 min 40 s. So the first ticket can be bought and the second is refused.
    Shops s(json{{"freeMetal", 20}, {"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}, {"boostRestTimes", {256000000}}});
    s.rig.tap(*s.world->featureButton(tav::WorldGameState::BOOST_SHOP));
    auto shop = s.top<tav::BoostShopDialog>();
    ASSERT_TRUE(shop) << s.rig.topName();
    const auto& rows = shop->group()->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->def()->id, 1);

    s.rig.hold(*rows[0]->buyButton());
    auto confirm = s.top<tav::BoostShopConfirmDialog>();
    ASSERT_TRUE(confirm) << s.rig.topName();
    EXPECT_EQ(confirm->shownPrice(), "3");
    s.rig.tap(*confirm->confirmButton());
    // One confirmation leads to two requests, the check and then the purchase, so this waits for
    // the balance itself: 20 less the price of 3. Waiting only for a quiet connection could end
    // between the two.
    s.rig.frameUntil([] { return UserDataWrapper::wrapper.getMetal() == 17; });
    s.settle();
    EXPECT_EQ(s.rig.packets(ServletConstants::PACKET_CHECK_BOOSTTICKET).size(), 1u);
    ASSERT_EQ(s.rig.packets(ServletConstants::PACKET_BUY_BOOSTTICKET).size(), 1u);
    EXPECT_EQ(UserDataWrapper::wrapper.getMetal(), 17);
    // The boost counts down while the frames run, so the sum of the old rest time and 1,800,000 ms
    // is not met exactly. A minute is allowed for what has run off by now.
    EXPECT_GT(UserDataWrapper::wrapper.getBoostTicketRestTime(0), 256000000 + 1800000 - 60000);
    EXPECT_EQ(shop->metalPanel()->numberText()->text(), "17");
    EXPECT_EQ(zokr::Zo::states().back(), shop);

    // An hour more would pass the 72 hours: the server refuses at the check and nothing is bought.
    s.rig.hold(*rows[1]->buyButton());
    confirm = s.top<tav::BoostShopConfirmDialog>();
    ASSERT_TRUE(confirm) << s.rig.topName();
    s.rig.tap(*confirm->confirmButton());
    s.settle();
    ASSERT_TRUE(s.rig.waitForMessage());
    EXPECT_EQ(s.rig.openMessage()->message(),
              tav::GameSetting::replaceFirst(tav::GameSetting::getUIText("boost.error.over"), "%1", "72"));
    s.rig.answerMessage(0);
    // Two checks but one purchase: the refused ticket got as far as the check, after the player
    // had confirmed it, and no purchase followed. The balance therefore stays at 17.
    EXPECT_EQ(s.rig.packets(ServletConstants::PACKET_CHECK_BOOSTTICKET).size(), 2u);
    EXPECT_EQ(s.rig.packets(ServletConstants::PACKET_BUY_BOOSTTICKET).size(), 1u);
    EXPECT_EQ(UserDataWrapper::wrapper.getMetal(), 17);
    s.rig.tap(*shop->closeButton());
    s.settle();
    EXPECT_EQ(zokr::Zo::states().back(), s.world);
}

TEST(ShopE2E, TheFirstBoostBoughtCountsDownOnTheWorldMapBehindTheShopAndAfterIt)
{
    Shops s(json{{"freeMetal", 20}, {"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}});
    std::shared_ptr<tav::BoostGroup> boosts;
    // The group is found among the map's members by its type and kept across the purchase. That
    // way the test sees whether the group already on the map takes up the new boost, and not only
    // one built later.
    for (const auto& member : s.world->members())
        if (auto group = std::dynamic_pointer_cast<tav::BoostGroup>(member))
            boosts = group;
    ASSERT_TRUE(boosts);
    ASSERT_TRUE(boosts->panels().empty()) << "a new account has no boost";
    s.rig.tap(*s.world->featureButton(tav::WorldGameState::BOOST_SHOP));
    auto shop = s.top<tav::BoostShopDialog>();
    ASSERT_TRUE(shop) << s.rig.topName();
    s.rig.hold(*shop->group()->rows()[0]->buyButton());
    auto confirm = s.top<tav::BoostShopConfirmDialog>();
    ASSERT_TRUE(confirm) << s.rig.topName();
    s.rig.tap(*confirm->confirmButton());
    s.rig.frameUntil([] { return UserDataWrapper::wrapper.getBoostTicketRestTime(0) > 0; });
    s.settle();
    ASSERT_EQ(boosts->panels().size(), 1u);
    EXPECT_TRUE(boosts->panels()[0]->visible) << "counting on the map under the open shop";

    s.rig.tap(*shop->closeButton());
    s.settle();
    ASSERT_EQ(zokr::Zo::states().back(), s.world);
    const auto& panel = *boosts->panels()[0];
    EXPECT_TRUE(panel.visible);
    // A half-hour boost shows 29 as soon as any of it has run off, since only whole minutes are
    // shown: 29 min 50 s reads as 00:29. The check holds as long as the steps since the purchase
    // take no more than a minute of the boost's time.
    EXPECT_EQ(panel.hours()->getText() + ":" + panel.minutes()->getText(), "00:29");
    // The group was empty when the map placed it, so its width changed with the first panel. Its
    // right edge has to stay 8 from the canvas's edge all the same, which means that x moved with
    // the width.
    EXPECT_DOUBLE_EQ(boosts->x + boosts->width, zokr::Zo::width - 8) << "right-aligned as the map placed it";
    EXPECT_GE(boosts->y, s.world->featureButton(tav::WorldGameState::BOOST_SHOP)->y + 74) << "under the shop's button";
}

TEST(ShopE2E, AStageStartShortOfCoinsForAnItemLeadsThroughTheCoinShopAndTheStageStarts)
{
    Shops s(json{{"money", 100}, {"freeMetal", 10}, {"playerRank", 5}, {"mainZoneClearFlags", {1}}});
    auto start = s.rig.openZone(1);
    ASSERT_TRUE(start) << s.rig.topName();
    // A reference into the start dialog, used again after the coin shop has closed. It relies on
    // the same dialog still being open then, which is asserted before the second tap.
    const auto& item = start->itemPanel()->rowOf(1);
    ASSERT_TRUE(item.buy);
    s.rig.tap(*item.buy);
    auto less = s.top<tav::LessMoneyDialog>();
    ASSERT_TRUE(less) << s.rig.topName();
    EXPECT_EQ(less->arguments().type, tav::LessMoneyDialog::TYPE_MONEY);
    EXPECT_EQ(less->arguments().messageKey, "less.money.desc.battleitem");
    s.rig.tap(*less->confirmButton());
    auto coins = s.top<tav::MetalShopDialog>();
    ASSERT_TRUE(coins) << s.rig.topName();
    EXPECT_EQ(coins->kind(), tav::MetalShopDialog::TYPE_MONEY);
    s.tapRow(coins, 0);
    auto confirm = s.top<tav::MetalShopConfirmDialog>();
    ASSERT_TRUE(confirm) << s.rig.topName();
    s.rig.tap(*confirm->confirmButton());
    s.settle();
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), 10100);
    s.rig.tap(*coins->closeButton());
    s.settle();
    ASSERT_EQ(zokr::Zo::states().back(), start) << s.rig.topName();

    s.rig.tap(*item.buy);
    s.settle();
    ASSERT_EQ(s.rig.packets(ServletConstants::PACKET_BUY_BATTLEITEM).size(), 1u);
    // The item costs 500. That is more than the 100 coins the player began with, hence the
    // shortage dialog, and is paid from the 10,100 held after the coin shop.
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), 9600);
    // A mode is picked from the list before the start button is held. The battle state taking its
    // seat, together with a single enter packet, shows that the detour through the coin shop did
    // not disturb the start.
    s.rig.hold(*start->modeList()->items()[0]);
    s.rig.hold(*start->startButton());
    const auto battle = s.rig.waitForSeat(tav::WorldGameState::BATTLE_STATE);
    ASSERT_TRUE(battle) << s.rig.topName();
    EXPECT_EQ(s.rig.packets(ServletConstants::PACKET_ENTER_ZONE).size(), 1u);
}

TEST(ShopE2E, MetalFromTheStoreIsCreditedOnceAndTheStoreFinishedAfterTheServersAnswer)
{
    // Declared before the session because the session's scenario is taken from it: the server has
    // to know the same store that will issue the receipt. It also outlives the session that way.
    strelltest::FakeStore store;
    Shops s(json{{"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}}, json{{"store", store.scenario()}});
    s.rig.poseAs(zokr::Zo::PLATFORM_IOS);
    auto own = s.rig.native->context("tanative.ane");
    own->answer("getPriceList", 0);
    own->answer("isIAPEnabled", true);
    own->answer("beginAppPurchase", true);

    s.rig.tap(*s.world->consumption()->metalPanel);
    s.rig.runFor(300);
    // The prices come as an event after the tap, not as the result of getPriceList. The list names
    // each product with its price after a colon and parts the entries with slashes. top() below
    // then waits until the shop is up and the loading dialog gone.
    own->report("iap_priceList", "#strellvane.metal.10:$0.99/strellvane.metal.60:$4.99/strellvane.metal.130:$9.99");
    auto shop = s.top<tav::MetalShopDialog>();
    ASSERT_TRUE(shop) << s.rig.topName();
    EXPECT_EQ(shop->kind(), tav::MetalShopDialog::TYPE_METAL);
    const auto& rows = shop->group()->rows();
    ASSERT_EQ(rows.size(), 3u) << "the packs of the home list only";
    EXPECT_DOUBLE_EQ(rows[1]->price(), 4.99);
    // Agrees with a percentage over the first pack: at 0.99 for 10, sixty would cost 5.94, and
    // 5.94 / 4.99 is about 1.19.
    EXPECT_EQ(rows[1]->bonus(), 19);

    s.buyStorePack(shop, 1);
    ASSERT_EQ(own->count("beginAppPurchase"), 1);
    store.succeedAppStore(*s.rig.native, "strellvane.metal.60");
    s.settle();
    // Called after settle() so that the server has answered before the fake store looks at what
    // the app asked of it. The empty owned() below then tells that the transaction was finished.
    store.collect(*s.rig.native);
    ASSERT_EQ(s.rig.packets(ServletConstants::PACKET_PURCHASE).size(), 1u);
    EXPECT_EQ(UserDataWrapper::wrapper.getChargeMetal(), 60);
    EXPECT_EQ(shop->metalPanel()->numberText()->text(), "60");
    EXPECT_TRUE(tav::ReceiptJournal::of(UserDataWrapper::wrapper.getUid()).empty());
    EXPECT_TRUE(store.owned().empty()) << "the transaction is finished once the server has answered";
    EXPECT_EQ(zokr::Zo::states().back(), shop) << "no error dialog";
}

TEST(ShopE2E, TheDesktopsFakeStoreSellsAPackAtItsSamplePriceThatTheServerCreditsOnce)
{
    // The server's scenario and the fake store are given the same key, made anew for each run.
    // With two different keys the server could not accept what this store issues.
    const std::string key = plat::Crypto::hexEncode(plat::Crypto::randomBytes(32));
    Shops s(json{{"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}}, json{{"store", {{"key", key}}}});
    auto store = std::make_shared<plat::DesktopFakeStore>(key, std::map<std::string, std::string>{});
    s.rig.poseAs(zokr::Zo::PLATFORM_OTHER, std::make_shared<plat::DesktopNativeRuntime>("Linux", store));
    // As the world map does on arrival.
    tav::NativeExtensions::prepareAndroidBilling();
    s.settle();

    s.rig.tap(*s.world->consumption()->metalPanel);
    auto shop = s.top<tav::MetalShopDialog>();
    ASSERT_TRUE(shop) << s.rig.topName();
    EXPECT_EQ(shop->kind(), tav::MetalShopDialog::TYPE_METAL);
    const auto& rows = shop->group()->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[1]->price(), 720) << "the sample price of sixty";
    EXPECT_EQ(shop->legalLinks().size(), 2u);

    s.buyStorePack(shop, 1);
    // This store answers by itself, so nothing has to be reported or collected by hand as in the
    // iOS test. Waiting for the requests to end is enough.
    s.settle();

    const auto purchases = s.rig.packets(ServletConstants::PACKET_PURCHASE);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(UserDataWrapper::wrapper.getChargeMetal(), 60);
    EXPECT_EQ(shop->metalPanel()->numberText()->text(), "60");
    EXPECT_TRUE(tav::ReceiptJournal::of(UserDataWrapper::wrapper.getUid()).empty());
    EXPECT_TRUE(store->owned().empty()) << "consumed once the server had credited it";
    EXPECT_EQ(zokr::Zo::states().back(), shop) << "no error dialog";
    EXPECT_FALSE(s.rig.logged("ZoStateFactory"));
}

namespace {

// The store shop of an iOS player with the store's price list in: the shop, or none.
std::shared_ptr<tav::MetalShopDialog> openStoreShop(Shops& s, plat::FakeNativeContext& own)
{
    // Needs the context that poseAsIOSStore() returned, since the price list is reported through
    // it. The 300 ms let the tap take effect before the prices arrive. When no shop opens the
    // result is null, which the caller has to assert.
    s.rig.tap(*s.world->consumption()->metalPanel);
    s.rig.runFor(300);
    own.report(tanative::TANativeEvent::IAPEVENT_PRICELIST_SUCCEEDED,
               "#strellvane.metal.10:$0.99/strellvane.metal.60:$4.99/strellvane.metal.130:$9.99");
    return s.top<tav::MetalShopDialog>();
}

// Sets up a store that lets every purchase start. A test that wants another outcome gives its own
// answer for the same name afterwards, as the one with purchases that cannot start does. The
// platform comes first, because the context is taken from the native side set up by it.
std::shared_ptr<plat::FakeNativeContext> poseAsIOSStore(Shops& s)
{
    s.rig.poseAs(zokr::Zo::PLATFORM_IOS);
    auto own = s.rig.native->context("tanative.ane");
    own->answer("getPriceList", 0);
    own->answer("isIAPEnabled", true);
    own->answer("beginAppPurchase", true);
    return own;
}

// The store shop of an Android player with store billing ready and the store's prices in: the
// shop, or none.
std::shared_ptr<tav::MetalShopDialog> openBillingShop(Shops& s)
{
    // Billing is brought up in the order the app meets it: support is there, the app prepares, the
    // service reports ready, and only then is the metal panel tapped. The prices follow the tap as
    // an event of their own. They go through the billing object, not through the extension context
    // used on iOS.
    s.rig.poseAs(zokr::Zo::PLATFORM_ANDROID);
    s.rig.native->billingSupported = true;
    tav::NativeExtensions::prepareAndroidBilling();
    s.rig.native->billing->emit(testbed::billingEvent(plat::BillingEvent::Kind::ServiceReady));
    s.settle();
    s.rig.tap(*s.world->consumption()->metalPanel);
    s.rig.runFor(300);
    s.rig.native->billing->emit(testbed::itemDetails(
        {{"strellvane.metal.10", "$0.99", "USD"}, {"strellvane.metal.60", "$4.99", "USD"}, {"strellvane.metal.130", "$9.99", "USD"}}));
    return s.top<tav::MetalShopDialog>();
}

} // namespace

TEST(ShopE2E, TheStoreShopOpensOnlyWithAStoreThatGaveItsPrices)
{
    struct Case {
        const char* name;
        int32_t platform;
        // The price list's answer on iOS; none: the store never answers.
        const char* answer;
        // What the player is told, in a dialog of that kind.
        const char* text;
        int kind;
    };
    const Case cases[] = {
        {"the desktop has no store", zokr::Zo::PLATFORM_OTHER, nullptr, tav::MetalShopDialog::NO_STORE_TEXT,
         tav::MessageDialog::TYPE_MESSAGE},
        {"the price list failed", zokr::Zo::PLATFORM_IOS, tanative::TANativeEvent::IAPEVENT_PRICELIST_FAILED, "pricelist.error.1",
         tav::MessageDialog::TYPE_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shops s(json{{"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}});
        s.rig.poseAs(c.platform);
        // A platform may have no such context, so the answer is set only where there is one. The
        // later report needs no check, because the case that has an answer is the iOS one.
        if (auto own = s.rig.native->context("tanative.ane"))
            own->answer("getPriceList", 0);
        s.rig.tap(*s.world->consumption()->metalPanel);
        s.rig.runFor(300);
        if (c.answer)
            s.rig.native->context("tanative.ane")->report(c.answer);
        s.settle();
        ASSERT_TRUE(s.rig.waitForMessage()) << "the tap is answered";
        EXPECT_EQ(s.rig.openMessage()->message(), tav::GameSetting::getUIText(c.text));
        EXPECT_EQ(s.rig.openMessage()->kind(), c.kind);
        s.rig.answerMessage(0);
        EXPECT_FALSE(s.rig.logged("ZoStateFactory")) << "opening the shop by its name is no fault";
        EXPECT_EQ(zokr::Zo::states().back(), s.world) << s.rig.topName();
        EXPECT_EQ(s.rig.loadingDialogs(), 0) << "no loading dialog is left waiting";
        // Looks through the whole stack and not only its top, so a shop that was opened and left
        // hidden beneath another state would be found too.
        for (const auto& state : zokr::Zo::states())
            EXPECT_FALSE(std::dynamic_pointer_cast<tav::MetalShopDialog>(state));
    }
}

TEST(ShopE2E, AStorePurchaseThatCannotStartSaysWhyAndOneCancelledQueuesNothing)
{
    // A case with an error expects that message, and one without expects silence. An end event
    // makes sense only where purchases are both enabled and started, since otherwise there is no
    // purchase for the store to end.
    struct Case {
        const char* name;
        bool enabled;
        bool starts;
        // How the store ends a purchase that started: an event, or none.
        const char* ends;
        const char* error;
    };
    const Case cases[] = {
        {"purchases are disabled on the device", false, true, nullptr, "purchase.error.2"},
        {"the purchase did not start", true, false, nullptr, "purchase.error.4"},
        {"the player cancelled in the store", true, true, tanative::TANativeEvent::IAPEVENT_FAILED, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shops s(json{{"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}});
        auto own = poseAsIOSStore(s);
        // These replace the willing answers poseAsIOSStore() has just given. They have to be set
        // before the confirmation, when the purchase is tried.
        own->answer("isIAPEnabled", c.enabled);
        own->answer("beginAppPurchase", c.starts);
        auto shop = openStoreShop(s, *own);
        ASSERT_TRUE(shop) << s.rig.topName();
        s.tapRow(shop, 0);
        auto confirm = s.top<tav::MetalShopConfirmDialog>();
        ASSERT_TRUE(confirm) << s.rig.topName();
        s.rig.tap(*confirm->confirmButton());
        ASSERT_TRUE(s.rig.waitForMessage());
        s.rig.answerMessage(0); // the caution
        if (c.ends) {
            ASSERT_EQ(s.rig.loadingDialogs(), 1) << "the store's purchase runs under the shop's curtain";
            // A cancelled purchase has no receipt to hand out, so the answer is null. It is set
            // before the event is reported, in case the app asks for the receipt while handling
            // it.
            own->answer("getAppPurchaseReceipt", nullptr);
            own->report(c.ends);
        }
        s.settle();
        if (c.error) {
            ASSERT_TRUE(s.rig.waitForMessage());
            EXPECT_EQ(s.rig.openMessage()->message(), tav::GameSetting::getUIText(c.error));
            s.rig.answerMessage(0);
        } else {
            EXPECT_FALSE(s.rig.openMessage()) << "a cancel says nothing";
        }
        EXPECT_EQ(s.rig.loadingDialogs(), 0);
        EXPECT_EQ(zokr::Zo::states().back(), shop) << "the shop stays open";
        // No packet, no journal entry and no currency: together they show that nothing was kept
        // that could be sent to the server later.
        EXPECT_TRUE(s.rig.packets(ServletConstants::PACKET_PURCHASE).empty());
        EXPECT_TRUE(tav::ReceiptJournal::of(UserDataWrapper::wrapper.getUid()).empty());
        EXPECT_EQ(UserDataWrapper::wrapper.getChargeMetal(), 0);
    }
}

TEST(ShopE2E, TheHomeStoreShopLinksItsTwoLegalPages)
{
    Shops s(json{{"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}});
    auto own = poseAsIOSStore(s);
    auto shop = openStoreShop(s, *own);
    ASSERT_TRUE(shop) << s.rig.topName();
    ASSERT_EQ(shop->legalLinks().size(), 2u);
    const char* pages[] = {tav::MetalShopDialog::PURCHASE_PAGE, tav::MetalShopDialog::TRADE_PAGE};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(pages[i]);
        const auto& link = shop->legalLinks()[i];
        // With the next check this pins the link to the strip between the window's lower edge and
        // the canvas's at 640, where it neither covers the shop nor runs off the screen.
        EXPECT_GE(link->globalY(), shop->windowY() + shop->windowHeight()) << "under the window";
        EXPECT_LE(link->globalY() + link->height, 640);
        s.rig.tap(*link);
        auto page = s.top<tav::WebViewDialog>();
        ASSERT_TRUE(page) << s.rig.topName();
        ASSERT_TRUE(page->webView());
        // A page without an address is compared as "none", so it shows as a plain mismatch under
        // the page's name, where reading an empty optional with value() would throw.
        EXPECT_EQ(page->webView()->page().url, tav::WebViewDialog::addressOf(pages[i]).value_or("none"));
        s.rig.tap(*page->closeButton());
        s.settle();
        ASSERT_EQ(zokr::Zo::states().back(), shop) << s.rig.topName();
    }
}

TEST(ShopE2E, AStoreSayingTheProductIsAlreadyOwnedHasTheServerCreditAndConsumeIt)
{
    strelltest::FakeStore store;
    Shops s(json{{"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}}, json{{"store", store.scenario()}});
    // A purchase paid in an earlier run that never reached the server.
    store.pay("strellvane.metal.60");
    auto shop = openBillingShop(s);
    ASSERT_TRUE(shop) << s.rig.topName();
    s.tapRow(shop, 1);
    auto confirm = s.top<tav::MetalShopConfirmDialog>();
    ASSERT_TRUE(confirm) << s.rig.topName();
    // This flow answers no caution between the confirmation and the store, so buyStorePack(),
    // which waits for one, does not fit here.
    s.rig.tap(*confirm->confirmButton());
    s.rig.runFor(300);
    store.failBilling(*s.rig.native, "strellvane.metal.60", "already owned");
    // The recovery goes back and forth between server and store: the check is sent, the server
    // credits and names the product, and the app has the store consume it. Each round lets the
    // server's replies arrive and then hands the store what was asked of it.
    for (int round = 0; round < 4; ++round) {
        s.settle();
        store.collect(*s.rig.native);
    }
    ASSERT_EQ(s.rig.packets(ServletConstants::PACKET_PURCHASE_CHECK).size(), 1u);
    EXPECT_EQ(UserDataWrapper::wrapper.getChargeMetal(), 60);
    EXPECT_EQ(shop->metalPanel()->numberText()->text(), "60");
    EXPECT_TRUE(store.owned().empty()) << "consumed once the server named it";
}

TEST(ShopE2E, AStoreThatGoesAwayWhileTheShopIsOpenSaysSoAtThePurchase)
{
    strelltest::FakeStore store;
    Shops s(json{{"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}}, json{{"store", store.scenario()}});
    auto shop = openBillingShop(s);
    ASSERT_TRUE(shop) << s.rig.topName();

    // Done only after the shop has opened with its prices, so the loss is met at the purchase and
    // not at the door, where another message is shown.
    store.withdrawBilling(*s.rig.native);
    s.tapRow(shop, 1);
    auto confirm = s.top<tav::MetalShopConfirmDialog>();
    ASSERT_TRUE(confirm) << s.rig.topName();
    s.rig.tap(*confirm->confirmButton());
    s.settle();
    ASSERT_TRUE(s.rig.waitForMessage());
    EXPECT_EQ(s.rig.openMessage()->message(), tav::GameSetting::getUIText("purchase.error.1"));
    s.rig.answerMessage(0);
    s.settle();
    EXPECT_EQ(zokr::Zo::states().back(), shop) << "the shop stays open";
    EXPECT_EQ(s.rig.loadingDialogs(), 0);
    // rfind() with position 0 can match only at the start of the string, so it returns 0 just for
    // requests that begin with "purchase". Requests of other kinds, such as the one for the
    // prices, are allowed.
    for (const auto& request : s.rig.native->billing->requests())
        EXPECT_NE(request.rfind("purchase", 0), 0u) << "nothing was asked of the store: " << request;
    EXPECT_TRUE(store.paid.empty());
    EXPECT_TRUE(tav::ReceiptJournal::of(UserDataWrapper::wrapper.getUid()).empty());

    // Once closed, the shop does not open again without a store, and the tap says why.
    s.rig.tap(*shop->closeButton());
    s.settle();
    ASSERT_EQ(zokr::Zo::states().back(), s.world) << s.rig.topName();
    s.rig.tap(*s.world->consumption()->metalPanel);
    s.settle();
    ASSERT_TRUE(s.rig.waitForMessage());
    EXPECT_EQ(s.rig.openMessage()->message(), tav::GameSetting::getUIText(tav::MetalShopDialog::NO_STORE_TEXT));
    s.rig.answerMessage(0);
    EXPECT_EQ(zokr::Zo::states().back(), s.world) << s.rig.topName();
    EXPECT_EQ(s.rig.loadingDialogs(), 0);
}

TEST(ShopE2E, AStaminaPackTheServerDidNotSellChargesNothing)
{
    // The first shop request is answered with a null in place of a sale. The request itself still
    // goes out and is counted, so the checks at the end are about how the app treats the reply.
    Shops s(json{{"freeMetal", 10}, {"playerRank", 5}, {"mainZoneClearFlags", {1, 1, 1}}},
            json{{"packets", {{{"packet", ServletConstants::PACKET_METAL_SHOP}, {"reply", json::array({nullptr})}, {"times", 1}}}}});
    const int16_t staminaBefore = s.stamina();
    s.rig.tap(*s.world->consumption()->staminaPanel->touchArea());
    auto shop = s.top<tav::MetalShopDialog>();
    ASSERT_TRUE(shop) << s.rig.topName();
    s.tapRow(shop, 0);
    auto confirm = s.top<tav::MetalShopConfirmDialog>();
    ASSERT_TRUE(confirm) << s.rig.topName();
    s.rig.tap(*confirm->confirmButton());
    s.settle();
    ASSERT_EQ(s.shopPackets().size(), 1u);
    // The price of the pack must not be taken off on the app's own account when it is ordered. The
    // model, the stamina and the number on the open shop's panel all have to stay as they were,
    // since a change in just one of them would leave the screen and the model at odds.
    EXPECT_EQ(UserDataWrapper::wrapper.getMetal(), 10);
    EXPECT_EQ(s.stamina(), staminaBefore);
    EXPECT_EQ(shop->metalPanel()->numberText()->text(), "10");
    EXPECT_EQ(zokr::Zo::states().back(), shop);
}
