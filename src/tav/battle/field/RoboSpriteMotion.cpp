// How a robo moves when it is not firing: the three ways home, the stun of a skill hit, the
// knockback motions, the victory run, death with the drops it releases, and the escape.
#include "tav/battle/field/RoboSprite.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboDropSprite.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/RoboDef.h"

#include "zokr/util/ZoNumber.h"
#include "zokr/util/ZoU.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::ZoNumber;

namespace {

constexpr double PI = 3.14159265358979323846;

} // namespace

// The old path is cleared first, so the robo heads straight for its cell's centre and does not
// finish earlier nodes.
void RoboSprite::followPathHome(double speed)
{
    clearPath();
    addPathNode(section_->x + section_->width / 2, section_->y + section_->height / 2);
    followPath(speed);
}

// ---- the ways home ----

void RoboSprite::stateJumpHoming(int32_t currentTime, int32_t lastTime)
{
    // dx and dy point from the robo's centre to the centre of its cell, and are measured anew each
    // step.
    const int32_t dx = ZoNumber::toInt32(section_->x + section_->width / 2 - centerX());
    const int32_t dy = ZoNumber::toInt32(section_->y + section_->height / 2 - centerY());
    const int32_t d = ZoNumber::toInt32(std::sqrt(double(dx) * dx + double(dy) * dy));
    manager_->requestSort();
    if (lastTime == 0) {
        // Both branches name the same two labels; jumpAfterSlash only reverses their order.
        if (jumpAfterSlash)
            playAnimeEither("jump_start", "back_start");
        else
            playAnimeEither("back_start", "jump_start");
        becomeFloating(true);
        // Clockwise from straight up the screen: right 90, down 180, left -90.
        const double a = std::atan2(double(dx), -double(dy)) * 180 / PI;
        // Speed grows with distance up to a cap: 200 away gives 700, while 400 away gives 950, or
        // 800 for a large robo. The flight time follows from it, about 286 ms for the 200.
        const int32_t v = std::min(isLargeRobo() ? 800 : 950, ZoNumber::toInt32(3.5 * d));
        const uint32_t flight = ZoNumber::toUint32(1000.0 * d / v);
        // The pull works across the line of flight. Its strength comes from the speed held between
        // 700 and 850, so it lies between 1750 and 2125, and its sign depends on whether the cell
        // is to the left or right, which bends both arcs to the same side of the screen.
        const int32_t g = ZoNumber::toInt32(std::min(std::max(700, v), 850) * 2.5 * (a < 0 ? 1 : -1));
        // This sideways speed cancels the pull exactly at the end of the flight, so the arc meets
        // the straight line at the cell. For a pull of 1750 over 286 ms it is about 250 the
        // opposite way.
        const int32_t u = ZoNumber::toInt32(-g * 0.5 * flight / 1000);
        // Both vectors are built as if the flight went along +x and are then turned. The angle
        // counts from straight up, hence the 90 taken off: a cell directly to the right has 90 and
        // needs no turn.
        const zokr::ZoVector vel = zokr::ZoU::rotatePoint(v, u, 0, 0, a - 90);
        const zokr::ZoVector acc = zokr::ZoU::rotatePoint(0, g, 0, 0, a - 90);
        velocity = {vel.x, vel.y};
        acceleration = {acc.x, acc.y};
        // Kept from the start because dx changes sign once the robo has flown past its cell, which
        // is how passing is noticed.
        jumpHomingToRight = dx > 0;
        return;
    }
    const double speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    const bool passed = jumpHomingToRight ? dx < 0 : dx > 0;
    // The flight ends when the robo is within three ticks' travel of the cell, has passed it
    // sideways, or has been in the air for 3500 ms. The last two keep a missed landing from flying
    // on.
    if (currentTime < 3500 && !(d < speed * clock_.dt * 3) && !passed)
        return;
    const FieldPoint home = homePosition();
    // The landing test is loose, so the robo is set exactly on its home position, and speed and
    // pull are cleared so that it does not drift on in the idle state.
    make(home.x, home.y);
    becomeFloating(false);
    velocity = {};
    acceleration = {};
    if (jumpAfterSlash)
        playAnimeEither("land_start", "back_finish");
    else
        playAnimeEither("back_finish", "land_start");
    changeState(STATE_IDLE, 600);
}

