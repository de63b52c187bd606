/*
 * Builds a robo on its cell and drives it once a frame until it is disposed. A frame runs in a
 * fixed order: death check, model and periodic gains, time stop, reserved skill order, then the
 * function of the current state and the callbacks that are due. A state change only records the
 * new state and its start time; the entry work waits for the first frame after that time,
 * signalled by `stateChanged`. Times are unsigned game-clock milliseconds compared through
 * BattleClock. Numbers are kept in the model, and changes to them are passed to the view as cues.
 */
#include "tav/battle/field/RoboSprite.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/BlockPool.h"
#include "tav/battle/field/RoboDropSprite.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/VectorStash.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tav {

using zokr::ZoNumber;

namespace {

constexpr size_t STATE_CALLBACK_RESERVE = 16;
constexpr size_t SKILL_TARGET_RESERVE = 18;
// A few phases of a skill use, each with its marker and a group or two.
constexpr size_t SAVED_CHOICE_RESERVE = 8;

// Whether a skill the robo may use keeps its group choices for a whole use.
bool keepsGroupChoices(const RoboDef& def)
{
    if (!def.skills)
        return false;
    // The whole list is searched, not just the current skill, because the rotation may switch to
    // another entry later and the room for saved choices is taken once, in the constructor.
    return std::any_of(def.skills->begin(), def.skills->end(), [](int32_t id) {
        const auto skill = GameSetting::getSkillDef(id);
        return skill && skill->useSameGroupAbility;
    });
}

// Blocks for robos and for their drops, each with its shared count.
BlockPool& roboBlocks()
{
    // The 64 bytes on top of the object leave room for the control block, which allocate_shared
    // puts into the same allocation. Being thread_local, each thread draws on a pool of its own.
    static thread_local BlockPool pool(sizeof(RoboSprite) + 64);
    return pool;
}

BlockPool& dropBlocks()
{
    static thread_local BlockPool pool(sizeof(RoboDropSprite) + 64);
    return pool;
}

std::string text(bool b)
{
    return b ? "true" : "false";
}

} // namespace

std::shared_ptr<RoboSprite> RoboSprite::create(std::shared_ptr<RoboModel> model, SectionSprite& section,
                                               BattleSession& manager)
{
    // Creation takes two stages because createDrops calls shared_from_this, which throws until a
    // shared_ptr owns the object. A robo made by the constructor alone would have no drops, no
    // place in the field's sorting and no entrance.
    auto robo = std::allocate_shared<RoboSprite>(BlockPoolAllocator<RoboSprite, roboBlocks>(), std::move(model), section,
                                                 manager);
    robo->createDrops();
    robo->field().addSortable(robo);
    robo->placed();
    return robo;
}

RoboSprite::RoboSprite(std::shared_ptr<RoboModel> m, SectionSprite& section, BattleSession& manager)
    : FieldEntity(section.group->field().clock)
    , model(std::move(m))
    , section_(&section)
    , manager_(&manager)
{
    model->clock = &clock_;
    // Dated one spacing back so that the first number has no earlier one to keep clear of:
    // entering at 1000 gives 800, and the 200 ms are already over.
    lastDamagePopupTime = clock_.now - uint32_t(POPUP_SPACING);
    stateCallbackList_ = VectorStash<StateCallback>::take(STATE_CALLBACK_RESERVE);
    skillTargets = VectorStash<SectionSprite*>::take(SKILL_TARGET_RESERVE);
    if (model->def && keepsGroupChoices(*model->def))
        savedChoosenAbilities_ = VectorStash<SavedChoice>::take(SAVED_CHOICE_RESERVE);
    // The path takes its room with its first node: a robo takes it here, at its entry, rather
    // than when it first walks.
    addPathNode(0, 0);
    clearPath();
    y = CANVAS_HEIGHT * 2;
    const bool large = model->isLargeRobo();
    width = large ? LARGE_WIDTH : SMALL_WIDTH;
    height = large ? LARGE_HEIGHT : SMALL_HEIGHT;
    offset.x = -width / 2;
    // A small robo gets -128 + 32 = -96 and a large one -192 + 32 + 38 = -122; an air robo sits 12
    // further down, so a small one gets -84.
    offset.y = -height + 32 + (large ? 38 : 0) + (model->isAirRobo() ? 12 : 0);
    // The model must be set up before it is handed in, since its skill definition is read here.
    skillStateFunc = SkillMoveTable::find(model->skilldef->type);
    // The armature tells which shoot-loop variants it has; the first label always counts.
    static constexpr std::array<std::string_view, MAX_SHOOT_LOOPS> variants = {
        "shoot_loop1", "shoot_loop2", "shoot_loop3", "shoot_loop4", "shoot_loop5",
        "shoot_loop6", "shoot_loop7", "shoot_loop8", "shoot_loop9"};
    // The count starts at 1 and stops at the first missing label, so a gap hides later variants:
    // with loops 1 to 3 and 5 on the armature the result is 4. All nine give 10.
    for (std::string_view label : variants) {
        if (!view().playAnime(*this, label))
            break;
        ++shootAnimeLength;
    }
}

