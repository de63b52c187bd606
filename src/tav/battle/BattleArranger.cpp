/*
 * Moves one battle along between two grids, the session and the player's hand. setup() supplies
 * the session, and battleReady() must follow before update() does anything, since it caches the
 * two groups the run-offs walk. Orders arrive as cells or sequence numbers, are resolved to a robo
 * and end in a state change, damage or a newly entered model, while delayed effects wait on the
 * field's clock. Gameplay draws come from the rules stream and run-off timing from the looks
 * stream, so adding, dropping or reordering a rules draw changes the outcomes that follow it.
 */
#include "tav/battle/BattleArranger.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/FieldView.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tav {

namespace {

constexpr const char* VOICE_MISSILE = "zone.use.missile";
constexpr const char* VOICE_TIMESTOP = "zone.use.timestop";
constexpr uint32_t SHELL_SHAKE_MS = 280;
constexpr double SHELL_SHAKE_INTENSITY = 8;

} // namespace

// The callable holds the counter itself, not the mode, so it can run after the mode is gone. Its
// done flag is shared by all copies of the callable, so two calls still take just one load off the
// count.
std::function<void()> BattleArranger::countedLoad()
{
    ++*loadCountdown_;
    return [count = loadCountdown_, done = std::make_shared<bool>(false)] {
        if (*done)
            return;
        *done = true;
        --*count;
    };
}

void BattleArranger::setup(BattleSession* manager)
{
    // Both condition ids have to be stored before this point: their setters only remember the id,
    // and it is here that it reaches a grid.
    manager_ = manager;
    // Enemy skills lay their traps on the player's cells, and the player's on the enemy's.
    if (enemySideGroundCondtionId_ >= 0)
        addGroundCondtionBySkill(enemySideGroundCondtionId_, true);
    if (playerSideGroundCondtionId_ >= 0)
        addGroundCondtionBySkill(playerSideGroundCondtionId_, false);
}

// Needs manager_ set; now() and later() test it before they come here. The field is reached
// through the player's group.
BattleField& BattleArranger::field() const
{
    return manager_->getSectionGroup(true).field();
}

int32_t BattleArranger::now() const
{
    return manager_ ? int32_t(field().clock.now) : 0;
}

// Without a session there is no clock to schedule on, so fn is dropped, not kept for later.
void BattleArranger::later(int32_t ms, std::function<void()> fn)
{
    if (!manager_)
        return;
    field().clock.scheduleCallback(ms, life_.guard(std::move(fn)));
}

BattleHand* BattleArranger::hand() const
{
    return manager_ ? manager_->hand() : nullptr;
}

bool BattleArranger::isGhostBattle()
{
    return manager_ && manager_->isGhostBattle();
}

bool BattleArranger::isRaidBattle()
{
    return manager_ && manager_->isRaidBattle();
}

// ---- the attempt ----

void BattleArranger::battleReady()
{
    battleReadied = true;
    ownGroup = &manager_->getSectionGroup(true);
    oppGroup = &manager_->getSectionGroup(false);
}

// Sends off at most one robo per call and moves time on for the next. At now 1000 with a draw of
// 0.5 the next one is due at 1000 + 50 + 40 = 1090. When no member accepts the move, time stays as
// it is and the group is scanned again at the next update.
void BattleArranger::runOff(int32_t& time, SectionGroup* group)
{
    if (time < 0 || now() < time || !group)
        return;
    for (size_t i = 0; i < group->getSize(); ++i) {
        if (!group->member(i).forwardOvercome())
            continue;
        time = now() + RUNOFF_STEP_MS + int32_t(field().looks.next() * RUNOFF_SPREAD_MS);
        return;
    }
}

void BattleArranger::update()
{
    if (!battleReadied || !manager_)
        return;
    runOff(overcomeTime, oppGroup);
    runOff(victoryTime, ownGroup);
    // An hurryUpTime of 0 means no hurry-up. The flag makes the notice appear once, and a
    // game-over time that is already set suppresses it.
    if (manager_->getGameOverTime() < 0 && !hurryUpMode && hurryUpTime > 0 && now() >= hurryUpTime) {
        hurryUpMode = true;
        manager_->modeView().showHurryUp();
    }
}

void BattleArranger::defeated()
{
    overcomeTime = now() + OVERCOME_DELAY_MS;
}

void BattleArranger::playDefeatSound()
{
    if (manager_)
        field().view.sound("fail");
}

// ---- ground conditions ----

void BattleArranger::setPlayerSideGroundCondtionId(int32_t id)
{
    if (playerSideGroundCondtionId_ < 0 && id >= 0)
        playerSideGroundCondtionId_ = id;
}

