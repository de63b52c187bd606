// The challenge cube screen against the stand-in: the cubes and devices the server holds, and what
// setting, destroying, charging and opening a cube ask of it and change in the player model.
#include "support/WorldRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeDef.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonRewardDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/world/ChallengeCubeGroup.h"
#include "tav/world/ChallengeCubeState.h"
#include "tav/world/ChallengeCubeUnlockingDeviceGroup.h"
#include "tav/world/ChargeUnlockingDeviceConfirmDialog.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::UiRig;
using strelltest::WorldRig;
using tav::ChallengeCubeState;
using tav::ServletConstants;
using tav::UserDataWrapper;

namespace {

json cube(int32_t key, int32_t kind, double acquired, int32_t rest)
{
    return {{"id", kind}, {"uniqueKey", key}, {"restRequiredStamina", rest}, {"acquiredTime", acquired}};
}

// A device record: key 0 for no cube on it, -1 for unlimited uses.
json device(int32_t id, int32_t key, int32_t uses) { return {{"id", id}, {"cubeKey", key}, {"restUsableNum", uses}}; }

// Cubes 11 (common, ready on a device), 12 (common) and 13 (rare); devices 0 holding 11,
// 1 unlimited and 2 empty of uses.
json scenario(int32_t metal = 0)
{
    // The keys of the cube map are JSON strings and repeat each cube's uniqueKey, so the two have
    // to agree. Three cubes for three places make the screen start out full.
    return {{"player",
             {{"maxChallengeCubes", 3},
              {"chargeMetal", metal},
              {"challengeCubeMap", {{"11", cube(11, 1, 100, 0)}, {"12", cube(12, 2, 200, 60)}, {"13", cube(13, 3, 300, 120)}}},
              {"challengeCubeUnlockingDevice", json::array({device(0, 11, -1), device(1, 0, -1), device(2, 0, 0)})}}}};
}

struct CubeScreen {
    explicit CubeScreen(json setup = scenario())
        : rig(setup)
    {
        rig.loginSession();
        rig.prepareWorld();
        auto& settings = rig.settings();
        settings.rule->challengeCubeDestroyEnabled = true;
        // The charge tests count on these two numbers: a charge costs 5 and brings a device up to
        // 3 uses.
        settings.rule->challengeCubeUnlockingDeviceChargePrice = 5;
        settings.rule->challengeCubeUnlockingDeviceMaxUsableNum = 3;
        for (int32_t kind : {1, 2, 3}) {
            auto def = std::make_shared<tav::ChallengeCubeDef>();
            def->id = kind;
            def->name = "kind " + std::to_string(kind);
            // Kind 3 is the rare one, so cube 13 is the cube that asks twice before it is
            // destroyed.
            def->isRare = kind == 3;
            def->requiredStamina = 30 * kind;
            settings.challengeCubeTable.set(kind, def);
        }
        rig.player().maxChallengeCubes = 3;
        // Puts the scenario's premium currency into the player model too, so that both sides start
        // from the same amount. A setup passed in must therefore contain player.chargeMetal, or
        // the conversion throws.
        rig.player().chargeMetal = setup["player"]["chargeMetal"].get<int32_t>();
        rig.fakeSeat<tav::LessMoneyArguments>(ChallengeCubeState::LESS_MONEY_DIALOG);
        rig.fakeSeat<tav::MetalShopArguments>(ChallengeCubeState::METAL_SHOP_DIALOG);
        rig.fakeSeat(ChallengeCubeState::WORLD_STATE);
        // As the world map opens the screen: the server's cubes and devices first.
        bool fetched = false;
        tav::HttpConnector::main().sendRequest(
            tav::StrellPacketUtil::create(ServletConstants::PACKET_CHALLENGE_CUBE_GET), [&](const tav::Value& reply) {
                // The reply holds the cubes by key first and the list of devices second.
                UserDataWrapper::CubeMap map;
                for (const auto& [key, value] : reply.asList()[0].asIntMap())
                    map.set(key, value.recordAs<tav::ChallengeCubeData>());
                UserDataWrapper::wrapper.setChallengeCubeMap(std::move(map));
                UserDataWrapper::Devices devices;
                for (const auto& value : reply.asList()[1].asList())
                    devices.push_back(value.recordAs<tav::ChallengeCubeUnlockingDeviceData>());
                UserDataWrapper::wrapper.setChallengeCubeUnlockingDeviceList(devices);
                fetched = true;
            });
        // The callback writes to a local, so the constructor has to stay here until the reply is
        // in. It also keeps the screen from opening on an empty model.
        if (!rig.frameUntil([&] { return fetched; }))
            throw std::runtime_error("the cubes did not arrive");
        screen = std::make_shared<ChallengeCubeState>();
        tav::ZoUtil::switchState(screen);
        // The check for an empty list has to come first, since back() needs an element.
        if (!rig.frameUntil([&] { return !zokr::Zo::states().empty() && zokr::Zo::states().back() == screen; }))
            throw std::runtime_error("the cube screen did not open: " + rig.topName());
        rig.runFor(800);
    }
    // Finds a cube's sprite by its key, wherever it stands in the row. Null when no slot carries
    // the key, which tests rely on for cubes that are gone.
    std::shared_ptr<tav::ChallengeCubeSprite> slotOf(int32_t key)
    {
        for (const auto& slot : screen->cubeGroup()->slots())
            if (slot->uniqueKey == key)
                return slot;
        return nullptr;
    }
    // Uses the id as an index, which works because the scenario lists its devices by id from 0
    // without gaps.
    const std::shared_ptr<tav::ChallengeCubeUnlockingDeviceSprite>& deviceAt(int32_t id)
    {
        return screen->deviceGroup()->devices()[size_t(id)];
    }
    // A finger lifts the cube and lets it go at (x, y).
    void drag(int32_t key, double x, double y)
    {
        const auto slot = slotOf(key);
        const double fromX = slot->globalX() + 60;
        const double fromY = slot->globalY() + 80;
        UiRig::pointerDown(fromX, fromY);
        rig.frames(2);
        // Lifts the cube 40 px first, past the 30 px a press needs to become a drag. After that
        // the finger can go anywhere, also to a point level with the cube or below it, which would
        // not start a drag by itself.
        UiRig::pointerMove(fromX, fromY - 40);
        rig.frames(2);
        UiRig::pointerMove(x, y);
        rig.frames(2);
        UiRig::pointerUp(x, y);
        rig.frames(2);
    }
    size_t sent(int32_t packet) { return rig.packets(packet).size(); }
    // Counts every packet of the kind since the rig began, so the second request in a test needs a
    // count of 2. It also waits for the loading dialogs to close. The model may still be waiting
    // for its change then, so tests wait for that separately.
    bool waitSent(int32_t packet, size_t count = 1)
    {
        return rig.frameUntil([&] { return sent(packet) >= count && rig.loadingDialogs() == 0; });
    }