RoboSprite::~RoboSprite()
{
    VectorStash<StateCallback>::give(stateCallbackList_);
    VectorStash<SectionSprite*>::give(skillTargets);
    VectorStash<SavedChoice>::give(savedChoosenAbilities_);
}

void RoboSprite::keepReady()
{
    // keepTotal takes a total, so the blocks in use are added to the reserve: with 5 robos out the
    // pool is asked for 23.
    roboBlocks().keepTotal(roboBlocks().inUse() + ROBOS_READY);
    dropBlocks().keepTotal(dropBlocks().inUse() + ROBOS_READY);
}

void RoboSprite::createDrops()
{
    const auto self = std::static_pointer_cast<RoboSprite>(shared_from_this());
    if (model->dropEnergy > 0) {
        dropEnergySprite = std::allocate_shared<RoboDropSprite>(BlockPoolAllocator<RoboDropSprite, dropBlocks>(), clock_,
                                                                view(), *manager_, RoboDropSprite::Kind::Energy,
                                                                model->dropEnergy);
        dropEnergySprite->carry(self);
        field().addSortable(dropEnergySprite);
    }
    if (model->existsDropReward()) {
        dropRewardSprite = std::allocate_shared<RoboDropSprite>(BlockPoolAllocator<RoboDropSprite, dropBlocks>(), clock_,
                                                                view(), *manager_, RoboDropSprite::Kind::Reward, 0);
        dropRewardSprite->sortOffset = 200;
        dropRewardSprite->carry(self);
        field().addSortable(dropRewardSprite);
    }
}

BattleField& RoboSprite::field() const
{
    return section_->group->field();
}

FieldView& RoboSprite::view() const
{
    return field().view;
}

BattleArranger& RoboSprite::arranger() const
{
    return manager_->getArranger();
}

SectionGroup& RoboSprite::ownGroup() const
{
    return *section_->group;
}

SectionGroup& RoboSprite::opposingGroup() const
{
    return manager_->getEnemyGroup(*section_->group);
}

bool RoboSprite::playerSide() const
{
    return section_->playerSide();
}

void RoboSprite::setSection(SectionSprite& cell)
{
    // Group, field and side are all looked up through the cell, so they change with this
    // assignment. The robo's x and y stay; only its home position moves.
    section_ = &cell;
    manager_->requestSort();
}

void RoboSprite::setHp(int32_t hp)
{
    // The value is stored as given, without clamping, and no crash starts here: processUpdate
    // reacts to an HP of 0 or less on its next run.
    model->hp = hp;
    view().cue(*this, RoboCue::HpChanged, hp);
}

void RoboSprite::setSp(double sp)
{
    model->sp = sp;
    view().cue(*this, RoboCue::SpChanged, sp);
}

int32_t RoboSprite::sortIndex() const
{
    // Floating lifts the robo 10000 places in the order. The sum is done unsigned so that an
    // overflow wraps instead of being undefined.
    return int32_t(uint32_t(FieldEntity::sortIndex()) + (floating ? 10000u : 0u));
}

bool RoboSprite::playAnime(std::string_view label, double speed, std::string_view next)
{
    return view().playAnime(*this, label, speed, next);
}

void RoboSprite::playAnimeEither(std::string_view label, std::string_view fallback, double speed)
{
    if (!playAnime(label, speed))
        playAnime(fallback, speed);
}

void RoboSprite::reportError(const std::string& what)
{
    field().report(what, model->toString() + " - " + std::to_string(state));
}

// ---- the driver ----

void RoboSprite::update()
{
    try {
        processUpdate();
    } catch (const std::exception& error) {
        reportError(error.what());
        // Leaving a skill picks the next one and looks up its move, so the way out can throw as
        // well; that second error is reported without another attempt. A robo already crashing,
        // escaping or dashing home keeps its state, as changeState turns the request down.
        try {
            changeState(STATE_DASHHOMING);
        } catch (const std::exception& again) {
            field().report(again.what(), model->toString());
        }
    }
}

