// The entrance, the aim, the skill-ready pose and the volley cycle of a robo: IDLE counts down the
// reload, SHOOT_READY finds a target, SHOOT fires the volley shot by shot.
#include "tav/battle/field/RoboSprite.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/WeaponDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::ZoNumber;

namespace {

// Index 0 is the name without a digit and index n the one ending in n. The extra element lets
// stateShootNext() use MAX_SHOOT_LOOPS itself as the highest index.
constexpr std::array<std::string_view, RoboSprite::MAX_SHOOT_LOOPS + 1> SHOOT_LOOPS = {
    "shoot_loop",  "shoot_loop1", "shoot_loop2", "shoot_loop3", "shoot_loop4",
    "shoot_loop5", "shoot_loop6", "shoot_loop7", "shoot_loop8", "shoot_loop9"};

// A delay scaled by the shooting-speed rate, cut to an unsigned integer.
int64_t scaled(double ms, double r)
{
    // At a rate of 0.25 a delay of 400 becomes 300, and at -0.5 it becomes 600. The limits in
    // shootingSpeedRate() keep the factor between 0.1 and 1.9, so nothing negative reaches the
    // unsigned conversion.
    return int64_t(ZoNumber::toUint32(ms * (1 - r)));
}

} // namespace

// ---- entrance, aim, skill-ready pose ----

void RoboSprite::stateMoveon(int32_t, int32_t lastTime)
{
    manager_->requestSort();
    if (lastTime == 0) {
        visible = true;
        view().cue(*this, RoboCue::Shown);
        // Summoned and immovable robos do not travel: they are put on their home position and fade
        // in there. The others follow a path home.
        if (summoned || model->def->immovable) {
            if (summoned)
                playAnimeEither("summon_start", "idle_start");
            else
                playAnime("idle_start");
            const FieldPoint home = homePosition();
            make(home.x, home.y);
            // Must come before fade(), which then brings the robo from invisible to full.
            alpha = 0;
            fade(1000, 1);
            enteringByFade_ = true;
            return;
        }
        playAnime("forward_start");
        showSmoke();
        followPathHome(540);
        enteringByFade_ = false;
        return;
    }
    // The flag set on the first pass tells which of the two motions to wait for. Until it ends,
    // the marks, the bar and the next state are held back.
    if (enteringByFade_ ? isFading() : existsPathMotion())
        return;
    view().cue(*this, RoboCue::CombineMarkShown);
    view().cue(*this, RoboCue::BarShown);
    changeState(STATE_PSYCH, 100);
    // SectionGroup::roboAppeared() merely counts the newcomer, so its share in a bingo is worked
    // out here, once the entrance is over.
    ownGroup().updateBingo();
}

void RoboSprite::statePsych(int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    playAnime("psych_start");
    // Comes before calcReload(), which reads target for the reload rate. When nothing is chosen
    // the robo goes on without a new target.
    if (SectionSprite* chosen = chooseTarget())
        setTarget(chosen, false);
    // The pose and the wait after it together fill about half a reload, within limits. A reload of
    // 3000 gives w 1500, aim 1100 and wait 400; one of 600 gives w 300, aim 500 and wait 100.
    const int32_t w = calcReload() / 2;
    const int32_t aim = std::min(1100, std::max(500, w));
    const int32_t wait = std::min(900, std::max(100, w - aim));
    addStateCallback(aim, [this, wait] {
        playAnime("psych_finish");
        changeState(STATE_SHOOT_READY, wait);
    });
    if (!model->introSpeech.empty())
        view().cue(*this, RoboCue::IntroSpeech);
}

