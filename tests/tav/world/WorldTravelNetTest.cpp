// Travel on the world map against the stand-in, on the rig's manual clock: the rise to the
// universe with its one notice packet, the descent onto a planet with the landing tilt, the warp
// to the partner planet and back, and which swipes move the view.
#include "support/WorldRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/WarpButton.h"
#include "tav/world/ExtraDescSprite.h"
#include "tav/world/PlanetButton.h"
#include "tav/world/PlanetListGroup.h"
#include "tav/world/ZoneSprite.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::WorldRig;
using tav::ServletConstants;
using tav::WorldGameState;
using zokr::Zo;

namespace {

// A returning player with zones 1 to 10 cleared: the universe, planet 2 and the extra planet 101
// are open.
struct Travel {
    Travel()
        : rig(json{{"version", WorldRig::INSTALLED_VERSION},
                   {"player", {{"mainZoneClearFlags", std::vector<int>(10, 1)}, {"playerRank", 3}}}})
    {
        rig.useSampleGame();
        rig.loginPlayer();
        // The flag has to be FLAG_SET before the world is shown, as the first test starts from it:
        // the rise sends its one packet and leaves the flag at FLAG_DONE.
        tav::UserDataWrapper::wrapper.setNoticeFlag(WorldGameState::NOTICE_MOVE_TO_UNIVERSE,
                                                    tav::NoticeFlagData::TYPE_WORLD, tav::NoticeFlagData::FLAG_SET);
        world = rig.showWorld();
        rig.runFor(1500);
    }
    std::shared_ptr<tav::ButtonBase> toUniverse() const { return world->featureButton(WorldGameState::TO_UNIVERSE); }
    // Searches the planet list's buttons by id and gives null when none matches, so a caller
    // checks the result before tapping it.
    std::shared_ptr<tav::PlanetButton> planet(int32_t id) const
    {
        for (const auto& button : world->planetList()->buttons())
            if (button->getPlanetID() == id)
                return button;
        return nullptr;
    }
    std::vector<json> notices() { return rig.packets(ServletConstants::PACKET_NOTICE_SET); }
    bool inUniverse() const { return tav::DataStorage::getLocalData()->isInUniverse(); }
    int32_t current() const { return tav::DataStorage::getLocalData()->getCurrentPlanetId(); }
    // Measures how far the stage sits below its centred position: 0 in the planet view,
    // UNIVERSE_HEIGHT in the universe. With a screen 1000 high and a stage 800 high the centred y
    // is 100, so a stage at y 100 gives 0.
    double stageTop() const { return world->stage()->y - (Zo::height - world->stage()->height) / 2; }
    // Expects the planet view with the button enabled. A failed ASSERT here returns from this
    // helper only, so the calling test carries on with its own checks.
    void rise()
    {
        rig.tap(*toUniverse());
        ASSERT_TRUE(rig.frameUntil([&] { return world->movingY() == WorldGameState::UNIVERSE_HEIGHT; }));
        // The planets fly in; the last one home lifts the lock.
        ASSERT_TRUE(rig.frameUntil([] { return !Zo::isMouseDownDisabled(); }));
        rig.runFor(500);
    }

    // Declared before the world because members are destroyed in reverse order: the rig outlives
    // this reference to the world.
    WorldRig rig;
    std::shared_ptr<WorldGameState> world;
};

} // namespace