void RoboSprite::processUpdate()
{
    FieldEntity::update();
    const uint32_t now = clock_.now;

    if (model->hp <= 0) {
        // A dead robo first finishes a running skill or counter and must be within 67 of home on
        // both axes before it crashes.
        if (isStateAlive() && !isStateSkillAndNotWaiting() && !isStateCounter() && isInHomePos(67)) {
            startCrash();
        } else if (!waitForCrash) {
            // This flag limits the watchdog to one per robo. The branch is also reached on the
            // frame after a normal crash began, because that state lacks the alive bit; the
            // callback's own alive test then makes it do nothing.
            waitForCrash = true;
            clock_.scheduleCallback(
                CRASH_WATCHDOG,
                [this] {
                    if (!isStateAlive())
                        return;
                    const int32_t skillId = model->skilldef ? model->skilldef->id : 0;
                    field().report("waitForCrash too long. robo:" + std::to_string(model->roboId)
                                       + ", skill:" + std::to_string(skillId) + ", state:" + std::to_string(state)
                                       + ", inHomePos:" + text(isInHomePos(40)) + ", x:" + ZoNumber::toText(x)
                                       + ", y:" + ZoNumber::toText(y) + ", hp:" + std::to_string(model->hp),
                                   model->toString());
                    startCrash();
                },
                this);
        }
    }

    if (isStateAlive()) {
        model->update();
        if (BattleClock::isBefore(nextPeriodTime, now)) {
            // Stepping from the due time rather than from now keeps the rhythm: due at 4000 and
            // seen at 4010, the next is due at 6000. A backlog is worked off one period per frame.
            nextPeriodTime += PERIOD;
            updatePeriod();
        }
    }

    if (isStateActable()) {
        // Only actable states are frozen, so a skill under way runs on and the stop takes hold
        // afterwards. Death, modifiers and periodic gains above still proceed. `lastElapsed` is
        // left alone, so a time mark passed during the stop is still noticed by the first state
        // call after it.
        if (isTimeStopped()) {
            if (!animeSuspended) {
                setAnimeSuspended(true);
                showTimeStopEffect();
            }
            return;
        }
        if (timeStoppedTime != 0)
            endTimeStop();
    }

    if (skillReservingTime >= 0) {
        view().cue(*this, RoboCue::SkillReadyShown, 0);
        // An order lapses once it is more than 5000 ms old or its target is gone; until then it is
        // tried again each frame.
        const bool expired =
            BattleClock::span(uint32_t(skillReservingTime), now) > RESERVATION_LIMIT;
        if (isSkillTargetLost() || expired) {
            popupNoTargetBalloon();
            clearSkillTargets();
            arranger().releaseSacrificeCards(*this);
        } else if (canStartSkill()) {
            skillReservingTime = -1;
            changeState(STATE_SKILL);
            return;
        }
    }

    const int32_t elapsed = BattleClock::span(stateTime, now);
    // A state requested with a delay has not begun yet. Until it does, the robo keeps the velocity
    // and acceleration of the state it left.
    if (elapsed <= 0)
        return;

    if (stateChanged && state == STATE_SKILL) {
        // Unless the skill has begun, `stateChanged` is not cleared here, so the entry is tried
        // again on a later frame.
        if (startSkill() != SkillStart::Begun)
            return;
    } else if (stateChanged) {
        doCounter = false;
    }

    if (stateChanged) {
        sortOffset = 0;
        velocity = {};
        acceleration = {};
        becomeFloating(false);
        // This must read the waiting time before it is zeroed below: cards held for a skill that
        // was kept waiting are given back when another state, or the skill itself, is entered.
        if (stateWaitingTime > 0 && sacrificeCardMap)
            arranger().releaseSacrificeCards(*this);
        if (field().options.idlingAnimeOff && state != STATE_IDLE && !isTimeStopped())
            setAnimeSuspended(false);
        lastElapsed = 0;
    }
    stateChanged = false;
    stateWaitingTime = 0;
    isWaitingCounter = false;
    // The low byte picks the function and the higher bits are the state flags: 3331 is 0x100 +
    // 0x400 + 0x800 + 3, so slot 3. A new state needs a low byte that no other state uses.
    const StateFunc func = stateFuncs()[state & 255];
    (this->*func)(elapsed, lastElapsed);
    // With both times a state can fire a step once: for a mark at 300, a frame going from 290 to
    // 306 passes it and the next does not. A mark at 0 never passes, as the last time starts at 0.
    lastElapsed = elapsed;
    callStateCallback(false);
}