void RoboSprite::stateSkillReady(int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    const std::optional<std::vector<int32_t>>& voices = model->def->skillReadyVoiceIds;
    if (voices && !voices->empty()) {
        const size_t pick = size_t(std::floor(field().looks.next() * double(voices->size())));
        view().voice(*this, (*voices)[std::min(pick, voices->size() - 1)]);
    }
    playAnime("psych_start");
    addStateCallback(300, [this] { playAnime("psych_loop"); });
    // The old aura goes first, so that two cannot overlap. The gauge may have been drained since
    // the pose began, which sets SKILLREADY_NONE, and then no new aura appears.
    addStateCallback(350, [this] {
        view().cue(*this, RoboCue::AuraDisposed);
        if (skillReady == SKILLREADY_NONE)
            return;
        view().cue(*this, RoboCue::AuraShown);
        manager_->requestSort();
        playChargeSound();
    });
    addStateCallback(800, [this] { skillReady = SKILLREADY_ALREADY; });
    addStateCallback(1100, [this] { playAnime("psych_finish"); });
    addStateCallback(1300, [this] {
        playAnime("idle_start");
        // Part of the reload counts as served by the pose: 2500 leaves a wait of 1500, and a
        // reload of up to 1000 leaves none.
        changeState(STATE_SHOOT_READY, std::max(0, calcReload() - 1000));
    });
}

// ---- the volley cycle ----

int32_t RoboSprite::calcReload()
{
    // The rate is a percent that shortens the reload: 2000 at a rate of 200 becomes 1000, and in
    // hurry-up mode 300.
    const int32_t rate = ZoNumber::toInt32(section_->calcReloadRate(target));
    int32_t reload = ZoNumber::toInt32(double(model->getWeaponReload()) * 100 / rate);
    if (arranger().isHurryUpMode())
        reload = ZoNumber::toInt32(reload * 0.3);
    return reload;
}

double RoboSprite::shootingSpeedRate() const
{
    // A status total of 30 gives 0.3, which plays the shooting animations at 1.3 times the speed
    // and cuts the delays to 0.7. The limits keep both 1 + r and 1 - r at 0.1 or more.
    return std::min(std::max(0.01 * model->totalStatusModifier(SkillDef::ABILITY_ATTACK_SPEED), -0.9), 0.9);
}

void RoboSprite::stateIdle(int32_t currentTime, int32_t lastTime)
{
    if (lastTime == 0) {
        // A robo away from its cell goes home first, and the reload starts with the next entry
        // into this state.
        if (!isInHomePos()) {
            changeState(STATE_WALKHOMING);
            return;
        }
        // stateSkillReady() moves the mark on to SKILLREADY_ALREADY, so the next idle counts down
        // the reload and does not strike the pose again.
        if (skillReady == SKILLREADY_JUST_FULL) {
            changeState(STATE_SKILL_READY);
            return;
        }
        if (model->isAirRobo())
            view().affect(*this, Affection::SwingSlow, -1);
        // Fixed once on entry; a change of reload rate or a start of hurry-up mode takes effect
        // with the next idle.
        idleEndTime = calcReload();
        playAnime("idle_start");
    } else {
        if (isPassed(120, currentTime, lastTime) && field().options.idlingAnimeOff)
            setAnimeSuspended(true);
        if (idleEndTime <= currentTime) {
            if (model->isAirRobo())
                view().affect(*this, Affection::None, 0);
            callStateCallback(true);
            changeState(STATE_SHOOT_READY);
            return;
        }
    }
    // A knockedDamageTime of 0 is the request for the knocked pose. Setting it to a time at the
    // end of this method answers the request, so the pose does not start again on the next pass.
    if (knockedDamageTime != 0 || stateChanged)
        return;
    playAnime("knocked_start");
    view().affect(*this, Affection::Crash, 280);
    addStateCallback(440, [this] {
        // With idling animation switched off the robo is frozen by now, so it is released for the
        // change back to idle and frozen again 180 later.
        if (field().options.idlingAnimeOff) {
            setAnimeSuspended(false);
            addStateCallback(180, [this] { setAnimeSuspended(true); });
        }
        playAnime("idle_start");
        if (model->isAirRobo())
            view().affect(*this, Affection::SwingSlow, -1);
    });
    knockedDamageTime = int64_t(clock_.now + 800u);
}

void RoboSprite::stateShootReady(int32_t, int32_t)
{
    // Without a target the state does not change, so the search is repeated on the next pass.
    if (SectionSprite* chosen = chooseTarget())
        arranger().startShoot(*section_, *chosen);
}

