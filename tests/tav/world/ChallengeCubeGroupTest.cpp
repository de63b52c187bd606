// The cube places and the unlocking devices on the UI rig: where they stand, how a touch on a cube
// becomes a tap or a drag, and what a device shows and answers in each of its states.
#include "support/UiRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeDef.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/world/ChallengeCubeGroup.h"
#include "tav/world/ChallengeCubeUnlockingDeviceGroup.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::UiRig;
using tav::ChallengeCubeGroup;
using tav::ChallengeCubeSprite;
using tav::ChallengeCubeUnlockingDeviceGroup;
using tav::UserDataWrapper;

namespace {

// Writes cubes and devices straight into the player model, with no server behind them, and records
// what the row of cubes reports back. The model is shared through UserDataWrapper::wrapper, so a
// change made by a test reaches the sprites when they are refreshed.
struct CubeRig : UiRig {
    CubeRig()
    {
        startScreen();
        player().maxChallengeCubes = 8;
        // The two requirements are what the device gauges are measured against: 300 for kind 1 and
        // 60 for kind 2.
        kind(1, 300);
        kind(2, 60);
    }
    void kind(int32_t id, int32_t stamina)
    {
        auto def = std::make_shared<tav::ChallengeCubeDef>();
        def->id = id;
        def->name = "cube " + std::to_string(id);
        def->requiredStamina = stamina;
        settings().challengeCubeTable.set(id, def);
    }
    // The key names one cube and the kind its definition, so several cubes can share a kind. The
    // rest is the stamina still missing; 0 means the cube is ready to open.
    void cube(int32_t key, int32_t kind, double acquired, int32_t rest = 10)
    {
        auto cube = std::make_shared<tav::ChallengeCubeData>();
        cube->uniqueKey = key;
        cube->id = kind;
        cube->acquiredTime = acquired;
        cube->restRequiredStamina = rest;
        UserDataWrapper::wrapper.setChallengeCube(cube);
    }
    // Each pair is the key of the cube on the device and its uses left. Key 0 is a free device and
    // -1 uses means unlimited. The position in the list becomes the id, so {{0, -1}, {5, 2}} gives
    // a free device 0 and a device 1 holding cube 5.
    void devices(std::vector<std::pair<int32_t, int32_t>> keyAndUses)
    {
        UserDataWrapper::Devices list;
        for (size_t i = 0; i < keyAndUses.size(); ++i) {
            auto device = std::make_shared<tav::ChallengeCubeUnlockingDeviceData>();
            device->id = int32_t(i);
            device->cubeKey = keyAndUses[i].first;
            device->restUsableNum = keyAndUses[i].second;
            list.push_back(device);
        }
        UserDataWrapper::wrapper.setChallengeCubeUnlockingDeviceList(list);
    }
    // Call it once the cubes and devices are in the model. Cubes added or removed later show up
    // after refresh().
    std::shared_ptr<ChallengeCubeGroup> row()
    {
        auto group = std::make_shared<ChallengeCubeGroup>(*screen, 1130, 175);
        group->y = 400;
        screen->add(group);
        group->setup([this](ChallengeCubeSprite&, double, double) { ++drags; },
                     [this](ChallengeCubeSprite&, double x, double, ChallengeCubeSprite::Done done) {
                         // Answers the drop at once. The slot waits for done() to end its drag,
                         // and the drag test expects that a few frames after the release.
                         drops.push_back(x);
                         done();
                     },
                     [this](ChallengeCubeSprite& slot) { taps.push_back(slot.uniqueKey); });
        frame();
        return group;
    }
    // Reads the row from left to right, with 0 for an empty place. The order of slots() says
    // nothing about where a slot stands, so the slots are sorted by x, in a copy that leaves the
    // group's own list alone.
    std::vector<int32_t> keysInPlaceOrder(const ChallengeCubeGroup& group)
    {
        auto slots = group.slots();
        std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a->x < b->x; });
        std::vector<int32_t> keys;
        for (const auto& slot : slots)
            keys.push_back(slot->existsCube() ? slot->uniqueKey : 0);
        return keys;
    }
    int drags = 0;
    std::vector<double> drops;
    std::vector<int32_t> taps;
};

} // namespace

