// What a robo does to others and takes from them: where it enters from, which cell its volleys
// aim at and who covers it, the damage of a shot, taking damage, healing, filling the gauge and
// the numbers that rise over the robo.
#include "tav/battle/field/RoboSprite.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tav {

using zokr::ZoNumber;

// Puts the robo behind its cell, at +x for the player and -x for the enemy, hidden, and leaves the
// entry itself to STATE_MOVEON.
void RoboSprite::placed()
{
    x = section_->x + (playerSide() ? PLACED_DISTANCE : -PLACED_DISTANCE);
    // Centres the robo on the cell vertically: a robo 100 high on a cell 60 high starts 20 above
    // the cell's top edge.
    y = section_->y + section_->height / 2 - height / 2;
    manager_->requestSort();
    visible = false;
    view().cue(*this, RoboCue::Hidden);
    changeState(STATE_MOVEON);
}

void RoboSprite::forwardOvercome()
{
    changeState(STATE_OVERCOME, 100);
    ownGroup().updateBingo();
    arranger().releaseSacrificeCards(*this);
}

// ---- volley targets ----

SectionSprite* RoboSprite::chooseTarget()
{
    // A forced target holds as long as its robo is available. Once it is not, the flag is dropped
    // and this same call goes on to the automatic choice.
    if (forceTarget) {
        if (target && target->isRoboAvailable())
            return target;
        forceTarget = false;
    }
    // A concentrated target goes ahead of any scoring. Its cover is taken without the guard test
    // that the candidate's cover has to pass below.
    if (SectionSprite* concentrated = section_->getConcentratedTarget()) {
        SectionSprite* cover = getCoveringRobo(*concentrated);
        return cover ? cover : concentrated;
    }
    SectionSprite* candidate = getCandidateSection();
    if (!candidate)
        return nullptr;
    SectionSprite* cover = getCoveringRobo(*candidate);
    // A guarded cover does not draw the volley away; the candidate itself is then aimed at.
    return cover && isChoosableSection(*cover) ? cover : candidate;
}

bool RoboSprite::isChoosableSection(SectionSprite& cell) const
{
    // The order matters: the alive test keeps getRobo() from being dereferenced on an empty cell.
    return cell.isRoboAlive() && !cell.getRobo()->isGuarded(section_);
}

// Scores each choosable opposing cell and keeps the best. A reload rate of 3, the current target
// and a combineNum difference of 2 give 30 + 200 + 1 - 20 = 211. Equal scores keep the earlier
// member, and with nothing to choose the result is null.
SectionSprite* RoboSprite::getCandidateSection()
{
    SectionGroup& other = manager_->getSectionGroup(!playerSide());
    SectionSprite* best = nullptr;
    double bestScore = -1000;
    for (size_t i = 0; i < other.getSize(); ++i) {
        SectionSprite& cell = other.member(i);
        if (!isChoosableSection(cell))
            continue;
        double score = 10 * section_->calcReloadRate(&cell, getWeaponRangeType()) + 200;
        // One point is less than a single step of combineNum difference, so it mostly settles near
        // ties, in favour of the cell already aimed at.
        if (&cell == target)
            score += 1;
        score -= 10 * std::abs(model->combineNum - cell.getRobo()->model->combineNum);
        if (score > bestScore) {
            best = &cell;
            bestScore = score;
        }
    }
    return best;
}

// Looks for a living robo with the cover ability ahead of the cell. The foremost one is preferred
// to the one directly in front, and a robo is not accepted as its own cover.
SectionSprite* RoboSprite::getCoveringRobo(SectionSprite& cell)
{
    auto covers = [&](SectionSprite* s) {
        return s && s != &cell && s->isRoboAlive()
               && s->getRobo()->model->applyStatusModifier(SkillDef::ABILITY_COVER);
    };
    SectionSprite* front = cell.getFront();
    SectionSprite* most = cell.getMostFront();
    if (most != front && covers(most))
        return most;
    return covers(front) ? front : nullptr;
}

// A plain call leaves an earlier force in place; chooseTarget is what clears it. Forcing the cell
// already aimed at changes nothing but still shows the marker again.
void RoboSprite::setTarget(SectionSprite* cell, bool force)
{
    if (force)
        forceTarget = true;
    if (cell == target) {
        if (force)
            showTargetMarker(true);
        return;
    }
    target = cell;
    showTargetMarker(false);
}