void RoboSprite::stateShoot(int32_t, int32_t lastTime)
{
    if (lastTime != 0)
        return;
    // A volley that cannot start goes back to idle for a whole reload and earns no gauge.
    if (!hasTarget() || model->applyStatusModifier(SkillDef::ABILITY_ATTACKOFF, SkillDef::FLAG_SHOOT)) {
        changeState(STATE_IDLE, 100);
        return;
    }
    const double r = shootingSpeedRate();
    playAnime("shoot_start", 1 + r);
    shootAnimeIndex = 0;
    repeatCount = 0;
    const WeaponDef& weapon = *model->weapondef;
    // The first shot waits for ready plus one interval: 300 and 200 at a rate of 0.25 make 375.
    addStateCallback(scaled(double(weapon.ready) + weapon.interval, r), [this] { stateShootNext(); });
}

void RoboSprite::stateShootNext()
{
    const double r = shootingSpeedRate();
    // Counted before the test, so a repeat of 3 fires on calls 1 to 3, and call 4 ends the volley
    // with repeatCount at 4.
    ++repeatCount;
    const WeaponDef& weapon = *model->weapondef;
    if (!hasTarget() || repeatCount > weapon.repeat) {
        playAnime("shoot_finish", 1 + r);
        changeState(STATE_IDLE, scaled(450, r));
        // Turns the number of robos on this side into an index: 3 robos give 2, while 0 robos or
        // more than the table holds go to its nearest end.
        const size_t robos = size_t(std::clamp(ownGroup().getRoboNum(), 1, int32_t(numSpRates.size()))) - 1;
        // The gauge gain follows the time the volley takes. A reload of 2000 and an interval of
        // 250 with repeatCount 4 make 3000, which times 0.037 is 111, before the percent for the
        // number of robos. A volley cut short by a lost target has a lower count and earns less.
        int32_t gain = ZoNumber::toInt32(
            ZoNumber::toInt32(double(weapon.reload) + double(weapon.interval) * repeatCount) * 0.037);
        gain = ZoNumber::toInt32(gain * numSpRates[robos] / 100.0);
        addSp(gain);
        return;
    }
    // Wraps round, so with a length of 3 the shots use 0, 1, 2 and then 0 again. shootAnimeLength
    // must not be 0.
    const int32_t idx = shootAnimeIndex % shootAnimeLength;
    ++shootAnimeIndex;
    playAnime(SHOOT_LOOPS[size_t(std::min(idx, int32_t(MAX_SHOOT_LOOPS)))], 1 + r);
    view().cue(*this, RoboCue::MuzzleFlash, idx);
    const int32_t hitDelay = int32_t(scaled(model->rsrcDef->shootHitDelay, r));
    // Goes on the clock and not through addStateCallback(), so the hit is not bound to the
    // shooting state; isStateAlive() is asked when it falls due.
    clock_.scheduleCallback(
        hitDelay,
        [this] {
            if (isStateAlive())
                hitScheduled();
        },
        this);
    addStateCallback(scaled(weapon.interval, r), [this] { stateShootNext(); });
}

void RoboSprite::hitScheduled()
{
    // The target may have fallen or left during the hit delay, and the shot then passes without
    // effect, damage or sound.
    if (!target || !target->isRoboAvailable())
        return;
    const RoboSprite& victim = *target->getRobo();
    const double jitterX = field().looks.next() * 12 - 6;
    const double jitterY = field().looks.next() * 24 - 12;
    // The effect is placed before the damage is dealt, because the position is read from the
    // victim and the damage may change the victim.
    view().impact(*this, calcImpactEffectPos(victim, jitterX, jitterY));
    damageForTarget();
    view().sound(model->weapondef->sound, 1, this, CANVAS_WIDTH / 2);
}

FieldPoint RoboSprite::calcImpactEffectPos(const RoboSprite& victim, double jitterX, double jitterY)
{
    FieldPoint at = victim.getPosWithOffset();
    // A victim on the player's side faces left, so its hit point lies 30 to the left of it, or 46
    // for a large one, and on the enemy's side as far to the right. For a height of 100 the point
    // is 40 further up, before the jitter.
    const double towardsFront = victim.playerSide() ? -1 : 1;
    at.x += (victim.isLargeRobo() ? 46 : 30) * towardsFront + jitterX;
    at.y -= 0.4 * victim.height + jitterY;
    return at;
}

bool RoboSprite::isLargeRobo() const
{
    return model->def->size == RoboDef::SIZE_LARGE;
}

int32_t RoboSprite::getWeaponRangeType() const
{
    return model->weapondef->rangeType;
}

} // namespace tav
