// The projectile of the ranged skill moves and of the meteor item: it flies from a muzzle bone of
// the shooting robo (or from any point) to a point in a cell, on an arc or straight, and explodes
// there. It works out its flight time at launch and returns it, so that the move that fired it
// times its hit by its own state callbacks; the shell itself deals nothing. The rules fly it; the
// view draws the shell's armature where it stands.
#pragma once

#include "tav/battle/field/FieldEntity.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tav {

class BattleField;
class BattleRandom;
class RoboSprite;
class SectionSprite;

class ShellSprite : public FieldEntity {
public:
    // The aim point lies this far short of the cell's centre, on the shooter's side.
    static constexpr double AIM_SHORT = 15;
    // A straight shell fired from a robo flies this much faster, px/s.
    static constexpr uint32_t LINEAR_SPEED_BONUS = 350;
    // The arc's control point stands this much of the horizontal distance above the midpoint.
    static constexpr double ARC_RISE = 0.4;

    // Shells in flight at once that a battle keeps room for from its start.
    static constexpr size_t SHELLS_READY = 32;

    // A shell named for its armature "shell_" + name, joined to the field but not launched. Shells
    // live in a pool of blocks, so that launching one in the middle of a battle allocates nothing.
    static std::shared_ptr<ShellSprite> create(BattleField& field, std::string_view name);
    // Keeps room for SHELLS_READY shells ready on the calling thread.
    static void keepReady();
    ShellSprite(BattleField& field, std::string_view name);

    // Shows the muzzle flash, launches from the shooter's muzzle bone of that index at the target
    // cell and answers the flight time in ms. `rndRange` is the width of the aim point's spread.
    int32_t startShootFromRobo(RoboSprite& shooter, SectionSprite& target, int32_t motion = 0,
                               std::string_view muzzle = {}, int32_t muzzleBoneIndex = 2, uint32_t speed = 1000,
                               double rndRange = 0);
    // Launches from one point to another at the speed as given, whatever the motion.
    int32_t startShoot(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t motion = 0,
                       uint32_t speed = 1000);
    void setExplodeCalback(std::function<void()> callback) { explodeCallback_ = std::move(callback); }
    void update() override;

    // An integer from -r/2 to r/2 drawn from the stream, halves rounded up; 0 for r = 0.
    static int32_t randomRange(BattleRandom& random, double r);

    const std::string name;
    bool exploded = false;
    bool launched = false;
    int32_t motion = 0;
    uint32_t startTime = 0;
    uint32_t duration = 0;
    uint32_t speed = 1000;
    FieldPoint fromPos;
    FieldPoint midPos;
    FieldPoint toPos;
    // Degrees clockwise from straight up: 0 up, 90 right, 180 down, -90 left.
    double rotation = 0;
    // Set at the explosion of a shell that flew to the right.
    bool mirrored = false;

private:
    int32_t processStartShoot();
    FieldPoint curvePoint(double t) const;
    void explode();

    BattleField& field_;
    std::function<void()> explodeCallback_;
};

} // namespace tav