void BattleArranger::setEnemySideGroundCondtionId(int32_t id)
{
    if (enemySideGroundCondtionId_ < 0 && id >= 0)
        enemySideGroundCondtionId_ = id;
}

void BattleArranger::addGroundCondtionBySkill(int32_t groundConditionId, bool player)
{
    manager_->getSectionGroup(player).setGroundConditon(groundConditionId);
}

// ---- battle items ----

int32_t BattleArranger::countUse(int32_t packed, int32_t id)
{
    // Field 0 belongs to no item and stays 0.
    if (id <= 0 || id > 7)
        return packed;
    // Item 3 on a packed value of 16 (item 1 used once) has shift 12 and field 0, giving 16 + 4096
    // = 4112. Stopping at 15 keeps a carry out of the neighbouring field. The write is done
    // unsigned because item 7 reaches the sign bit.
    const int32_t shift = 4 * id;
    const int32_t field = (packed >> shift) & ITEM_FIELD_MAX;
    if (field >= ITEM_FIELD_MAX)
        return packed;
    return int32_t((uint32_t(packed) & ~(uint32_t(ITEM_FIELD_MAX) << shift)) | (uint32_t(field + 1) << shift));
}

int32_t BattleArranger::getUsedBattleItemNum(int32_t id) const
{
    if (id < 0 || id > 7)
        return 0;
    // The mask also cuts off the sign bits that the shift brings in when item 7's field has made
    // the value negative.
    return (usedBattleItem >> (4 * id)) & ITEM_FIELD_MAX;
}

void BattleArranger::removeUsedBattleItems(int32_t packed)
{
    UserDataWrapper& player = UserDataWrapper::wrapper;
    for (int32_t id = 0; id <= ITEM_TIMESTOP; ++id) {
        // With 3 used and 2 held, 2 are taken off. Id 0 is visited too, but countUse leaves its
        // field at 0.
        const int32_t used = (packed >> (4 * id)) & ITEM_FIELD_MAX;
        const int32_t held = player.getBattleItemNum(id);
        if (used > 0 && held > 0)
            player.addBattleItem(id, -std::min(used, held));
    }
}

// The use is counted at the end whatever happened before: an item without a branch here, such as
// ITEM_REPLACE, or a call without a session still raises its counter.
void BattleArranger::performBattleItem(int32_t item, double param, bool player)
{
    if (item == ITEM_MISSILE && manager_) {
        manager_->modeView().playUIVoice(VOICE_MISSILE);
        SectionGroup& target = manager_->getSectionGroup(!player);
        // Holds cells 0 to 8 twice, 18 entries, which must cover MISSILE_SHELLS; the target grid
        // needs at least nine members.
        std::vector<int32_t> cells;
        for (int32_t twice = 0; twice < 2; ++twice)
            for (int32_t i = 0; i < 9; ++i)
                cells.push_back(i);
        // Each cell is aimed at twice, in an order of the rules' stream.
        for (size_t i = 0; i < cells.size(); ++i) {
            // One rules draw per entry, over the whole list. The min keeps the index at 17 should
            // the product ever reach 18.
            const auto j = std::min(cells.size() - 1, size_t(field().rules.next() * double(cells.size())));
            std::swap(cells[i], cells[j]);
        }
        for (int32_t k = 0; k < MISSILE_SHELLS; ++k)
            launchShell(k, target.member(size_t(cells[size_t(k)])), param, player);
    } else if (item == ITEM_TIMESTOP && manager_) {
        manager_->modeView().playUIVoice(VOICE_TIMESTOP);
        // stopTime gets the moment the stop ends, not its length: at 12000 with a param of 3000 it
        // is 15000. A negative param counts as 0.
        manager_->getSectionGroup(!player).stopTime(uint32_t(now()) + uint32_t(std::max(0.0, param)));
    }
    usedBattleItem = countUse(usedBattleItem, item);
}