bool RoboSprite::hasTarget() const
{
    return target && target->isRoboAvailable();
}

void RoboSprite::damageForTarget()
{
    if (!target || !target->isRoboAvailable())
        return;
    RoboSprite& victim = *target->getRobo();
    double d = model->getWeaponDamage();
    const int32_t taken = victim.model->totalStatusModifier(SkillDef::ABILITY_DAMAGEUP, SkillDef::FLAG_SHOOT);
    // The modifier is a percentage and cannot take off more than the whole damage: 200 with +30
    // becomes 260, and with -150 it becomes 0.
    d += d * std::max(-1.0, taken / 100.0);
    // An annulled shot goes on with 0 damage, so unless it is dodged it still reaches damaged()
    // and can set off a counter.
    if (victim.model->applyStatusModifier(SkillDef::ABILITY_ANNUL, SkillDef::FLAG_SHOOT))
        d = 0;
    // The dodge chance is always the poles sum; an annulled shot still rolls.
    const int32_t avoid = std::max(0, victim.model->sumPolesStatusModifier(SkillDef::ABILITY_AVOID));
    // The number is drawn whatever the dodge chance, 0 included, so the victim's modifiers do not
    // shift the rules stream for later draws. A chance of 25 dodges on rolls 0 to 24.
    const int32_t roll = int32_t(std::floor(100 * field().rules.next()));
    if (roll < avoid) {
        // A dodge returns before checkCounter, so it does not trigger the victim's counter.
        victim.popupDamage(0, false, false, true);
        return;
    }
    victim.damaged(d, DAMAGED_EFFECT_NORMAL);
    victim.checkCounter(*section_);
}

// ---- taking damage, healing, the gauge ----

void RoboSprite::damaged(double value, int32_t effect, bool isSkill)
{
    if (model->hp <= 0 || state == STATE_WAIT_OVERCOME)
        return;
    const bool fatal = effect == DAMAGED_EFFECT_FATAL;
    // Guarding only zeroes the value. The hit still runs through the carried fraction, the gauge
    // and the popup.
    if (isGuarded()) {
        value = 0;
        generateGuardEffect();
    }
    double v = value;
    const RoboDef& def = *model->def;
    // Such robos lose exactly one HP per landed hit, guarded or annulled ones included.
    if (def.countDamageEnabled && (!def.ignoreCountDamageForSkill || !isSkill))
        v = 1;
    // The fraction of every hit is carried to the next one.
    const double real = std::floor(v + damageCarryOver);
    // Two hits of 10.6 take 10 and then 11: the first leaves 0.6, which makes the second 11.2 and
    // leaves 0.2.
    damageCarryOver += v - real;
    const bool immortal = model->isImmortal() || manager_->isRoboImmortal(playerSide(), isSkill);
    const double floorHp = immortal ? model->immortalHp : 0;
    int32_t hp = ZoNumber::toInt32(std::max(floorHp, model->hp - real));
    // A positive shortage is added after the floor was applied, so it can lift a robo that would
    // have ended at 0.
    const int32_t shortage = arranger().getArrangerShotageImmortalHp();
    if (shortage > 0)
        hp += shortage;
    setHp(hp);
    const int32_t maxHp = model->getMaxHp();
    // The gauge grows by value and not by v, so a robo that loses one HP per hit still charges by
    // the real strength of the blow. A hit of 100 on a maximum of 1000 adds 74 before addSp
    // applies its rate. Fatal hits add nothing.
    if (!fatal && maxHp > 0)
        addSp(740 * value / maxHp);
    // HP and gauge have already changed at this point; this effect only leaves out the popup, the
    // flash and the ground damage.
    if (effect == DAMAGED_EFFECT_NONE)
        return;
    const uint32_t shown = ZoNumber::toUint32(real);
    const bool flash = effect == DAMAGED_EFFECT_NORMAL || effect == DAMAGED_EFFECT_FATAL;
    clock_.scheduleCallback(
        POPUP_DELAY,
        [this, shown, fatal, flash] {
            popupDamage(shown, fatal);
            if (flash)
                view().cue(*this, RoboCue::DamageFlash, fatal ? 1 : 0);
        },
        this);
    // Negative values and times that have been reached become 0, while a time still ahead is kept.
    if (knockedDamageTime < 0
        || (knockedDamageTime > 0 && !BattleClock::isBefore(clock_.now, uint32_t(knockedDamageTime))))
        knockedDamageTime = 0;
    section_->groundDamage(-ZoNumber::toInt32(real));
}