void RoboSprite::startCrash()
{
    changeState(STATE_CRASH, 10);
    arranger().crashRobo(*this);
    arranger().releaseSacrificeCards(*this);
}

void RoboSprite::updatePeriod()
{
    // The robo count is held to 1 to 9 to index the rate table. Three robos give 130 percent, so a
    // column bingo of 2 adds 40 * 130 / 100 = 52 to the gauge.
    const size_t robos = size_t(std::clamp(ownGroup().getRoboNum(), 1, int32_t(numSpRates.size()))) - 1;
    const int32_t column = section_->bingoNumColumn;
    if (column >= 2)
        addSp(ZoNumber::toInt32((column == 2 ? 40 : 70) * numSpRates[robos] / 100.0));
    const int32_t line = section_->bingoNumLine;
    if (line >= 2) {
        const double heal = (1 + 0.05 * model->hpLevel) * 4 * model->getCostOriginal() * (line == 2 ? 0.008 : 0.014);
        repair(uint32_t(std::max(0, ZoNumber::toInt32(heal))));
    }
}

const std::array<RoboSprite::StateFunc, 256>& RoboSprite::stateFuncs()
{
    static const std::array<StateFunc, 256> table = [] {
        std::array<StateFunc, 256> t{};
        // Every slot gets a callable function first, so a low byte without a state of its own does
        // nothing instead of calling through null.
        t.fill(&RoboSprite::stateNone);
        t[STATE_NONE & 255] = &RoboSprite::stateNone;
        t[STATE_MOVEON & 255] = &RoboSprite::stateMoveon;
        t[STATE_CRASH & 255] = &RoboSprite::stateCrash;
        t[STATE_IDLE & 255] = &RoboSprite::stateIdle;
        t[STATE_SHOOT & 255] = &RoboSprite::stateShoot;
        t[STATE_SKILL & 255] = &RoboSprite::stateSkill;
        t[STATE_JUMPHOMING & 255] = &RoboSprite::stateJumpHoming;
        t[STATE_WALKHOMING & 255] = &RoboSprite::stateWalkHoming;
        t[STATE_DASHHOMING & 255] = &RoboSprite::stateDashHoming;
        t[STATE_DAMAGED & 255] = &RoboSprite::stateDamaged;
        t[STATE_KNOCKBACK & 255] = &RoboSprite::stateKnockback;
        t[STATE_OVERCOME & 255] = &RoboSprite::stateOvercome;
        t[STATE_SHOOT_READY & 255] = &RoboSprite::stateShootReady;
        t[STATE_PSYCH & 255] = &RoboSprite::statePsych;
        t[STATE_SKILL_READY & 255] = &RoboSprite::stateSkillReady;
        t[STATE_ESCAPE & 255] = &RoboSprite::stateEscape;
        t[STATE_WAIT_OVERCOME & 255] = &RoboSprite::stateWaitOvercome;
        t[STATE_KNOCKBACK_FRONT & 255] = &RoboSprite::stateKnockbackFront;
        t[STATE_KNOCKBACK_RIGHT & 255] = &RoboSprite::stateKnockbackRight;
        t[STATE_KNOCKBACK_LEFT & 255] = &RoboSprite::stateKnockbackLeft;
        t[STATE_KNOCKBACK_MOST_REAR & 255] = &RoboSprite::stateKnockbackMostRear;
        t[STATE_KNOCKBACK_MOST_FRONT & 255] = &RoboSprite::stateKnockbackMostFront;
        t[STATE_KNOCKBACK_MOST_RIGHT & 255] = &RoboSprite::stateKnockbackMostRight;
        t[STATE_KNOCKBACK_MOST_LEFT & 255] = &RoboSprite::stateKnockbackMostLeft;
        return t;
    }();
    return table;
}

// ---- changing state ----