    // Declared before the screen, so the rig is built first and outlives the screen's pointer when
    // both are destroyed.
    WorldRig rig;
    std::shared_ptr<ChallengeCubeState> screen;
};

} // namespace

// Device 1 is the free one with unlimited uses. The drop alone sends nothing: the player has to
// confirm first, and the request then carries the cube's key followed by the device's id.
TEST(ChallengeCubeState, ACubeDroppedOnAFreeDeviceIsSetThere)
{
    CubeScreen cubes;
    EXPECT_EQ(cubes.screen->shownCount(), 3);
    EXPECT_EQ(cubes.screen->countColor(), ChallengeCubeState::FULL_COLOR);
    const auto& free = cubes.deviceAt(1);
    cubes.drag(12, free->globalX() + 100, free->globalY() + 100);
    ASSERT_TRUE(cubes.rig.waitForMessage());
    EXPECT_EQ(cubes.rig.openMessage()->kind(), tav::MessageDialog::TYPE_MESSAGE_CONFIRM);
    cubes.rig.answerMessage(0);
    ASSERT_TRUE(cubes.waitSent(ServletConstants::PACKET_CHALLENGE_CUBE_SET));
    EXPECT_EQ(cubes.rig.packets(ServletConstants::PACKET_CHALLENGE_CUBE_SET)[0]["ints"], json::array({12, 1}));
    // The result of the wait is ignored on purpose of the next check, which fails with the actual
    // key if the change does not come.
    cubes.rig.frameUntil([&] { return UserDataWrapper::wrapper.getChallengeCubeUnlockingDevice(1)->cubeKey == 12; });
    EXPECT_EQ(UserDataWrapper::wrapper.getChallengeCubeUnlockingDevice(1)->cubeKey, 12);
    EXPECT_TRUE(cubes.slotOf(12)->isSet());
    EXPECT_FALSE(cubes.slotOf(12)->dragging());
}