void BattleArranger::launchShell(int32_t k, SectionSprite& target, double damage, bool player)
{
    // The shell flies from beyond the canvas edge to a point of the cell; it hits when it lands.
    const double fromX = player ? MISSILE_START_X : -MISSILE_START_X;
    const double fromY = 100 + 10 * k;
    const double toX = std::trunc(target.x + field().rules.next() * target.width);
    const double toY = std::trunc(target.y + field().rules.next() * target.height);
    // From (1500, 100) to (100, 100) is 1400 px, so 1000 ms of flight. Shell k adds k * 120 ms,
    // which makes the landings depend on launch order and distance together.
    const auto flight = int32_t(std::hypot(toX - fromX, toY - fromY) / MISSILE_SPEED * 1000);
    SectionSprite* cell = &target;
    later(k * MISSILE_INTERVAL_MS + std::max(1, flight), [this, cell, damage] {
        field().view.shake(SHELL_SHAKE_MS, SHELL_SHAKE_INTENSITY);
        field().view.sound("explode");
        // The robo is looked up at landing, so one that entered during the flight is hit and one
        // that left is not. Shake and sound come even for an empty cell.
        RoboSprite* robo = cell->isRoboAlive() ? cell->getRobo() : nullptr;
        // A robo away from its cell (jumping, knocked back, running in) is missed.
        if (!robo || !robo->isInHomePos(MISSILE_HOME_TOLERANCE))
            return;
        // Two shells fall on each cell, so each carries half: a param of 500 costs 250 per hit,
        // and the full 500 only if both find the robo at home.
        robo->damaged(damage / 2, RoboSprite::DAMAGED_EFFECT_FATAL);
        if (robo->isStateActable())
            robo->changeState(RoboSprite::STATE_DAMAGED, 10);
    });
}

// ---- the field's calls ----

void BattleArranger::removeRobo(SectionSprite& section)
{
    section.releaseRobo();
}

void BattleArranger::selectTarget(SectionSprite& selected, SectionSprite& target)
{
    if (RoboSprite* robo = selected.getRobo())
        robo->setTarget(&target, true);
}

void BattleArranger::startShoot(SectionSprite& selected, SectionSprite& target)
{
    RoboSprite* robo = selected.getRobo();
    if (!robo)
        return;
    robo->setTarget(&target, false);
    robo->changeState(RoboSprite::STATE_SHOOT);
}

bool BattleArranger::useRoboSkill(RoboSprite& robo, SectionSprite& target)
{
    if (robo.model->applyStatusModifier(SkillDef::ABILITY_ATTACKOFF, SkillDef::FLAG_SKILL))
        return false;
    if (robo.model->skilldef->type == SkillDef::TYPE_SUMMON && !target.isRoboSizePlaceable(0))
        return false;
    // The target is set before canStartSkill() is asked. An enemy that cannot start has it cleared
    // again and is refused; a player robo keeps it, and its order is reserved by stamping the
    // current clock time.
    robo.setSkillTarget(&target);
    const bool startable = robo.canStartSkill();
    if (!robo.playerSide()) {
        if (!startable) {
            robo.clearSkillTargets();
            return false;
        }
        robo.showSkillNameBalloon();
        robo.changeState(RoboSprite::STATE_SKILL, SKILL_START_DELAY_ENEMY);
        return true;
    }
    if (startable)
        robo.changeState(RoboSprite::STATE_SKILL, SKILL_START_DELAY_PLAYER);
    else
        robo.skillReservingTime = robo.field().clock.now;
    return true;
}

void BattleArranger::processReplace(SectionSprite& from, SectionSprite& to)
{
    from.replaceRobo(to);
    if (to.group)
        updateSectionEffects(*to.group);
}

bool BattleArranger::summonForSkillTarget(RoboSprite& robo, SectionSprite* cell, int32_t seq)
{
    return summonAtLevels(robo, cell, seq, 0, 0);
}

bool BattleArranger::summonAtLevels(RoboSprite& robo, SectionSprite* cell, int32_t seq, int32_t hpLevel,
                                    int32_t atkLevel)
{
    SectionSprite* into = cell ? cell : robo.getSkillTarget();
    // Refused before the boss draw below, so a summon into a taken cell uses up no rules draw.
    if (!into || into->isRoboAvailable())
        return false;
    const SkillDef& skill = *robo.model->skilldef;
    int32_t roboId = 0;
    int32_t combines = 0;
    if (robo.model->def->type == RoboDef::TYPE_BOSS) {
        // A boss draws which of its skill's robos answers.
        const size_t n = skill.typeParam ? skill.typeParam->size() : 0;
        if (n == 0)
            return false;
        // With three ids and a draw of 0.5, floor(1.5) picks index 1. The min guards the upper end
        // of the list.
        const size_t pick = std::min(n - 1, size_t(std::floor(robo.field().rules.next() * double(n))));
        roboId = (*skill.typeParam)[pick];
    } else {
        roboId = skill.param(0, 0);
        // A summoned robo inherits the combine count of an ordinary summoner; one called by a boss
        // gets 0.
        combines = robo.model->combineNum;
    }
    // An id the settings do not know summons nothing instead of failing the robo's move.
    if (!GameSetting::getRoboDef(roboId))
        return false;
    auto model = RoboModel::make(this, 0);
    model->setup(roboId, combines, 100, 0, seq, hpLevel, atkLevel, 0, 0, 0, 0, -1, 0, robo.model->player);
    return into->enterRobo(std::move(model), true);
}

