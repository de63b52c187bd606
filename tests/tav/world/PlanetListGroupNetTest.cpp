// The universe field over the real resource pipeline (pictures from the stand-in's static files or
// the dummy): which planets get a button, their order and look, the balloons, and the motions that
// call back into the world map.
#include "platform/app/CanvasSize.h"
#include "support/ScreenRig.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/PlanetDef.h"
#include "tav/ui/MessageBalloon.h"
#include "tav/world/PlanetButton.h"
#include "tav/world/PlanetListGroup.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::ScreenRig;
using tav::PlanetListGroup;

namespace {

struct UniverseRig : ScreenRig {
    UniverseRig()
    {
        returningDevice();
        player();
        // Planet 1's picture is packaged; the others come as the dummy picture.
        packagedPicture("rsrc/planet/planet1.png", 200, 200, 0xFF3060A0);
        packagedPicture(tav::RsrcManager::DUMMY_PICTURE, 100, 100);
        auto& home = model().addPlanet(1, {1});
        home.position = std::vector<int32_t>{280, 330};
        home.underMessage = "home";
        auto extra = std::make_shared<tav::PlanetDef>();
        extra->id = 101;
        extra->playableDays = 127;
        extra->upperMessage = "depths";
        extra->prerequisiteZones = std::vector<std::vector<int32_t>>{{8}};
        home.extraPlanet = extra;
        auto& locked = model().addPlanet(2, {11});
        locked.position = std::vector<int32_t>{760, 300};
        locked.prerequisiteZones = std::vector<std::vector<int32_t>>{{8}};
        locked.upperMessage = "locked";
        auto& event = model().addPlanet(3, {1001});
        event.position = std::vector<int32_t>{520, 140};
        event.eventOnly = true;
        auto& closed = model().addPlanet(4, {21});
        closed.position = std::vector<int32_t>{100, 100};
        closed.playableDays = 0;
        tav::PlanetDefWrapper::resetForTests();
        info = std::make_shared<zokr::ZoGroup>();
        list = std::make_shared<PlanetListGroup>(0, 0, plat::CanvasSize::width, plat::CanvasSize::height);
        screen->add(list);
        screen->add(info);
        list->setup(info, [this](int32_t id, PlanetListGroup&) { taps.push_back(id); });
        frameUntil([this] {
            return std::all_of(list->buttons().begin(), list->buttons().end(), [](const auto& b) { return b->composed(); });
        });
    }
    std::vector<int32_t> ids() const
    {
        std::vector<int32_t> out;
        for (const auto& button : list->buttons())
            out.push_back(button->getPlanetID());
        return out;
    }
    std::shared_ptr<tav::PlanetButton> button(int32_t id) const
    {
        for (const auto& b : list->buttons())
            if (b->getPlanetID() == id)
                return b;
        return nullptr;
    }
    std::shared_ptr<zokr::ZoGroup> info;
    std::shared_ptr<PlanetListGroup> list;
    std::vector<int32_t> taps;
};

} // namespace

TEST(PlanetListGroup, MainPlanetsWithAPlaceStandInXOrderWithTheirLooks)
{
    UniverseRig rig;
    EXPECT_EQ(rig.ids(), (std::vector<int32_t>{4, 1, 3, 2}));
    EXPECT_FALSE(rig.list->exists);
    // Closed today and an event over are greyed; a locked planet keeps its colours.
    EXPECT_FALSE(rig.button(4)->mouseAccessible());
    EXPECT_EQ(rig.button(4)->color(), 0xFF707070u);
    EXPECT_FALSE(rig.button(3)->mouseAccessible());
    EXPECT_FALSE(rig.button(3)->visible);
    EXPECT_FALSE(rig.button(2)->mouseAccessible());
    EXPECT_EQ(rig.button(2)->color(), 0xFFFFFFFFu);
    EXPECT_TRUE(rig.button(2)->lockedLook());
    EXPECT_TRUE(rig.button(1)->mouseAccessible());
    EXPECT_EQ(rig.button(1)->x, 280);

    // Planet 1 has its own under text; the extra planet's upper text waits for the extra to open.
    EXPECT_TRUE(rig.button(1)->underMessage);
    EXPECT_FALSE(rig.button(1)->upperMessage);
    EXPECT_FALSE(rig.button(2)->upperMessage);
    EXPECT_TRUE(rig.button(1)->isCurrentPlanet(101));
}

TEST(PlanetListGroup, TheRiseCallsTheDirectMoveOnceAfterTheLastPlanetAndTheFallCallsBack)
{
    UniverseRig rig;
    zokr::Zo::setMouseDownDisabled(true);
    std::vector<int32_t> moves;
    rig.list->showPlanet(101, 1700, 1200, 2, [&](int32_t id) { moves.push_back(id); });
    EXPECT_TRUE(rig.list->exists);
    rig.runFor(300);
    EXPECT_TRUE(moves.empty());
    rig.runFor(3000);
    EXPECT_EQ(moves, std::vector<int32_t>{2});
    EXPECT_EQ(rig.list->lastindex, 2);
    EXPECT_FALSE(zokr::Zo::isMouseDownDisabled());
    EXPECT_EQ(rig.button(2)->x, rig.button(2)->baseX - (rig.button(1)->baseX + 128 - 568));

    int fallen = 0;
    rig.list->hidePlanet(2, 2700, [&] { ++fallen; });
    rig.runFor(350);
    EXPECT_EQ(fallen, 0);
    rig.runFor(700);
    EXPECT_EQ(fallen, 1);
    rig.runFor(1000);
    EXPECT_FALSE(rig.list->exists);
    // A planet without a button does not hold the descent up.
    rig.list->hidePlanet(99, 2700, [&] { ++fallen; });
    EXPECT_EQ(fallen, 2);
}