// The first step starts the path, and later steps only wait for it to finish. A robo already at
// home goes idle without the walk animation.
void RoboSprite::stateWalkHoming(int32_t, int32_t lastTime)
{
    if (lastTime == 0) {
        if (isInHomePos()) {
            changeState(STATE_IDLE);
            return;
        }
        playAnime("forward_start");
        followPathHome(160);
        return;
    }
    if (existsPathMotion())
        return;
    velocity = {};
    changeState(STATE_IDLE, 100);
}

// Works like stateWalkHoming but three times as fast, 480 against 160, and with smoke.
void RoboSprite::stateDashHoming(int32_t, int32_t lastTime)
{
    if (lastTime == 0) {
        if (isInHomePos()) {
            changeState(STATE_IDLE, 100);
            return;
        }
        playAnime("forward_start");
        showSmoke();
        followPathHome(480);
        return;
    }
    if (existsPathMotion())
        return;
    velocity = {};
    changeState(STATE_IDLE, 100);
}

void RoboSprite::stateDamaged(int32_t currentTime, int32_t lastTime)
{
    if (lastTime == 0) {
        playAnime("knocked_start");
        view().affect(*this, Affection::Crash, 350);
    }
    // isPassed is given both times so that it can pick out the step that crosses 250 ms; steps
    // need not land on that value.
    if (isPassed(250, currentTime, lastTime))
        changeState(STATE_IDLE, 200);
}

// ---- knockbacks ----

void RoboSprite::knockbackMotion(double x1, double y1, double speed1, double x2, double y2, double speed2)
{
    playAnime("knocked_start");
    clearPath();
    // Both points are offsets from the centre where the robo stands now. The second is not
    // measured from the first, so 60 and then 80 means 20 further.
    addPathNode(centerX() + x1, centerY() + y1, speed1);
    addPathNode(centerX() + x2, centerY() + y2, speed2);
    followPath();
    view().affect(*this, Affection::Crash, 400);
}

void RoboSprite::mostKnockback(bool rear, bool front, bool right)
{
    // A state parameter of 2 throws the robo three times as far at three times the speed: 240 at
    // 720 instead of 80 at 240. The last 20 pixels run at half speed.
    const bool far = stateParam == 2;
    const double m = far ? 240 : 80;
    const double h = far ? 36 : 8;
    const double k = far ? 8 : 4;
    const double j = far ? 180 : 60;
    const double v = far ? 720 : 240;
    // Offsets as a player robo sees them: its rear is +x and its right +y; an enemy robo mirrors x,
    // and y as well when thrown sideways.
    const double sx = playerSide() ? 1 : -1;
    // The first flag set decides, in the order rear, front, right. With none set the robo is
    // thrown to its left.
    if (rear)
        knockbackMotion(sx * (m - 20), -(h + 2), v, sx * m, -h, v / 2);
    else if (front)
        knockbackMotion(-sx * (m - 20), h - 2, v, -sx * m, h, v / 2);
    else if (right)
        knockbackMotion(sx * (k - 2), sx * (j - 20), v, sx * k, sx * j, v / 2);
    else
        knockbackMotion(sx * (k - 2), -sx * (j - 20), v, sx * k, -sx * j, v / 2);
}