// Three drops that must not even raise a question, then a valid one that is answered with no.
// Answer 0 is yes and 1 is no in these messages.
TEST(ChallengeCubeState, DropsOutsideAFreeDeviceOrCancelledChangeNothing)
{
    CubeScreen cubes;
    // Outside every device, on the device that holds a cube, on the one without uses.
    cubes.drag(12, 568, 380);
    const auto& holding = cubes.deviceAt(0);
    cubes.drag(12, holding->globalX() + 100, holding->globalY() + 100);
    const auto& empty = cubes.deviceAt(2);
    cubes.drag(12, empty->globalX() + 100, empty->globalY() + 100);
    cubes.rig.runFor(500);
    // Checked before the valid drop, because that one does open a message.
    EXPECT_EQ(cubes.rig.openMessage(), nullptr);
    const auto& free = cubes.deviceAt(1);
    cubes.drag(12, free->globalX() + 100, free->globalY() + 100);
    cubes.rig.answerMessage(1);
    cubes.rig.runFor(500);
    EXPECT_EQ(cubes.sent(ServletConstants::PACKET_CHALLENGE_CUBE_SET), 0u);
    EXPECT_FALSE(cubes.slotOf(12)->dragging());
    EXPECT_FALSE(cubes.slotOf(12)->isSet());
}

// The first round says yes and then no, and nothing may be sent. The second round says yes twice
// and cube 13 goes.
TEST(ChallengeCubeState, ARareCubeIsDestroyedOnlyAfterTheSecondYes)
{
    CubeScreen cubes;
    cubes.rig.tap(*cubes.slotOf(13));
    cubes.rig.answerMessage(0);
    cubes.rig.answerMessage(1);
    cubes.rig.runFor(300);
    EXPECT_EQ(cubes.sent(ServletConstants::PACKET_CHALLENGE_CUBE_DESTROY), 0u);

    cubes.rig.tap(*cubes.slotOf(13));
    cubes.rig.answerMessage(0);
    cubes.rig.answerMessage(0);
    ASSERT_TRUE(cubes.waitSent(ServletConstants::PACKET_CHALLENGE_CUBE_DESTROY));
    cubes.rig.frameUntil([&] { return UserDataWrapper::wrapper.getChallengeCube(13) == nullptr; });
    EXPECT_EQ(UserDataWrapper::wrapper.getChallengeCube(13), nullptr);
    EXPECT_EQ(cubes.screen->shownCount(), 2);
    // With two cubes for three places the row is no longer full, so the count loses its warning
    // colour.
    EXPECT_EQ(cubes.screen->countColor(), 0xFFFFFFFFu);
    // A common cube asks once; a cube on a device is not offered at all.
    cubes.rig.tap(*cubes.slotOf(12));
    cubes.rig.answerMessage(0);
    // Waits for a count of 2 because the rare cube's request is still in the record. One yes is
    // enough for cube 12.
    ASSERT_TRUE(cubes.waitSent(ServletConstants::PACKET_CHALLENGE_CUBE_DESTROY, 2));
    cubes.rig.tap(*cubes.slotOf(11));
    cubes.rig.runFor(500);
    EXPECT_EQ(cubes.rig.openMessage(), nullptr);
}

