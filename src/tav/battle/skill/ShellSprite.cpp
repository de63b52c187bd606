#include "tav/battle/skill/ShellSprite.h"

#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/BlockPool.h"
#include "tav/battle/field/RoboBones.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionSprite.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

constexpr double PI = 3.14159265358979323846;

// A block holds a shell with its shared count.
BlockPool& shellBlocks()
{
    static thread_local BlockPool pool(sizeof(ShellSprite) + 64);
    return pool;
}

// The heading of a step, clockwise from straight up.
double heading(double dx, double dy)
{
    return std::atan2(dx, -dy) * 180 / PI;
}

} // namespace

std::shared_ptr<ShellSprite> ShellSprite::create(BattleField& field, std::string_view name)
{
    auto shell = std::allocate_shared<ShellSprite>(BlockPoolAllocator<ShellSprite, shellBlocks>(), field, name);
    // Not in flight yet: the field updates it from its launch on.
    shell->exists = false;
    field.addSortable(shell);
    return shell;
}

void ShellSprite::keepReady()
{
    BlockPool& pool = shellBlocks();
    pool.keepTotal(pool.inUse() + SHELLS_READY);
}

ShellSprite::ShellSprite(BattleField& field, std::string_view shellName)
    : FieldEntity(field.clock)
    , name(shellName)
    , field_(field)
{
    // Drawn above the robos it flies over.
    sortOffset = 1000;
}

int32_t ShellSprite::randomRange(BattleRandom& random, double r)
{
    // Drawn also for no spread, so that every launch takes the same draws from the stream.
    const double u = random.next();
    if (r == 0)
        return 0;
    return zokr::ZoNumber::toInt32(std::floor(u * r - r / 2 + 0.5));
}

int32_t ShellSprite::startShootFromRobo(RoboSprite& shooter, SectionSprite& target, int32_t shellMotion,
                                        std::string_view muzzle, int32_t muzzleBoneIndex, uint32_t shellSpeed,
                                        double rndRange)
{
    shooter.generateSkillMuzzleSprite(muzzle, muzzleBoneIndex);
    fromPos = RoboBones::getBonePosGlobal(shooter, RoboBones::muzzleBone(shooter, muzzleBoneIndex));
    const double sign = shooter.x < target.x ? 1 : -1;
    BattleRandom& random = field_.rules;
    const int32_t spreadX = randomRange(random, rndRange);
    const int32_t spreadY = randomRange(random, rndRange);
    toPos = {target.x + target.width / 2 - sign * AIM_SHORT + spreadX, target.y + target.height / 2 + spreadY};
    motion = shellMotion;
    speed = shellMotion != 0 ? shellSpeed + LINEAR_SPEED_BONUS : shellSpeed;
    return processStartShoot();
}

int32_t ShellSprite::startShoot(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t shellMotion,
                                uint32_t shellSpeed)
{
    fromPos = {double(fromX), double(fromY)};
    toPos = {double(toX), double(toY)};
    motion = shellMotion;
    speed = shellSpeed;
    return processStartShoot();
}

int32_t ShellSprite::processStartShoot()
{
    launched = true;
    exists = true;
    make(fromPos.x, fromPos.y);
    const double dx = toPos.x - fromPos.x;
    const double dy = toPos.y - fromPos.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    midPos = {(fromPos.x + toPos.x) / 2, (fromPos.y + toPos.y) / 2};
    if (motion == 0)
        midPos.y -= ARC_RISE * std::fabs(dx);
    startTime = clock_.now;
    // On the straight-line distance also for the arc, which so covers its longer way in that time.
    duration = speed == 0 ? 0 : zokr::ZoNumber::toUint32(1000 * distance / speed);
    const FieldPoint early = curvePoint(0.01);
    if (early.x != fromPos.x || early.y != fromPos.y)
        rotation = heading(early.x - fromPos.x, early.y - fromPos.y);
    field_.view.shellLaunched(*this);
    return int32_t(duration);
}

FieldPoint ShellSprite::curvePoint(double t) const
{
    const FieldPoint a{fromPos.x + t * (midPos.x - fromPos.x), fromPos.y + t * (midPos.y - fromPos.y)};
    const FieldPoint b{midPos.x + t * (toPos.x - midPos.x), midPos.y + t * (toPos.y - midPos.y)};
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

void ShellSprite::update()
{
    FieldEntity::update();
    if (clock_.dt == 0 || exploded || !launched || disposed)
        return;
    // A flight of 0 ms stands on its end point at once rather than dividing by zero.
    const double elapsed = double(BattleClock::span(startTime, clock_.now));
    const double t = duration == 0 ? 1 : std::min(1.0, elapsed / duration);
    const FieldPoint p = curvePoint(t);
    if (p.x != x || p.y != y)
        rotation = heading(p.x - x, p.y - y);
    make(p.x, p.y);
    if (t >= 1)
        explode();
}

void ShellSprite::explode()
{
    exploded = true;
    rotation = 0;
    mirrored = fromPos.x < toPos.x;
    field_.view.shellExploded(*this);
    // The view plays the explosion on its own picture; the rules are done with the shell.
    dispose();
    if (explodeCallback_) {
        const std::function<void()> callback = std::move(explodeCallback_);
        callback();
    }
}

} // namespace tav