// Thrown 60 to the rear at speed 240 and 20 more at 120, then walks home. The walk is needed
// because the throw moves the sprite and not its cell.
void RoboSprite::stateKnockback(int32_t currentTime, int32_t lastTime)
{
    const double sx = playerSide() ? 1 : -1;
    if (lastTime == 0)
        knockbackMotion(sx * 60, -6, 240, sx * 80, -8, 120);
    if (isPassed(450, currentTime, lastTime))
        changeState(STATE_WALKHOMING, 300);
}

// The x sign is reversed against stateKnockback, so the robo is pulled towards the opposing side.
void RoboSprite::stateKnockbackFront(int32_t currentTime, int32_t lastTime)
{
    const double sx = playerSide() ? 1 : -1;
    if (lastTime == 0)
        knockbackMotion(-sx * 60, 6, 240, -sx * 80, 8, 120);
    if (isPassed(450, currentTime, lastTime))
        changeState(STATE_WALKHOMING, 300);
}

// Here y is mirrored too, because an enemy robo faces the other way and its right is up the
// screen.
void RoboSprite::stateKnockbackRight(int32_t currentTime, int32_t lastTime)
{
    const double sx = playerSide() ? 1 : -1;
    if (lastTime == 0)
        knockbackMotion(sx * 6, sx * 40, 240, sx * 8, sx * 60, 120);
    if (isPassed(450, currentTime, lastTime))
        changeState(STATE_WALKHOMING, 300);
}

void RoboSprite::stateKnockbackLeft(int32_t currentTime, int32_t lastTime)
{
    const double sx = playerSide() ? 1 : -1;
    if (lastTime == 0)
        knockbackMotion(sx * 6, -sx * 40, 240, sx * 8, -sx * 60, 120);
    if (isPassed(450, currentTime, lastTime))
        changeState(STATE_WALKHOMING, 300);
}

void RoboSprite::stateKnockbackMostRear(int32_t currentTime, int32_t lastTime)
{
    if (lastTime == 0)
        mostKnockback(true, false, false);
    if (isPassed(450, currentTime, lastTime))
        changeState(STATE_WALKHOMING, 300);
}

void RoboSprite::stateKnockbackMostFront(int32_t currentTime, int32_t lastTime)
{
    if (lastTime == 0)
        mostKnockback(false, true, false);
    if (isPassed(450, currentTime, lastTime))
        changeState(STATE_WALKHOMING, 300);
}

void RoboSprite::stateKnockbackMostRight(int32_t currentTime, int32_t lastTime)
{
    if (lastTime == 0)
        mostKnockback(false, false, true);
    if (isPassed(450, currentTime, lastTime))
        changeState(STATE_WALKHOMING, 300);
}

// Three false flags are how mostKnockback is told to throw left.
void RoboSprite::stateKnockbackMostLeft(int32_t currentTime, int32_t lastTime)
{
    if (lastTime == 0)
        mostKnockback(false, false, false);
    if (isPassed(450, currentTime, lastTime))
        changeState(STATE_WALKHOMING, 300);
}

// ---- the end of a battle ----

void RoboSprite::stateOvercome(int32_t currentTime, int32_t lastTime)
{
    if (lastTime == 0) {
        // Reset on entry, so the end-of-run test below cannot act on a flag left from an earlier
        // run.
        overcomeRunning_ = false;
        // Only the label depends on it, so the draw comes from the view's stream.
        playAnime(field().looks.next() < 0.65 ? "psych_start" : "psych_loop");
    }
    if (isPassed(680, currentTime, lastTime)) {
        playAnime("psych_end");
        view().cue(*this, RoboCue::AuraDisposed);
        // The cell's bit is taken out of both groups' masks before the robo leaves, so opponents
        // are no longer drawn to a cell it is about to vacate.
        const uint32_t bit = section_->getBit();
        ownGroup().removeConcentratedSections(bit);
        opposingGroup().removeProvokeOpponentSections(bit);
    }
    // An immovable robo does not run: it fades out over 800 ms where it stands, and is disposed of
    // on a later step when the fade is over.
    if (model->def->immovable) {
        if (isPassed(800, currentTime, lastTime)) {
            playAnime("idle_start");
            fade(800, 0);
        } else if (currentTime > 800 && !isFading()) {
            dispose();
        }
        return;
    }
    if (isPassed(1000, currentTime, lastTime)) {
        playAnime("forward_start");
        showSmoke();
        clearPath();
        // The goal lies beyond the edge the robo faces: left of the screen for the player, right
        // of it for the enemy.
        const double toX = playerSide() ? -2 * width : CANVAS_WIDTH + width;
        addPathNode(toX, section_->y + section_->height / 2);
        followPath(650);
        overcomeRunning_ = true;
    } else if (overcomeRunning_ && !existsPathMotion()) {
        dispose();
    }
}