TEST(WorldTravel, TheRiseSendsTheNoticeOnceAndLowersThePlanetView)
{
    Travel t;
    ASSERT_TRUE(t.toUniverse()->mouseAccessible());
    EXPECT_FALSE(t.world->planetList()->exists);
    t.rig.tap(*t.toUniverse());
    // The craft's appearance is the zero point for the timings below, since the tap itself may
    // take some frames.
    ASSERT_TRUE(t.rig.frameUntil([&] { return t.world->spacecraft()->visible; }));
    // The flag is stored before the view moves, and nothing moves for the first 250 ms.
    EXPECT_TRUE(t.inUniverse());
    EXPECT_TRUE(Zo::isMouseDownDisabled());
    EXPECT_EQ(t.world->movingY(), 0);
    EXPECT_EQ(t.world->spacecraft()->scale.x, WorldGameState::CRAFT_SCALE);
    // The two runs bracket the 250 ms wait: at 200 ms movingY is still 0, at 300 ms it already
    // holds the full height. The stage's own position is checked only after the lock has lifted.
    t.rig.runFor(200);
    EXPECT_EQ(t.world->movingY(), 0);
    t.rig.runFor(100);
    EXPECT_EQ(t.world->movingY(), WorldGameState::UNIVERSE_HEIGHT);
    EXPECT_TRUE(t.world->planetList()->exists);
    ASSERT_TRUE(t.rig.frameUntil([] { return !Zo::isMouseDownDisabled(); }));
    t.rig.runFor(1000);
    EXPECT_FALSE(t.world->spacecraft()->visible);
    EXPECT_EQ(t.stageTop(), WorldGameState::UNIVERSE_HEIGHT);
    EXPECT_EQ(t.world->universe()->y, 0);
    EXPECT_EQ(t.toUniverse()->y, t.toUniverse()->baseY + 200);
    // The zone's baseY has moved along with the view, so the sprite is at its base and yet below
    // the screen's lower edge. After a descent the same equality holds with y back above that
    // edge.
    EXPECT_EQ(t.world->zoneSprite(1)->y, t.world->zoneSprite(1)->baseY);
    EXPECT_GT(t.world->zoneSprite(1)->y, Zo::height);

    ASSERT_EQ(t.notices().size(), 1u);
    EXPECT_EQ(t.notices()[0]["ints"], json::array({15, 0x52}));
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getNoticeFlag(WorldGameState::NOTICE_MOVE_TO_UNIVERSE),
              tav::NoticeFlagData::FLAG_DONE);
    EXPECT_TRUE(t.world->noticeBalloons().empty());

    // Down onto planet 1 and up again: the notice is done and not sent a second time.
    t.world->onGestureSwipe({0, -80});
    // The stored flag changes before the landing is over, so the extra time and the wait for the
    // lock must come before the next rise, which begins with a tap.
    ASSERT_TRUE(t.rig.frameUntil([&] { return !t.inUniverse(); }));
    t.rig.runFor(2500);
    ASSERT_TRUE(t.rig.frameUntil([] { return !Zo::isMouseDownDisabled(); }));
    t.rise();
    // Counts the packets of both rises together, so a repeat on the second would make it 2.
    EXPECT_EQ(t.notices().size(), 1u);
}

TEST(WorldTravel, TheDescentLandsOnTheChosenPlanetWithTheTilt)
{
    Travel t;
    t.rise();
    const auto second = t.planet(2);
    ASSERT_TRUE(second && second->mouseAccessible());
    t.rig.tap(*second);
    // The zones of the planet are built at once, lowered with the view.
    ASSERT_TRUE(t.rig.frameUntil([&] { return t.world->zoneSprite(11) != nullptr; }));
    // During the glide input is already locked while the stored state still says universe; the new
    // planet's zones therefore exist before the player counts as being there.
    EXPECT_TRUE(Zo::isMouseDownDisabled());
    EXPECT_TRUE(t.inUniverse());
    // The planet glides to the centre, waits 400 ms, then the view moves and the planet is saved.
    ASSERT_TRUE(t.rig.frameUntil([&] { return !t.inUniverse(); }));
    EXPECT_EQ(t.current(), 2);
    ASSERT_TRUE(t.rig.frameUntil([&] { return t.world->shakeEndTime() > 0; }));
    // Read before the clock takes another step: the shake's end is compared exactly with this
    // frame's time plus SHAKE_TIME.
    const uint32_t landedAt = Zo::now;
    EXPECT_EQ(t.world->shakeEndTime(), landedAt + WorldGameState::SHAKE_TIME);
    EXPECT_EQ(t.stageTop(), 0);
    EXPECT_EQ(t.world->universe()->y, -WorldGameState::UNIVERSE_HEIGHT);
    EXPECT_FALSE(t.world->warpButton()->isRolling());
    // The peak over 30 frames is kept because a single frame may catch the stage near upright, and
    // the absolute value counts a tilt to either side. The peak must exceed 1.0 and stay within
    // 3.5.
    double largest = 0;
    for (int i = 0; i < 30; ++i) {
        t.rig.step();
        largest = std::max(largest, std::abs(t.world->stage()->angle));
        // The zones tilt about the stage's pivot, with the stage.
        EXPECT_EQ(t.world->zoneSprite(11)->angle, t.world->stage()->angle);
    }
    EXPECT_GT(largest, 1.0);
    EXPECT_LE(largest, 3.5);
    EXPECT_TRUE(Zo::isMouseDownDisabled());
    // The 30 steps above have already used part of the shake, so a further full SHAKE_TIME surely
    // carries the clock past its end.
    t.rig.runFor(WorldGameState::SHAKE_TIME);
    EXPECT_FALSE(Zo::isMouseDownDisabled());
    EXPECT_EQ(t.world->stage()->angle, 0);
    EXPECT_TRUE(t.world->warpButton()->isRolling());
    EXPECT_EQ(t.world->zoneSprite(11)->y, t.world->zoneSprite(11)->baseY);
    EXPECT_LT(t.world->zoneSprite(11)->y, Zo::height);
    EXPECT_EQ(t.world->rulePanel()->y, t.world->rulePanel()->baseY);
}