// Returns false only for a robo without HP. A robo at full health returns true and shows a popup
// of 0.
bool RoboSprite::repair(uint32_t value, int32_t effect)
{
    if (model->hp <= 0)
        return false;
    // Healing is limited to the missing HP: at 900 of 1000, a value of 300 heals 100. The 64-bit
    // type holds both the unsigned value and a negative difference. If HP stands above the
    // maximum, the difference brings it down to the maximum and the popup shows 0.
    const int64_t amount = std::min<int64_t>(int64_t(model->getMaxHp()) - model->hp, value);
    if (amount != 0)
        setHp(ZoNumber::toInt32(double(model->hp) + double(amount)));
    if (effect != DAMAGED_EFFECT_NONE) {
        const uint32_t shown = uint32_t(std::max<int64_t>(0, amount));
        clock_.scheduleCallback(POPUP_DELAY, [this, shown] { popupDamage(shown, false, true); }, this);
    }
    return true;
}

void RoboSprite::addSp(double value, bool)
{
    const double full = model->skilldef->sp;
    if (model->sp >= full)
        return;
    // The rate is a percentage: a bonus of 50 makes it 150, and hurry-up mode raises that to 345,
    // so a value of 10 adds 34.5.
    int32_t rate = 100;
    if (model->getChargeSpRate() > 0)
        rate += model->getChargeSpRate();
    if (arranger().isHurryUpMode())
        rate = ZoNumber::toInt32(rate * 2.3);
    // A side whose skills never fill stops one point short, so the full test below fails for it.
    const double cap = full - (manager_->isSkillNeverFull(playerSide()) ? 1 : 0);
    setSp(std::min(model->sp + value * rate / 100, cap));
    // The early return for a full gauge means this is set only by the call that fills it.
    if (model->sp >= full)
        skillReady = SKILLREADY_JUST_FULL;
}

// ---- the numbers over the robo ----

void RoboSprite::popupDamage(uint32_t value, bool fatal, bool repair, bool avoid)
{
    const uint32_t now = clock_.now;
    // This is negative when the last number is booked for the future. If it is booked 100 ahead,
    // the next one waits POPUP_SPACING + 100, so numbers queue up evenly. Once the queue reaches
    // further than POPUP_BACKLOG, new numbers are dropped unless they are fatal.
    const int32_t since = BattleClock::span(lastDamagePopupTime, now);
    if (!fatal && -since > POPUP_BACKLOG)
        return;
    int32_t delay = std::max(0, POPUP_SPACING - since);
    lastDamagePopupTime = now + uint32_t(delay);
    // The stored time keeps the full spacing; only the heavy hit's own number comes sooner.
    if (fatal)
        delay = std::min(POPUP_FATAL_WAIT, delay);
    if (delay <= 0) {
        showPopup(value, fatal, repair, avoid);
        return;
    }
    clock_.scheduleCallback(
        delay, [this, value, fatal, repair, avoid] { showPopup(value, fatal, repair, avoid); }, this);
}

void RoboSprite::showPopup(uint32_t value, bool fatal, bool repair, bool avoid)
{
    // A delayed popup can come due after the robo has gone.
    if (!exists)
        return;
    // The flags have a fixed precedence: avoid, then repair, then fatal.
    const RoboCue kind = avoid    ? RoboCue::AvoidPopup
                         : repair ? RoboCue::HealPopup
                         : fatal  ? RoboCue::FatalDamagePopup
                                  : RoboCue::DamagePopup;
    view().cue(*this, kind, value);
}

void RoboSprite::generateGuardEffect()
{
    view().cue(*this, RoboCue::GuardEffect);
    manager_->requestSort();
}

} // namespace tav
