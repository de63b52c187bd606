// From the login to an opened challenge cube on the second planet: the title logs a returning
// player in against the stand-in, the world map's arrival brings today's login present, the player
// rises to the universe and lands on planet 2, sets a cube on a free device and opens it.
#include "support/WorldRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonRewardDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/world/ChallengeCubeGroup.h"
#include "tav/world/ChallengeCubeSprite.h"
#include "tav/world/ChallengeCubeState.h"
#include "tav/world/ChallengeCubeUnlockingDeviceGroup.h"
#include "tav/world/ChallengeCubeUnlockingDeviceSprite.h"
#include "tav/world/LoginPresentDialog.h"
#include "tav/world/PlanetButton.h"
#include "tav/world/PlanetListGroup.h"
#include "tav/world/WorldRegistry.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::UiRig;
using strelltest::WorldRig;
using tav::ServletConstants;
using tav::UserDataWrapper;
using tav::WorldGameState;
using zokr::Zo;

namespace {

json cube(int32_t key, int32_t kind, double acquired, int32_t rest)
{
    return {{"id", kind}, {"uniqueKey", key}, {"restRequiredStamina", rest}, {"acquiredTime", acquired}};
}

json device(int32_t id, int32_t key, int32_t uses) { return {{"id", id}, {"cubeKey", key}, {"restUsableNum", uses}}; }

template <class T> std::shared_ptr<T> top() { return std::dynamic_pointer_cast<T>(zokr::Zo::states().back()); }

} // namespace

TEST(WorldArrivalE2E, ALoginPresentThenPlanetTwoAndACubeSetAndOpened)
{
    // Zones 1 to 10 cleared; one silver cube that a set makes ready, and a free device.
    WorldRig rig(json{{"version", WorldRig::INSTALLED_VERSION},
                      {"loginPresent", json::object()},
                      {"cubeStaminaOnSet", 60},
                      {"player",
                       {{"mainZoneClearFlags", std::vector<int>(10, 1)},
                        {"playerRank", 3},
                        {"maxChallengeCubes", 4},
                        {"challengeCubeMap", {{"21", cube(21, 2, 100, 60)}}},
                        {"challengeCubeUnlockingDevice", json::array({device(0, 0, -1), device(1, 0, 2)})}}}});
    // The folder's real screens in the seats of the present and the cube screen.
    tav::WorldRegistry::registerStates();
    rig.useSampleGame();
    rig.prepareWorld();
    rig.returningDevice();
    auto title = rig.showTitle();
    rig.toButtons(title);
    title->startButton()->processPush();
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topWorld() && zokr::Zo::state() == rig.topWorld(); }, 20000))
        << rig.topName();
    const auto world = rig.topWorld();
    // The sample player's money before today's present, which may be granted while the map is
    // still switching in.
    const int32_t money = 3000;

    // The arrival: today's present is granted before its calendar shows, then the notice of the
    // reinforced robos that the login left unseen.
    ASSERT_TRUE(rig.frameUntil([] { return top<tav::LoginPresentDialog>() != nullptr; }, 10000)) << rig.topName();
    const auto present = top<tav::LoginPresentDialog>();
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_DAILY_PRESENT).size(), 1u);
    EXPECT_GT(UserDataWrapper::wrapper.getMoney(), money);
    ASSERT_TRUE(rig.frameUntil([&] { return present->closeButton() && present->closeButton()->mouseAccessible(); }, 15000));
    rig.tap(*present->closeButton());
    const auto rest = rig.walkDialogs(4);
    EXPECT_EQ(rest, std::vector<std::string>{"ReinforceInfoDialog"});
    ASSERT_EQ(Zo::states().back(), world);

    // Up to the universe and down onto planet 2.
    rig.tap(*world->featureButton(WorldGameState::TO_UNIVERSE));
    ASSERT_TRUE(rig.frameUntil([&] { return world->movingY() > 0 && !Zo::isMouseDownDisabled(); }));
    rig.runFor(500);
    std::shared_ptr<tav::PlanetButton> second;
    for (const auto& button : world->planetList()->buttons())
        if (button->getPlanetID() == 2)
            second = button;
    ASSERT_TRUE(second && second->mouseAccessible());
    rig.tap(*second);
    ASSERT_TRUE(rig.frameUntil([&] { return world->shakeEndTime() > 0; }));
    rig.runFor(WorldGameState::SHAKE_TIME + 100);
    const auto local = tav::DataStorage::getLocalData();
    EXPECT_EQ(local->getCurrentPlanetId(), 2);
    EXPECT_FALSE(local->isInUniverse());
    ASSERT_TRUE(world->zoneSprite(11));
    // Planet 2's own notice of its reinforced robo.
    EXPECT_EQ(rig.walkDialogs(2), std::vector<std::string>{"ReinforceInfoDialog"});

    // The cube screen, from the server's cubes and devices.
    rig.tap(*world->featureButton(WorldGameState::CUBE));
    ASSERT_TRUE(rig.frameUntil([] { return top<tav::ChallengeCubeState>() != nullptr; }, 10000)) << rig.topName();
    const auto screen = top<tav::ChallengeCubeState>();
    rig.runFor(800);
    std::shared_ptr<tav::ChallengeCubeSprite> slot;
    for (const auto& each : screen->cubeGroup()->slots())
        if (each->uniqueKey == 21)
            slot = each;
    ASSERT_TRUE(slot);
    const auto& free = screen->deviceGroup()->devices()[1];
    const double fromX = slot->globalX() + 60;
    const double fromY = slot->globalY() + 80;
    UiRig::pointerDown(fromX, fromY);
    rig.frames(2);
    UiRig::pointerMove(fromX, fromY - 40);
    rig.frames(2);
    UiRig::pointerMove(free->globalX() + 100, free->globalY() + 100);
    rig.frames(2);
    UiRig::pointerUp(free->globalX() + 100, free->globalY() + 100);
    rig.frames(2);
    ASSERT_TRUE(rig.waitForMessage());
    rig.answerMessage(0);
    ASSERT_TRUE(rig.frameUntil([] {
        const auto set = UserDataWrapper::wrapper.getChallengeCubeUnlockingDevice(1);
        return set && set->cubeKey == 21;
    }));
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_CHALLENGE_CUBE_SET).at(0)["ints"], json::array({21, 1}));
    ASSERT_TRUE(rig.frameUntil([&] { return free->tappable(); }));

    // Ready: a tap opens it; the contents reach the model once the reward dialog has closed.
    const int32_t before = UserDataWrapper::wrapper.getMoney();
    rig.tap(*free);
    ASSERT_TRUE(rig.frameUntil([] { return top<tav::CommonRewardDialog>() != nullptr; }));
    const auto reward = top<tav::CommonRewardDialog>();
    EXPECT_NE(UserDataWrapper::wrapper.getChallengeCube(21), nullptr);
    for (int i = 0; i < 40 && !reward->disposed; ++i) {
        rig.runFor(500);
        UiRig::pointerDown(568, 320);
        rig.frame();
        UiRig::pointerUp(568, 320);
        rig.frame();
    }
    ASSERT_TRUE(rig.frameUntil([&] { return reward->disposed; }));
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_CHALLENGE_CUBE_UNLOCK).at(0)["ints"], json::array({1}));
    EXPECT_EQ(UserDataWrapper::wrapper.getChallengeCube(21), nullptr);
    EXPECT_EQ(UserDataWrapper::wrapper.getChallengeCubeUnlockingDevice(1)->cubeKey, 0);
    EXPECT_GT(UserDataWrapper::wrapper.getMoney(), before);
    EXPECT_EQ(screen->shownCount(), 0);
}