// The player has 2 and the charge costs 5. Running it leads to the shortage dialog, from there to
// the shop, and closing the shop without buying leaves the amount at 2, so the charge is dropped.
TEST(ChallengeCubeState, AChargeShortOfPremiumCurrencyGoesToTheShopAndSendsNothing)
{
    CubeScreen cubes(scenario(2));
    cubes.rig.tap(*cubes.deviceAt(2));
    ASSERT_TRUE(cubes.rig.frameUntil([] { return zokr::Zo::getStateDesignationClass<tav::ChargeUnlockingDeviceConfirmDialog>() != nullptr; }));
    auto confirm = zokr::Zo::getStateDesignationClass<tav::ChargeUnlockingDeviceConfirmDialog>();
    EXPECT_EQ(confirm->usesBefore(), 0);
    EXPECT_EQ(confirm->usesAfter(), 3);
    cubes.rig.runFor(400);
    cubes.rig.tap(*confirm->runButton());
    auto shortage = cubes.rig.answerSeat<tav::LessMoneyArguments>(ChallengeCubeState::LESS_MONEY_DIALOG);
    EXPECT_EQ(shortage.type, 2);
    EXPECT_EQ(shortage.messageKey, "less.metal.desc.cube");
    // Answer 0 in the shortage dialog is the way to the shop.
    shortage.answer(0);
    auto shop = cubes.rig.answerSeat<tav::MetalShopArguments>(ChallengeCubeState::METAL_SHOP_DIALOG);
    EXPECT_EQ(shop.kind, 3);
    // Still short after the shop: the question is not asked again.
    shop.closeCallback();
    cubes.rig.runFor(500);
    EXPECT_EQ(zokr::Zo::getStateDesignationClass<tav::ChargeUnlockingDeviceConfirmDialog>(), nullptr);
    EXPECT_EQ(cubes.sent(ServletConstants::PACKET_CHALLENGE_CUBE_CHARGE), 0u);
}

// The player pays 5 of 7 and keeps 2, and device 2 goes from 0 to 3 uses. Its charge label
// disappears with them.
TEST(ChallengeCubeState, AChargeWithEnoughPremiumCurrencyRefillsTheDevice)
{
    CubeScreen cubes(scenario(7));
    cubes.rig.tap(*cubes.deviceAt(2));
    ASSERT_TRUE(cubes.rig.frameUntil([] { return zokr::Zo::getStateDesignationClass<tav::ChargeUnlockingDeviceConfirmDialog>() != nullptr; }));
    cubes.rig.runFor(400);
    cubes.rig.tap(*zokr::Zo::getStateDesignationClass<tav::ChargeUnlockingDeviceConfirmDialog>()->runButton());
    ASSERT_TRUE(cubes.waitSent(ServletConstants::PACKET_CHALLENGE_CUBE_CHARGE));
    cubes.rig.frameUntil([] { return UserDataWrapper::wrapper.getMetal() == 2; });
    EXPECT_EQ(UserDataWrapper::wrapper.getMetal(), 2);
    EXPECT_EQ(UserDataWrapper::wrapper.getChallengeCubeUnlockingDevice(2)->restUsableNum, 3);
    EXPECT_FALSE(cubes.deviceAt(2)->chargeLabel()->visible);
}