void RoboSprite::changeState(uint32_t next, int64_t interval, int32_t param)
{
    // Asking for the current state changes nothing: its clock is not restarted and the new
    // parameter is dropped.
    if (next == state)
        return;
    // Crash and escape are final; only STATE_NONE may follow them.
    if ((state == STATE_CRASH || state == STATE_ESCAPE) && next != STATE_NONE)
        return;

    if (state == STATE_SKILL) {
        clearSkillTargets();
        clearChoosenAbilities();
        alpha = 1;
        view().cue(*this, RoboCue::LooksRestored);
        // The model may have switched to another skill here, so the cached move has to be looked
        // up again before the next use.
        const bool rotated = model->skillFinished();
        if (rotated) {
            // The balloon shows the old skill's name.
            skillStateFunc = SkillMoveTable::find(model->skilldef->type);
            skillNameBalloonShown = false;
            view().cue(*this, RoboCue::SkillNameBalloonDisposed);
        } else if (skillTargetHit == 0) {
            // A skill that kept its place and hit nothing returns 99 percent of its cost: 500
            // gives back 495. The hit count starts at -1, so only a count set to 0 earns this.
            addSp(model->skilldef->sp * 99 / 100.0);
        }
    }
    // This has to come before the readiness test further down, since isSkillReady accepts only
    // SKILLREADY_ALREADY.
    if (state == STATE_SKILL_READY && skillReady == SKILLREADY_JUST_FULL)
        skillReady = SKILLREADY_ALREADY;

    if (next == STATE_MOVEON)
        nextPeriodTime = clock_.now;
    else if (next == STATE_OVERCOME || next == STATE_WAIT_OVERCOME)
        hideAtGameOver();
    else if (next == STATE_JUMPHOMING)
        jumpAfterSlash = state == STATE_SKILL;
    else if (next == STATE_SKILL)
        view().cue(*this, RoboCue::SkillStartEffect);

    // The branches above compare against the state being left, so the assignment must follow them.
    state = next;
    stateTime = clock_.now + uint32_t(std::max<int64_t>(0, interval));
    stateChanged = true;
    stateParam = param;
    // Callbacks belong to one state. Code that wants them in the new state must add them after
    // calling changeState, or they are lost here.
    clearStateCallback();
    stopFollowingPath();
    hideSmoke();

    if (playerSide()) {
        if (isSkillReady() && section_->getBestSkillTarget() && checkSacrifice()) {
            showSkillReady();
            const bool visible =
                !skillNameBalloonShown && skillReservingTime < 0 && isStateAlive() && state != STATE_SKILL;
            view().cue(*this, RoboCue::SkillReadyShown, visible ? 1 : 0);
        } else {
            hideSkillReady();
        }
    }
    // A flinch asked for by an earlier hit does not carry over into the new state.
    knockedDamageTime = -1;
}

// ---- state callbacks ----

void RoboSprite::addStateCallback(int64_t interval, std::function<void()> f)
{
    // A negative interval wraps in unsigned arithmetic to a time in the past: at 1000, -50 gives
    // 950, which is due at once.
    stateCallbackList_.push_back(StateCallback{clock_.now + uint32_t(int32_t(interval)), std::move(f), false});
}

void RoboSprite::clearStateCallback()
{
    stateCallbackList_.clear();
    ++callbackGeneration_;
}

bool RoboSprite::callStateCallback(bool force)
{
    const uint32_t generation = callbackGeneration_;
    // Only entries present at the start are visited, so a callback that adds another cannot keep
    // this pass going.
    const size_t present = stateCallbackList_.size();
    bool ran = false;
    for (size_t i = 0; i < present; ++i) {
        StateCallback& entry = stateCallbackList_[i];
        // The comparison is strict: an entry due at 1000 waits while the clock reads 1000 and runs
        // on the first later frame.
        if (entry.done || (!force && !BattleClock::isBefore(entry.due, clock_.now)))
            continue;
        entry.done = true;
        // The function is moved out and the entry marked done before the call, because the
        // callback may clear the list or make it grow, which invalidates `entry`. If it throws,
        // the mark also prevents a second run.
        const std::function<void()> fn = std::move(entry.fn);
        ran = true;
        fn();
        // A state change emptied the list; what was added after it waits for a later frame.
        if (generation != callbackGeneration_)
            return ran;
    }
    std::erase_if(stateCallbackList_, [](const StateCallback& c) { return c.done; });
    return ran;
}

void RoboSprite::waitForState()
{
    // The start time is pulled up to now, so the state's elapsed time begins again from 0 while
    // the wait adds up: frames of 16 and 17 ms make 33. A skill with a wait above 0 no longer
    // counts as running when a dead robo is checked for its crash.
    stateWaitingTime += BattleClock::span(stateTime, clock_.now);
    stateTime = clock_.now;
}

// ---- time stop, guard, home ----

