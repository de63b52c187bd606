/*
 * Checks how a ShellSprite flies: its duration, its path and rotation, its explosion, its start at
 * a robo's muzzle and its random spread. A Flight supplies a battle field and creates shells on
 * it; startShoot or startShootFromRobo fixes the end points and returns the duration in ms, and
 * the rig's frames then carry the shell along. What is drawn is read from the rig's view by text,
 * while positions are read from the shell itself.
 */
#include "support/BattleFieldRig.h"

#include "tav/battle/field/RoboBones.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/skill/ShellSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace tav;
using strelltest::BattleFieldRig;

namespace {

struct Flight {
    Flight() : field(rig.battle->field()) { }
    std::shared_ptr<ShellSprite> shell(const std::string& name = "bullet") { return ShellSprite::create(field, name); }

    // Has to stay declared before field: members are initialised in this order, and the reference
    // is taken from the rig's battle.
    BattleFieldRig rig;
    BattleField& field;
};

TEST(ShellSpriteTest, FlightTimeFromTheStraightDistanceAndTheSpeed)
{
    struct Case {
        int32_t fromX, fromY, toX, toY, motion;
        uint32_t speed;
        int32_t duration;
        FieldPoint control;
    };
    // Motion 0 lifts the control point above the midpoint by 0.4 of the horizontal distance: 200
    // for 500 px, 520 for 1300 px. Motion 2 leaves it on the straight line. The time is cut to
    // whole ms, so 939.49 becomes 939.
    const Case cases[] = {
        {100, 300, 600, 300, 0, 1000, 500, {350, 100}},
        // Point to point the speed stands whatever the motion.
        {100, 300, 600, 300, 2, 1000, 500, {350, 300}},
        // As the meteor item flies: 1315.29 px at 1400 px/s.
        {1500, 100, 200, 300, 0, 1400, 939, {850, -320}},
    };
    for (const Case& c : cases) {
        Flight f;
        auto shell = f.shell();
        EXPECT_EQ(shell->startShoot(c.fromX, c.fromY, c.toX, c.toY, c.motion, c.speed), c.duration);
        EXPECT_DOUBLE_EQ(shell->midPos.x, c.control.x);
        EXPECT_DOUBLE_EQ(shell->midPos.y, c.control.y);
    }
}

TEST(ShellSpriteTest, TheArcPeaksHalfwayAndTheShellTurnsAlongIt)
{
    Flight f;
    auto shell = f.shell();
    f.rig.frame(16);
    ASSERT_EQ(shell->startShoot(100, 300, 600, 300), 500);
    // Rotation 0 points up and 90 to the right, so a climb to the right lies between them and a
    // descent between 90 and 180.
    EXPECT_GT(shell->rotation, 0);
    EXPECT_LT(shell->rotation, 90) << "rising to the right";
    f.rig.run(250, 1);
    EXPECT_NEAR(shell->x, 350, 1e-6);
    // The curve passes halfway between the chord and its control point: with both ends at 300 and
    // the control at 100, (300 + 2 * 100 + 300) / 4 = 200.
    EXPECT_NEAR(shell->y, 200, 1e-6);
    f.rig.run(240, 1);
    EXPECT_GT(shell->rotation, 90);
    EXPECT_LT(shell->rotation, 180) << "falling";
    // 250 + 240 + 20 = 510 ms, just past the 500 of the flight. The shell is set exactly on its
    // target, and its rotation goes back to 0 for the explosion.
    f.rig.run(20, 1);
    EXPECT_TRUE(shell->exploded);
    EXPECT_EQ(shell->rotation, 0);
    EXPECT_DOUBLE_EQ(shell->x, 600);
    EXPECT_DOUBLE_EQ(shell->y, 300);
    EXPECT_TRUE(f.rig.view.has("shell bullet exploded mirrored")) << "it flew to the right";
}

TEST(ShellSpriteTest, AStraightShellFlysAtAConstantSpeed)
{
    Flight f;
    auto shell = f.shell();
    f.rig.frame(16);
    ASSERT_EQ(shell->startShoot(600, 300, 100, 300, 1), 500);
    f.rig.run(100, 1);
    // 500 px in 500 ms is 1 px per ms, so after 100 ms the shell has gone from 600 to 500.
    EXPECT_NEAR(shell->x, 500, 1e-6);
    EXPECT_DOUBLE_EQ(shell->y, 300);
    EXPECT_DOUBLE_EQ(shell->rotation, -90);
    f.rig.run(420, 1);
    EXPECT_TRUE(f.rig.view.has("shell bullet exploded"));
    EXPECT_FALSE(f.rig.view.has("exploded mirrored")) << "it flew to the left";
}

TEST(ShellSpriteTest, AFlightOfNoTimeExplodesOnItsFirstStep)
{
    Flight f;
    auto shell = f.shell();
    int32_t explosions = 0;
    shell->setExplodeCalback([&] { ++explosions; });
    f.rig.frame(16);
    // Start and target are the same, so the duration is 0 and progress cannot be found by dividing
    // by it. The explosion belongs to the next frame, not to this call.
    EXPECT_EQ(shell->startShoot(300, 300, 300, 300), 0);
    f.rig.frame(16);
    EXPECT_TRUE(shell->exploded);
    f.rig.run(100);
    // The callback runs once although more frames follow, and the shell is disposed after its
    // explosion.
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(shell->disposed);
}

TEST(ShellSpriteTest, FromARoboTheShellStartsAtTheMuzzleAndLandsShortOfTheCellCentre)
{
    struct Case {
        bool player;
        int32_t motion;
    };
    for (const Case& c : {Case{true, 2}, Case{true, 0}, Case{false, 1}}) {
        Flight f;
        f.rig.addRobo(10);
        RoboSprite* shooter = f.rig.settle(c.player, 10, 0, 1);
        SectionSprite& target = f.rig.cell(!c.player, 0, 1);
        // The end point: 15 px short of the centre on the shooter's side.
        const double sign = shooter->x < target.x ? 1 : -1;
        const FieldPoint end{target.x + target.width / 2 - sign * 15, target.y + target.height / 2};
        EXPECT_EQ(sign, c.player ? -1 : 1);
        // A muzzle 500 px from there.
        RoboBones::setProvider([end, sign](const RoboSprite&, std::string_view bone) -> std::optional<FieldPoint> {
            // Knows only the plain muzzle bone, so the lookup of a numbered one has to fall back
            // to it. The end point and sign are captured by value because the provider stays set
            // after this statement.
            if (bone != "muzzle_null")
                return std::nullopt;
            return FieldPoint{end.x - sign * 500, end.y};
        });
        auto shell = f.shell();
        const int32_t duration = shell->startShootFromRobo(*shooter, target, c.motion, "flash");
        // A straight shell from a robo flies 350 px/s faster: 370.37 ms, cut.
        EXPECT_EQ(duration, c.motion == 0 ? 500 : 370) << c.player << c.motion;
        EXPECT_DOUBLE_EQ(shell->toPos.x, end.x);
        EXPECT_DOUBLE_EQ(shell->toPos.y, end.y);
        EXPECT_DOUBLE_EQ(shell->fromPos.x, end.x - sign * 500) << "the muzzle_null2 bone is missing: muzzle_null";
        EXPECT_TRUE(f.rig.view.has("muzzle flash 2"));
    }
}

TEST(ShellSpriteTest, ThePlaceholderMuzzleBonesSitOnTheRobosFront)
{
    Flight f;
    f.rig.addRobo(10);
    RoboSprite* player = f.rig.settle(true, 10, 0, 1);
    RoboSprite* enemy = f.rig.settle(false, 10, 0, 1);
    EXPECT_TRUE(RoboBones::hasBone(*player, "muzzle_null2"));
    EXPECT_FALSE(RoboBones::hasBone(*player, "muzzle_null3"));
    // Muzzle 3 has no bone of its own here, so the unnumbered name is returned.
    EXPECT_EQ(RoboBones::muzzleBone(*player, 3), "muzzle_null");
    // Player robos face left, enemies right: the muzzle is on the side that faces the other grid.
    EXPECT_LT(RoboBones::getBonePosGlobal(*player, "muzzle_null2").x, player->getPosWithOffset().x);
    EXPECT_GT(RoboBones::getBonePosGlobal(*enemy, "muzzle_null2").x, enemy->getPosWithOffset().x);
    // An unknown bone gives the robo's own position instead of failing.
    EXPECT_DOUBLE_EQ(RoboBones::getBonePosGlobal(*player, "none").x, player->getPosWithOffset().x);
}

TEST(ShellSpriteTest, TheSpreadIsAnIntegerWithinHalfTheRangeDrawnFromTheRuleStream)
{
    BattleRandom random(7);
    std::set<int32_t> seen;
    // With 5000 draws over 101 values a gap is next to impossible, and the fixed seed makes the
    // outcome the same on each run.
    for (int i = 0; i < 5000; ++i) {
        const int32_t v = ShellSprite::randomRange(random, 100);
        EXPECT_GE(v, -50);
        EXPECT_LE(v, 50);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 101u) << "both ends reachable";
    // An empty range gives 0, with no spread to either side.
    EXPECT_EQ(ShellSprite::randomRange(random, 0), 0);
    // The same seed, the same spread.
    BattleRandom a(3), b(3);
    // Two separate streams are compared draw by draw, so the spread may depend on nothing but the
    // stream passed in.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ShellSprite::randomRange(a, 100), ShellSprite::randomRange(b, 100));
}

} // namespace