void BattleArranger::processDisturbSkill(RoboSprite&, SectionSprite*)
{
    if (manager_)
        manager_->modeView().cancelSelection();
}

SectionGroup& BattleArranger::getEnemyGroup(const SectionGroup& group)
{
    return manager_->getEnemyGroup(group);
}

RoboSprite* BattleArranger::findRoboForSeq(int32_t seq, bool aliveOnly)
{
    if (!manager_)
        return nullptr;
    // false comes first, so the enemy grid wins if both hold the number. Without aliveOnly a robo
    // that is no longer alive still matches.
    for (bool player : {false, true}) {
        SectionGroup& group = manager_->getSectionGroup(player);
        for (size_t i = 0; i < group.getSize(); ++i) {
            SectionSprite& cell = group.member(i);
            if (cell.getRoboSeq() == seq && (!aliveOnly || cell.isRoboAlive()))
                return cell.getRobo();
        }
    }
    return nullptr;
}

bool BattleArranger::isTimeStopped(int32_t seq)
{
    const RoboSprite* robo = findRoboForSeq(seq, false);
    return robo && robo->isTimeStopped();
}

void BattleArranger::escape(int32_t seq)
{
    if (RoboSprite* robo = findRoboForSeq(seq, false))
        robo->changeState(RoboSprite::STATE_ESCAPE, 10);
}

void BattleArranger::damageRoboForSeq(int32_t seq, int32_t dmg, bool fraction, int32_t type)
{
    RoboSprite* robo = findRoboForSeq(seq, true);
    if (!robo)
        return;
    int32_t amount = dmg;
    // At 10000 maximum HP a dmg of 250 takes 250. The floor of 1 keeps a small share from rounding
    // to nothing: 30 HP and a dmg of 100 give 0.3, so 1.
    if (fraction)
        amount = zokr::ZoNumber::toInt32(std::max(1.0, robo->model->getMaxHp() * 0.0001 * dmg));
    // Healing is negated in 64 bits, because the lowest int32_t has no positive counterpart in 32.
    if (amount >= 0)
        robo->damaged(amount, type == 0 ? RoboSprite::DAMAGED_EFFECT_NORMAL : RoboSprite::DAMAGED_EFFECT_GROUND);
    else
        robo->repair(uint32_t(-int64_t(amount)), 0);
}

// ---- hand cards lost to skills ----

int32_t BattleArranger::getUnlockedCardNum(RoboSprite& robo)
{
    if (!robo.playerSide())
        return 2147483647;
    BattleHand* cards = hand();
    return cards ? cards->unlockedCardNum() : 0;
}

bool BattleArranger::existsSacrificeCard(RoboSprite& robo)
{
    const auto& set = robo.getSacrificeCards();
    return set && !set->empty();
}

void BattleArranger::lockSacrificeCard(RoboSprite& robo)
{
    BattleHand* cards = hand();
    // A robo that already holds a set is left alone; locking again would replace the set and leave
    // its cards locked with nobody to burn or release them.
    if (!robo.playerSide() || existsSacrificeCard(robo) || !cards)
        return;
    robo.setSacrificeCards(cards->lockSacrifice(robo.getSacrificeType(), robo.getSacrificeNum()));
}

void BattleArranger::sacrificeCards(RoboSprite& robo)
{
    if (!robo.playerSide())
        return;
    // The set is copied out before the robo's own reference is cleared, so it can still be handed
    // to the hand. Clearing it first also means a second call finds nothing to burn.
    const auto set = robo.getSacrificeCards();
    robo.setSacrificeCards(nullptr);
    if (BattleHand* cards = hand(); set && cards)
        cards->burnSacrifice(*set);
}

void BattleArranger::releaseSacrificeCards(RoboSprite& robo)
{
    if (!robo.playerSide())
        return;
    // Same order as in sacrificeCards(), so whichever of the two runs first consumes the set and
    // the other does nothing.
    const auto set = robo.getSacrificeCards();
    robo.setSacrificeCards(nullptr);
    if (BattleHand* cards = hand(); set && cards)
        cards->releaseSacrifice(*set);
}

void BattleArranger::showSacrificeEffect(RoboSprite* robo)
{
    if (BattleHand* cards = hand())
        cards->showSacrifice(robo ? robo->getSacrificeType() : 0, robo ? robo->getSacrificeNum() : 0);
}

void BattleArranger::destroyCards(int32_t type, int32_t num, bool playerSide)
{
    BattleHand* cards = hand();
    // Cards exist for the player's side alone, so a call for the enemy side has no effect.
    if (playerSide && cards)
        cards->destroyCards(type, num);
}

} // namespace tav