void RoboSprite::stopTime(uint32_t endTime)
{
    // An end time already past lifts any stop in force, even a longer one. Otherwise the later end
    // wins: a stop until 5000 is not shortened by one until 4000.
    if (BattleClock::isBefore(endTime, clock_.now)) {
        endTimeStop();
        return;
    }
    timeStoppedTime = timeStoppedTime == 0 ? endTime : BattleClock::later(timeStoppedTime, endTime);
    if (isStateActable()) {
        setAnimeSuspended(true);
        showTimeStopEffect();
    }
}

void RoboSprite::endTimeStop()
{
    setAnimeSuspended(false);
    timeStoppedTime = 0;
    view().cue(*this, RoboCue::TimeStopHidden);
}

bool RoboSprite::isTimeStopped() const
{
    return timeStoppedTime != 0 && BattleClock::isBefore(clock_.now, timeStoppedTime);
}

void RoboSprite::setAnimeSuspended(bool suspended)
{
    animeSuspended = suspended;
    view().cue(*this, suspended ? RoboCue::AnimeSuspended : RoboCue::AnimeResumed);
}

void RoboSprite::showTimeStopEffect()
{
    view().cue(*this, RoboCue::TimeStopShown);
}

bool RoboSprite::isGuarded(const SectionSprite* attacker) const
{
    // A robo's guards do not cover it against an attack from its own cell.
    if (attacker && attacker->getRobo() == this)
        return false;
    const std::optional<std::vector<int32_t>>& guards = model->def->guardRoboId;
    if (!guards || guards->empty())
        return false;
    // One listed guard on the same grid is enough.
    for (int32_t id : *guards)
        if (section_->group->existsRoboId(id))
            return true;
    return false;
}

FieldPoint RoboSprite::homePosition() const
{
    // Centres the robo's box on the cell: a cell at x 100 with width 80 and a robo 160 wide give
    // 100 + 40 - 80 = 60.
    return {section_->x + section_->width / 2 - width / 2, section_->y + section_->height / 2 - height / 2};
}

bool RoboSprite::isInHomePos(int32_t diff) const
{
    const FieldPoint home = homePosition();
    return std::abs(ZoNumber::toInt32(x - home.x)) < diff && std::abs(ZoNumber::toInt32(y - home.y)) < diff;
}

void RoboSprite::becomeFloating(bool b, double fadeOutMs, double fadeInMs)
{
    // Each state entry asks for no floating, so without this test every change of state would cue
    // the shadow's fade and request a sort.
    if (floating == b)
        return;
    floating = b;
    view().cue(*this, b ? RoboCue::ShadowFadeOut : RoboCue::ShadowFadeIn, b ? fadeOutMs : fadeInMs);
    manager_->requestSort();
}

// ---- overlays ----

void RoboSprite::showSmoke()
{
    view().cue(*this, RoboCue::SmokeShown);
}

void RoboSprite::hideSmoke()
{
    view().cue(*this, RoboCue::SmokeHidden);
}

void RoboSprite::showSkillReady()
{
    if (!playerSide())
        return;
    view().cue(*this, RoboCue::SkillReadyShown, 1);
    manager_->modeView().skillReady(*this);
}

void RoboSprite::hideSkillReady()
{
    view().cue(*this, RoboCue::SkillReadyHidden);
}

void RoboSprite::hideAtGameOver()
{
    skillNameBalloonShown = false;
    view().cue(*this, RoboCue::HiddenAtGameOver);
}

void RoboSprite::hideAtEscape()
{
    skillNameBalloonShown = false;
    view().cue(*this, RoboCue::HiddenAtEscape);
}

void RoboSprite::showTargetMarker(bool force)
{
    if (field().options.lineEffectOff && !force)
        return;
    view().cue(*this, RoboCue::TargetMarker, force ? 1 : 0);
}

void RoboSprite::dispose()
{
    if (disposed)
        return;
    // The crash watchdog holds a bare pointer to this robo and was scheduled under it, so it must
    // be cancelled before the robo goes away.
    clock_.cancelCallbacks(this);
    // The cell's bit is taken out of both groups' marks, so that neither the own side's
    // concentrated fire nor the opponents' provocation still counts this cell.
    const uint32_t bit = section_->getBit();
    ownGroup().removeConcentratedSections(bit);
    opposingGroup().removeProvokeOpponentSections(bit);
    // Drops still riding on the robo go with it; released ones fly on by themselves.
    for (const auto& drop : {dropEnergySprite, dropRewardSprite})
        if (drop && drop->isCarried())
            drop->dispose();
    view().cue(*this, RoboCue::Disposed);
    FieldEntity::dispose();
}

} // namespace tav