void RoboSprite::stateWaitOvercome(int32_t, int32_t lastTime)
{
    if (lastTime == 0)
        playAnime("idle_start");
}

void RoboSprite::stateCrash(int32_t, int32_t lastTime)
{
    if (lastTime == 0)
        processStateCrash("crash_start", "rob_dead");
}

void RoboSprite::processStateCrash(std::string_view animeLabel, std::string_view effectName,
                                   std::function<void()> callback)
{
    // Both drops are released at the start of the crash but fly only when the animation has had
    // its 1100 ms. Either pointer may be null.
    for (const auto& drop : {dropEnergySprite, dropRewardSprite})
        if (drop)
            drop->release();
    view().sound("crash", 0.7);
    // A robo that blows itself up crashes without an animation of its own.
    if (!animeLabel.empty())
        playAnime(animeLabel);
    view().affect(*this, Affection::Crash, 1500);
    const FieldPoint anchor = getPosWithOffset();
    view().effect(effectName, {anchor.x, anchor.y - 30}, isLargeRobo() ? 1 : 0.7);
    // Kept on the robo, so that the step itself captures nothing that needs the heap.
    crashCallback_ = std::move(callback);
    // The caller's callback runs before the drops fly and the state is cleared. Removal from the
    // cell comes last, since the lines before it still use the robo and section_.
    addStateCallback(1100, [this] {
        if (crashCallback_)
            crashCallback_();
        for (const auto& drop : {dropEnergySprite, dropRewardSprite})
            if (drop)
                drop->fly();
        changeState(STATE_NONE);
        section_->checkGroundDestory();
        removeGroundDamageEffect();
        arranger().removeRobo(*section_);
    });
}

// The first step schedules the whole escape, and later steps have nothing to do.
void RoboSprite::stateEscape(int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    playAnime("psych_start");
    addStateCallback(300, [this] { playAnime("psych_loop"); });
    addStateCallback(900, [this] { playAnime("psych_finish"); });
    addStateCallback(1000, [this] {
        playAnimeEither("back_start", "jump_start");
        becomeFloating(true, 0.1);
        hideAtEscape();
        const bool player = playerSide();
        // Speed is twice the distance left to the robo's own edge, so a robo 300 short of it gets
        // 600, and near and far robos need a similar time to get there.
        const double speed = player ? 2 * (CANVAS_WIDTH - x) : 2 * (x + width);
        // An escaping robo leaves to its rear, the player's to the right, opposite to the victory
        // run.
        const double toX = player ? section_->width / 2 + CANVAS_WIDTH : section_->width / 2 - width;
        clearPath();
        addPathNode(toX, section_->y + section_->height / 2);
        followPath(speed);
        // The path has to be running already, because the length of the arc is taken from its
        // arrival time. The height is the distance from the screen's top to the robo's lower edge.
        view().affect(*this, Affection::ParabolaYLow, ZoNumber::roundedInt(1.5 * calculatePathArrivalTime()),
                      -(y + height));
    });
    addStateCallback(2100, [this] {
        changeState(STATE_NONE);
        arranger().removeRobo(*section_);
    });
}

} // namespace tav