TEST(WorldTravel, TheWarpGoesToThePartnerPlanetOnItsTimelineAndBack)
{
    Travel t;
    const auto gate = t.world->warpButton();
    ASSERT_TRUE(gate->visible && gate->mouseAccessible());
    // The order matters: the first leg goes from planet 1 to 101, and the second starts where the
    // first ended and returns to 1.
    for (const int32_t partner : {101, 1}) {
        SCOPED_TRACE(partner);
        t.rig.tap(*gate);
        // The gate's warp effect marks time zero for each leg; the runs below add up to 1900,
        // 2100, 2600 and 4100 ms from it.
        ASSERT_TRUE(t.rig.frameUntil([&] { return gate->affectionType() == zokr::ZoModel::AFFECTION_WARP; }));
        EXPECT_TRUE(Zo::isMouseDownDisabled());
        // The planet must change between 1900 and 2100 ms, so it is checked on both sides of that
        // window.
        t.rig.runFor(1900);
        EXPECT_NE(t.current(), partner);
        t.rig.runFor(200);
        EXPECT_EQ(t.current(), partner);
        EXPECT_FALSE(t.inUniverse());
        EXPECT_TRUE(t.world->zoneSprite(partner == 101 ? 2000 : 1));
        // Compared with the clock and not with 0, because on the second leg the end time of the
        // first leg's shake may still be stored. The new shake has to begin between 2100 and 2600
        // ms.
        EXPECT_LE(t.world->shakeEndTime(), Zo::now);
        t.rig.runFor(500);
        EXPECT_GT(t.world->shakeEndTime(), Zo::now);
        EXPECT_TRUE(Zo::isMouseDownDisabled());
        t.rig.runFor(1500);
        EXPECT_FALSE(Zo::isMouseDownDisabled());
        EXPECT_TRUE(gate->label->exists);
        EXPECT_EQ(t.world->rulePanel()->y, t.world->rulePanel()->baseY);
        EXPECT_TRUE(gate->visible);
    }
}

TEST(WorldTravel, OnlyASwipeTowardsTheOtherViewMovesIt)
{
    // A positive offsetY is a downward swipe. The expected end state is given outright, so rows
    // where nothing moves are checked like those where the view does.
    struct Case {
        const char* name;
        bool fromUniverse;
        bool buttonDisabled;
        int offsetY;
        bool inUniverseAfter;
    };
    const Case cases[] = {
        {"down in the planet view", false, false, 90, true},
        {"up in the planet view", false, false, -90, false},
        {"sideways", false, false, 0, false},
        {"down with the button disabled", false, true, 90, false},
        {"up in the universe", true, false, -90, false},
        {"down in the universe", true, false, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own rig, login and world, so a view moved or a button disabled by one
        // row does not carry into the next.
        Travel t;
        if (c.fromUniverse)
            t.rise();
        if (c.buttonDisabled)
            t.toUniverse()->disable();
        // The sideways part is 40 in every row: with offsetY 0 it is all there is and moves
        // nothing, while beside 90 it does not stop the downward swipe from working.
        t.world->onGestureSwipe({40, c.offsetY});
        // Long enough for a whole rise or descent, so the stage is at rest and the lock lifted
        // when the checks run; a swipe that is ignored must leave both unchanged.
        t.rig.runFor(3500);
        EXPECT_EQ(t.inUniverse(), c.inUniverseAfter);
        EXPECT_EQ(t.stageTop(), c.inUniverseAfter ? WorldGameState::UNIVERSE_HEIGHT : 0);
        EXPECT_FALSE(Zo::isMouseDownDisabled());
    }
}
