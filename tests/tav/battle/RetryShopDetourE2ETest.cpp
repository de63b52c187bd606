// A lost stage whose retry costs more premium currency than the player holds, played by pointer
// against the stand-in: the retry offer, the shortage dialog, the store's shop with a purchase the
// stand-in credits, the retry dialog still open under it with the new holdings, and the retry
// sent once the holdings cover its cost, for the cost the stand-in charges.
#include "support/FakeStore.h"
#include "support/RoadRig.h"

#include "platform/native/fake/FakeNativeContext.h"
#include "tanative/ane/TANativeEvent.h"
#include "tav/battle/RetryConfirmDialog.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/shop/LessMoneyDialog.h"
#include "tav/shop/MetalShopConfirmDialog.h"
#include "tav/shop/MetalShopDialog.h"
#include "tav/shop/MetalShopGroup.h"
#include "tav/shop/MetalShopListItem.h"
#include "tav/shop/ShopRegistry.h"
#include "tav/title/TitleGameState.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/MoneyButton.h"
#include "tav/ui/PictureButton.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;
using strelltest::RoadRig;
using tav::ServletConstants;
using zokr::Zo;

namespace {

// Taps the middle of a button as a finger does, then lets its callback run.
void press(RoadRig& rig, const zokr::ZoEntity& button)
{
    rig.tapAt(button.globalX() + button.width / 2, button.globalY() + button.height / 2);
    rig.battleFrames(400);
}

template <class T> std::shared_ptr<T> top()
{
    return Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<T>(Zo::states().back());
}

} // namespace

TEST(RetryShopDetourE2E, TooLittleMetalForARetryLeadsThroughTheStoreAndBackToTheStillOpenRetry)
{
    strelltest::FakeStore store;
    RoadRig rig({{"player", {{"mainZoneClearFlags", {1}}, {"chargeMetal", 0}, {"freeMetal", 0}}},
                 {"store", store.scenario()}});
    tav::ShopRegistry::registerStates();
    rig.returningDevice();
    auto title = rig.showTitle();
    rig.toButtons(title);
    title->startButton()->processPush();
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topWorld() && Zo::state() == rig.topWorld(); }, 20000)) << rig.topName();
    rig.walkDialogs();
    // A store that gives its prices and takes purchases.
    rig.poseAs(Zo::PLATFORM_IOS);
    auto own = rig.native->context("tanative.ane");
    own->answer("getPriceList", 0);
    own->answer("isIAPEnabled", true);
    own->answer("beginAppPurchase", true);

    auto battle = rig.startStage(2, 0);
    ASSERT_TRUE(battle) << rig.topName();
    ASSERT_TRUE(rig.loseBattle()) << rig.topName();
    ASSERT_EQ(battle->getGameResult(), 0);

    auto retry = rig.settledOnTop<tav::RetryConfirmDialog>(10000, 600);
    ASSERT_TRUE(retry) << rig.topName();
    const int32_t cost = tav::GameSetting::def->rule->retryUseMetal;
    ASSERT_GT(cost, 0);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getMetal(), 0);
    const std::string heldBefore = retry->holdingsText();
    EXPECT_TRUE(heldBefore.ends_with(" 0")) << heldBefore;
    press(rig, *retry->okButton());

    // Too little: the shortage dialog of premium currency, and nothing asked of the server.
    auto less = rig.settledOnTop<tav::LessMoneyDialog>(5000, 600);
    ASSERT_TRUE(less) << rig.topName();
    EXPECT_EQ(less->arguments().type, tav::LessMoneyDialog::TYPE_METAL);
    EXPECT_EQ(less->arguments().messageKey, "less.metal.desc.retry");
    EXPECT_TRUE(rig.packets(ServletConstants::PACKET_RETRY_ZONE).empty());
    press(rig, *less->confirmButton());

    // The store's shop, once the store has given its prices; a pack bought there.
    own->report(tanative::TANativeEvent::IAPEVENT_PRICELIST_SUCCEEDED,
                "#strellvane.metal.10:$0.99/strellvane.metal.60:$4.99/strellvane.metal.130:$9.99");
    auto shop = rig.settledOnTop<tav::MetalShopDialog>(5000, 600);
    ASSERT_TRUE(shop) << rig.topName();
    EXPECT_EQ(shop->kind(), tav::MetalShopDialog::TYPE_METAL);
    rig.hold(*shop->group()->rows().at(0)->priceButton());
    rig.battleFrames(300);
    auto confirm = rig.settledOnTop<tav::MetalShopConfirmDialog>(5000, 600);
    ASSERT_TRUE(confirm) << rig.topName();
    press(rig, *confirm->confirmButton());
    ASSERT_TRUE(rig.waitForMessage());
    rig.answerMessage(0);
    store.succeedAppStore(*rig.native, "strellvane.metal.10");
    rig.battleFrames(1500);
    store.collect(*rig.native);
    rig.battleFrames(600);
    ASSERT_EQ(rig.packets(ServletConstants::PACKET_PURCHASE).size(), 1u);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getMetal(), 10);
    EXPECT_EQ(retry->holdingsText(), heldBefore.substr(0, heldBefore.size() - 1) + "10")
        << "the retry dialog re-read the holdings when the shop reported back";

    // The shop closed: the retry dialog is still open, and now the retry goes out.
    ASSERT_EQ(top<tav::MetalShopDialog>(), shop) << rig.topName();
    press(rig, *shop->closeButton());
    ASSERT_TRUE(rig.battleUntil([&] { return top<tav::RetryConfirmDialog>() == retry; }, 5000)) << rig.topName();
    rig.battleFrames(300);
    press(rig, *retry->okButton());
    ASSERT_TRUE(rig.battleUntil([&] { return rig.packets(ServletConstants::PACKET_RETRY_ZONE).size() == 1; }, 5000));
    ASSERT_TRUE(rig.battleUntil([&] { return battle->isRetryLocked(); }, 5000)) << rig.topName();
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getMetal(), 10 - cost) << "the charge the stand-in made";
    ASSERT_TRUE(rig.battleUntil([&] { return !battle->isRetryLocked() && !battle->isBattleFinished(); }, 10000));
    EXPECT_FALSE(rig.net.dialog->showing()) << "no error dialog on the way";
}