// Cubes 32 and 33 share the time 100, so kind 1 goes before kind 2, and 31 with time 300 comes
// last. The pitch is the width over the places, 1130 / 8 = 141.25. The first slot holds cube 31,
// which stands third, at 2 * 141.25 = 282.5.
TEST(ChallengeCubeGroup, CubesStandOldestFirstThenByKindAndEmptyPlacesLast)
{
    CubeRig rig;
    rig.cube(31, 2, 300);
    rig.cube(32, 1, 100);
    rig.cube(33, 2, 100);
    auto group = rig.row();
    EXPECT_EQ(group->slots().size(), 8u);
    EXPECT_DOUBLE_EQ(group->pitch(), 141.25);
    EXPECT_EQ(rig.keysInPlaceOrder(*group), (std::vector<int32_t>{32, 33, 31, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(group->slots()[0]->x, 2 * 141.25);

    // A destroyed cube's place goes behind the cubes; a new cube takes the first free place.
    UserDataWrapper::wrapper.removeChallengeCube(32);
    group->refresh();
    EXPECT_EQ(rig.keysInPlaceOrder(*group), (std::vector<int32_t>{33, 31, 0, 0, 0, 0, 0, 0}));
    rig.cube(34, 1, 50);
    group->refresh();
    // The slot cube 32 left is reused for cube 34. Its position follows the time all the same:
    // acquired at 50, it is the oldest and stands leftmost.
    EXPECT_EQ(group->slots()[1]->uniqueKey, 34);
    EXPECT_EQ(rig.keysInPlaceOrder(*group), (std::vector<int32_t>{34, 33, 31, 0, 0, 0, 0, 0}));
}

// With no places allowed the two cubes still get a slot each, so the width is shared by two: 1130
// / 2 = 565.
TEST(ChallengeCubeGroup, MoreCubesThanPlacesStillStandApart)
{
    CubeRig rig;
    rig.player().maxChallengeCubes = 0;
    rig.cube(1, 1, 1);
    rig.cube(2, 1, 2);
    auto group = rig.row();
    EXPECT_EQ(group->slots().size(), 2u);
    EXPECT_DOUBLE_EQ(group->pitch(), 565);
}

// The limit is exclusive and counts upward movement alone: 30 px is still a tap and 31 px a drag.
// Moving 300 px sideways or 60 px down remains a tap on the cube that was pressed.
TEST(ChallengeCubeGroup, APressBecomesADragOnlyPast30PxUp)
{
    struct Case {
        const char* name;
        double dx;
        double dy;
        bool drag;
    };
    const std::vector<Case> cases = {
        {"30 px up", 0, -30, false},
        {"31 px up", 0, -31, true},
        {"far sideways", 300, 0, false},
        {"down", 0, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CubeRig rig;
        rig.cube(7, 1, 1);
        auto group = rig.row();
        const auto& slot = group->slots()[0];
        const double x = slot->globalX() + 60;
        const double y = slot->globalY() + 80;
        UiRig::pointerDown(x, y);
        rig.frames(2);
        UiRig::pointerMove(x + c.dx, y + c.dy);
        rig.frames(2);
        EXPECT_EQ(slot->dragging(), c.drag);
        UiRig::pointerUp(x + c.dx, y + c.dy);
        rig.frames(3);
        // One press gives either a tap or a drop, not both.
        EXPECT_EQ(rig.taps, c.drag ? std::vector<int32_t>{} : std::vector<int32_t>{7});
        EXPECT_EQ(rig.drops.size(), c.drag ? 1u : 0u);
        // The copy is taken away again and the cube stays in its place.
        EXPECT_FALSE(slot->dragging());
        EXPECT_EQ(slot->x, slot->baseX);
    }
}

// Covers both reasons for refusing a press: cube 7 sits on a device, and the other seven slots are
// empty. Each slot is tapped anyway, to show that no callback comes through.
TEST(ChallengeCubeGroup, EmptyPlacesAndSetCubesTakeNoPress)
{
    CubeRig rig;
    rig.cube(7, 1, 1);
    rig.devices({{7, -1}});
    auto group = rig.row();
    for (const auto& slot : group->slots()) {
        EXPECT_FALSE(slot->isMousePressEnabled());
        rig.tap(*slot);
    }
    rig.frames(3);
    EXPECT_TRUE(rig.taps.empty());
    EXPECT_TRUE(group->slots()[0]->isSet());
}

TEST(ChallengeCubeUnlockingDevice, StatesGaugeAndLayout)
{
    CubeRig rig;
    rig.cube(5, 1, 1, 120);
    rig.cube(6, 2, 1, 0);
    // In order: free and unlimited, free with 2 uses, free with none left, holding the unfinished
    // cube 5, and holding the finished cube 6.
    rig.devices({{0, -1}, {0, 2}, {0, 0}, {5, -1}, {6, 1}});
    auto group = std::make_shared<ChallengeCubeUnlockingDeviceGroup>(*rig.screen, 1040, 267);
    rig.screen->add(group);
    std::vector<int32_t> pressed;
    group->setup([&](int32_t id) { pressed.push_back(id); });
    const auto& devices = group->devices();
    ASSERT_EQ(devices.size(), 5u);
    // Three high from the left, the two others low from the right.
    EXPECT_EQ(devices[0]->x, 0);
    // The high devices stand 529 apart. The low ones count back from the right edge: 1040 - 246 =
    // 794, then 794 - 529 = 265.
    EXPECT_EQ(devices[2]->x, 2 * 529);
    EXPECT_EQ(devices[3]->y, 80);
    EXPECT_EQ(devices[4]->x, 1040 - 246);
    EXPECT_EQ(devices[3]->x, 1040 - 246 - 529);

    struct Expect {
        bool tappable;
        bool grey;
        int32_t spent;
        int gauge;
    };
    // A tap means something in two states: no uses left, which asks for a charge, and a finished
    // cube, which can be opened. Cube 5 has spent 300 - 120 = 180 of 300, which fills 90 of the
    // gauge's 150; cube 6 has spent all 60 and fills it.
    const std::vector<Expect> expected = {
        {false, false, 0, 0}, {false, false, 0, 0}, {true, true, 0, 0}, {false, false, 180, 90}, {true, false, 60, 150}};
    for (size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(devices[i]->tappable(), expected[i].tappable);
        EXPECT_EQ(devices[i]->color() == tav::ChallengeCubeUnlockingDeviceSprite::GREY, expected[i].grey);
        // A device may have no charge label, and that counts as not shown.
        EXPECT_EQ(devices[i]->chargeLabel() && devices[i]->chargeLabel()->visible, expected[i].grey);
        EXPECT_EQ(devices[i]->spent(), expected[i].spent);
        EXPECT_EQ(devices[i]->gaugeWidth(), expected[i].gauge);
    }
    EXPECT_TRUE(devices[0]->helpButton());
    EXPECT_FALSE(devices[1]->helpButton());

    // Only a free device with uses lights up under a dragged cube, and only while it is under it.
    const std::vector<bool> lights = {true, true, false, false, false};
    for (size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(i);
        // The point moves from device to device with no endReaction() between, so the light of the
        // previous one has to go out by itself.
        group->updateReaction(devices[i]->globalX() + 100, devices[i]->globalY() + 100);
        for (size_t j = 0; j < devices.size(); ++j)
            EXPECT_EQ(devices[j]->reaction(), i == j && lights[i]) << j;
    }
    group->updateReaction(devices[0]->globalX() + 100, devices[0]->globalY() + 100);
    group->endReaction();
    EXPECT_FALSE(devices[0]->reaction());
    EXPECT_EQ(group->getContainsAndPlaceableUnlockingDevice(devices[3]->globalX() + 10, devices[3]->globalY() + 10), nullptr);
    EXPECT_EQ(group->getContainsAndPlaceableUnlockingDevice(devices[1]->globalX() + 10, devices[1]->globalY() + 10), devices[1]);

    // A charge's device record comes back with uses: the label and the tint go.
    UserDataWrapper::wrapper.getChallengeCubeUnlockingDevice(2)->restUsableNum = 3;
    // The sprite is refreshed because only the record was changed. With uses back and no cube on
    // it, there is nothing left to tap for.
    devices[2]->refresh();
    EXPECT_FALSE(devices[2]->chargeLabel()->visible);
    EXPECT_NE(devices[2]->color(), tav::ChallengeCubeUnlockingDeviceSprite::GREY);
    EXPECT_FALSE(devices[2]->tappable());
}