// Opening has two stages. While the reward dialog is up, the model still has cube 11 and the old
// money, although the server has already answered. Closing the dialog applies the contents: 500
// coins, the cube gone and its device free.
TEST(ChallengeCubeState, AnOpenedCubesContentsReachTheModelOnlyAfterTheRewardDialog)
{
    CubeScreen cubes;
    const int32_t money = UserDataWrapper::wrapper.getMoney();
    cubes.rig.tap(*cubes.deviceAt(0));
    ASSERT_TRUE(cubes.waitSent(ServletConstants::PACKET_CHALLENGE_CUBE_UNLOCK));
    ASSERT_TRUE(cubes.rig.frameUntil([] { return zokr::Zo::getStateDesignationClass<tav::CommonRewardDialog>() != nullptr; }));
    auto reward = zokr::Zo::getStateDesignationClass<tav::CommonRewardDialog>();
    EXPECT_NE(UserDataWrapper::wrapper.getChallengeCube(11), nullptr);
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), money);

    // Taps through the rewards until the dialog is disposed, with a bound so that a stuck dialog
    // fails the test instead of hanging it. Press and release fall into separate frames, so each
    // is seen. The pointer held here keeps the dialog readable after it closes.
    for (int i = 0; i < 40 && !reward->disposed; ++i) {
        cubes.rig.runFor(500);
        UiRig::pointerDown(568, 320);
        cubes.rig.frame();
        UiRig::pointerUp(568, 320);
        cubes.rig.frame();
    }
    ASSERT_TRUE(cubes.rig.frameUntil([&] { return reward->disposed; }));
    EXPECT_EQ(UserDataWrapper::wrapper.getChallengeCube(11), nullptr);
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney() - money, 500);
    EXPECT_EQ(UserDataWrapper::wrapper.getChallengeCubeUnlockingDevice(0)->cubeKey, 0);
    EXPECT_EQ(cubes.screen->shownCount(), 2);
    // Accepts both outcomes: no slot with the key any more, or a slot that still carries it but
    // holds no cube.
    EXPECT_FALSE(cubes.slotOf(11) && cubes.slotOf(11)->existsCube());
}

TEST(ChallengeCubeState, AnOpenedCubeWithFewerValuesThanItemsIsRefusedBeforeItsDialog)
{
    json setup = scenario();
    const json coins = {{"ItemParam", {{"kind", tav::ItemParam::KIND_MONEY}, {"id", 500}}}};
    // Scripts the reply to the opening with two items and one value. The mismatch must be noticed
    // before the reward dialog, so neither the item that has its value nor the removal of the cube
    // gets through.
    setup["packets"] = json::array(
        {{{"packet", ServletConstants::PACKET_CHALLENGE_CUBE_UNLOCK},
          {"reply", json::array({{{"ChallengeCubeUnlockRewardData",
                                   {{"items", json::array({coins, coins})}, {"param", json::array({coins})}}}},
                                 nullptr})}}});
    CubeScreen cubes(setup);
    const int32_t money = UserDataWrapper::wrapper.getMoney();
    cubes.rig.tap(*cubes.deviceAt(0));
    ASSERT_TRUE(cubes.waitSent(ServletConstants::PACKET_CHALLENGE_CUBE_UNLOCK));
    ASSERT_TRUE(cubes.rig.frameUntil([&] { return cubes.rig.net.dialog->showing().has_value(); }));
    EXPECT_EQ(cubes.rig.net.dialog->showing()->text, "<message.error.response_mismatch>");
    EXPECT_EQ(zokr::Zo::getStateDesignationClass<tav::CommonRewardDialog>(), nullptr) << "no contents shown";
    EXPECT_NE(UserDataWrapper::wrapper.getChallengeCube(11), nullptr) << "the cube stays";
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), money);
}

TEST(ChallengeCubeState, TheBackButtonReturnsToTheWorldMap)
{
    CubeScreen cubes;
    cubes.rig.tap(*cubes.screen->backButton());
    EXPECT_TRUE(cubes.rig.waitForSeat(ChallengeCubeState::WORLD_STATE));
}
