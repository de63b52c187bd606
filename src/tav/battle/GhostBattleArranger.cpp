/*
 * Plays the recorded side of a match and logs what the player places. roboStates holds one state
 * per recorded robo and is shared by placement, sacrifice and card destruction; nextRobo is the
 * built model of the first robo still in STATE_NONE. Each frame, once the first card is used and
 * until the battle is decided, update() tries a skill, then gains energy, then places nextRobo if
 * it can be paid. Code that changes which robo waits first has to call rebuildNextRobo(), or a
 * robo already burned or locked would enter the field.
 */
#include "tav/battle/GhostBattleArranger.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/BattleGameState.h"
#include "tav/battle/BattleGameStateInternal.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/common/CommonRoboSprite.h"
#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/Zo.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

namespace tav {

GhostBattleArranger::GhostBattleArranger(std::shared_ptr<GhostBattleData> ghostData)
    : ghostData(std::move(ghostData))
{
    const auto& robos = this->ghostData && this->ghostData->robos ? *this->ghostData->robos
                                                                  : std::vector<std::shared_ptr<BattleRoboData>>{};
    // Indices here match those of ghostData->robos and ghostData->positions.
    roboStates.assign(robos.size(), STATE_NONE);
    ghostCostLimit = int32_t(UserDataWrapper::wrapper.getCardCostLimit());
    auto counted = [this]() { return [done = countedLoad()](const auto&) { done(); }; };
    auto tinted = [](const RoboDef& def) {
        return std::optional<plat::BitmapFilter>(BattleGameState::createColorMatrixFilter(def.enemyHSB));
    };
    std::set<int32_t> seen;
    // A robo recorded several times is loaded once.
    for (const auto& robo : robos) {
        if (!robo || !seen.insert(robo->roboId).second)
            continue;
        const auto def = GameSetting::getRoboDef(robo->roboId);
        if (!def)
            continue;
        CommonRoboSprite::preload(battle_internal::artOf(*def), counted(), tinted(*def));
        // The lost-card notices show the robo's card.
        RsrcManager::getInstance().loadCard(def->id, counted());
        battle_internal::preloadSummons(*def, [this] { return countedLoad(); });
    }
}

// The energy pool and nextRobo are not set here but in battleReady(), which needs the states
// cleared first.
void GhostBattleArranger::init()
{
    started = false;
    nextWaveTime = -1;
    overcomeTime = -1;
    victoryTime = -1;
    hurryUpMode = false;
    hurryUpTime = 0;
    nextEnterTime = 0;
    nextSkillTime = 0;
    battleLog = GhostBattleLog();
    roboStates.assign(roboStates.size(), STATE_NONE);
    sentResult = false;
}

void GhostBattleArranger::battleReady()
{
    BattleArranger::battleReady();
    const auto& positions = ghostData ? ghostData->positions : std::nullopt;
    if (positions && !positions->empty() && !roboStates.empty()) {
        // Cells are numbered in threes: p = 7 gives 7 / 3 = 2 and 7 % 3 = 1.
        const int32_t p = (*positions)[0];
        oppGroup->showEnemyNotice(p / 3, p % 3, 0);
    }
    rebuildNextRobo();
    const int32_t initial = ghostData ? ghostData->initialEnergy : 0;
    const int32_t cap = 2 * initial;
    const auto recorded = ghostData && ghostData->robos ? *ghostData->robos : std::vector<std::shared_ptr<BattleRoboData>>{};
    const int32_t rate = GameSetting::getGhostInitEnergyRate(UserDataWrapper::wrapper.getReinforcedRoboWrappers(true),
                                                             recorded);
    // The rate shifts the start by a percentage of twice the recorded energy, kept within 0 and
    // that double. With 50 recorded, a rate of 20 gives 50 + 20 = 70, 60 gives 110 and is cut to
    // 100, and -60 gives -10 and is raised to 0.
    ghostEnergy = uint32_t(std::max(0, std::min(cap, initial + int32_t(std::lround(cap * rate / 100.0)))));
}

int32_t GhostBattleArranger::firstWaiting() const
{
    for (size_t k = 0; k < roboStates.size(); ++k)
        if (roboStates[k] == STATE_NONE)
            return int32_t(k);
    return int32_t(roboStates.size());
}

// Leaves nextRobo null when no robo waits, the entry is null or its set-up throws;
// updatePlacement() then places nothing. The model is stored only after its set-up succeeded, so a
// half-built one is never placed.
void GhostBattleArranger::rebuildNextRobo()
{
    nextRobo = nullptr;
    const int32_t k = firstWaiting();
    if (!ghostData || !ghostData->robos || k >= int32_t(ghostData->robos->size()))
        return;
    const auto& data = (*ghostData->robos)[size_t(k)];
    if (!data)
        return;
    auto model = RoboModel::make(this, uint32_t(ghostCostLimit));
    try {
        // Recorded robos follow the stat rules of player robos.
        model->setupFromBattleRoboData(*data, -1, ghostDeckPowerRate, ghostDeckHpRate, true);
    } catch (const std::exception& error) {
        zokr::Zo::traceLog(error, "GhostBattleArranger: recorded robo " + std::to_string(data->roboId));
        return;
    }
    nextRobo = std::move(model);
}

void GhostBattleArranger::update()
{
    BattleArranger::update();
    if (!started || !manager_ || manager_->getGameOverTime() >= 0)
        return;
    updateSkill();
    updateEnergy();
    updatePlacement();
}

void GhostBattleArranger::updateSkill()
{
    if (now() < nextSkillTime)
        return;
    // The next try moves on even if no robo is ready, so the cells are scanned once per interval.
    // One skill at most starts per scan, from the lowest cell index that accepts it.
    nextSkillTime = now() + SKILL_INTERVAL_MS;
    for (size_t i = 0; i < oppGroup->getSize(); ++i) {
        SectionSprite& cell = oppGroup->member(i);
        RoboSprite* robo = cell.isRoboAlive() ? cell.getRobo() : nullptr;
        if (!robo || !robo->isSkillReady())
            continue;
        if (cell.useSkill(cell) >= 0) {
            lockSacrificeCard(*robo);
            return;
        }
    }
}

void GhostBattleArranger::updateEnergy()
{
    const int32_t interval = ghostData ? ghostData->energyInterval : 0;
    energyAccumTime += uint32_t(std::lround(field().clock.dt * 1000));
    // Energy comes in whole points and the rest of the time carries over: at an interval of 400,
    // 390 + 17 = 407 ms gives 1 point and keeps 7. Exactly 400 still waits for the next frame. An
    // interval of 0 or less gives nothing and never reaches the division.
    if (interval <= 0 || energyAccumTime <= uint32_t(interval))
        return;
    ghostEnergy += energyAccumTime / uint32_t(interval);
    energyAccumTime %= uint32_t(interval);
}

void GhostBattleArranger::updatePlacement()
{
    const int32_t k = firstWaiting();
    const uint32_t at = uint32_t(now());
    if (!nextRobo || k >= int32_t(roboStates.size()) || !BattleClock::isBefore(nextEnterTime, at))
        return;
    const int32_t cost = nextRobo->getCost();
    // The recorded order is strict: a robo too dear for now holds back cheaper ones behind it.
    if (cost > int32_t(ghostEnergy))
        return;
    const auto& positions = ghostData->positions;
    const int32_t p = positions && size_t(k) < positions->size() ? (*positions)[size_t(k)] : 0;
    bool entered = false;
    try {
        entered = oppGroup->enterRobo(nextRobo, p / 3, p % 3);
    } catch (const std::exception& error) {
        // The replay goes on with the next robo.
        zokr::Zo::traceLog(error, "GhostBattleArranger: entry of recorded robo " + std::to_string(k));
        // A throwing entry counts as done, so it is paid and marked used below; otherwise the same
        // robo would be tried again every frame.
        entered = true;
    }
    // A refused entry costs nothing and changes no state, so the same robo is tried again on the
    // next frame.
    if (!entered)
        return;
    nextEnterTime = at + ENTER_INTERVAL_MS;
    // The check above ensures cost <= ghostEnergy, so the unsigned pool cannot wrap; a negative
    // cost counts as 0.
    ghostEnergy -= uint32_t(std::max(0, cost));
    roboStates[size_t(k)] = STATE_USED;
    if (k == 0)
        oppGroup->hideEnemyNotice();
    rebuildNextRobo();
}

void GhostBattleArranger::placeRoboToSection(SectionSprite& section, const std::shared_ptr<BattleRoboData>& data,
                                             std::function<void()> callback)
{
    auto model = RoboModel::make(this, UserDataWrapper::wrapper.getCardCostLimit());
    model->setupFromBattleRoboData(*data, -1, deckPowerRate, deckHpRate, true);
    section.enterRobo(std::move(model));
    // Logged after the entry, so a robo whose set-up or entry throws is not in the recording.
    battleLog.roboEntered(data, section.getIndex());
    if (callback)
        callback();
}

bool GhostBattleArranger::swept()
{
    // The match is won with robos still waiting in the recorded deck.
    victoryTime = now() + VICTORY_DELAY_MS;
    return true;
}

// ---- the recorded side's sacrifices ----

std::map<int32_t, int32_t> GhostBattleArranger::selectGhostSacrifice(int32_t type, int32_t num) const
{
    // Takes waiting robos in recorded order, fewer than num if fewer are left. With states used,
    // locked, none, none, none and num 2 it picks indices 2 and 3.
    std::map<int32_t, int32_t> chosen;
    if (num <= 0 || type != 0)
        return chosen;
    for (size_t k = 0; k < roboStates.size() && int32_t(chosen.size()) < num; ++k)
        if (roboStates[k] == STATE_NONE)
            chosen[int32_t(k)] = int32_t(k);
    return chosen;
}

int32_t GhostBattleArranger::getUnlockedCardNum(RoboSprite& robo)
{
    if (robo.playerSide())
        return BattleArranger::getUnlockedCardNum(robo);
    return int32_t(std::count(roboStates.begin(), roboStates.end(), STATE_NONE));
}

void GhostBattleArranger::lockSacrificeCard(RoboSprite& robo)
{
    if (robo.playerSide()) {
        BattleArranger::lockSacrificeCard(robo);
        return;
    }
    // A robo that already holds a set keeps it, so a repeated call locks no further robos. An
    // empty set is chosen anew.
    const auto held = std::dynamic_pointer_cast<GhostSacrificeSet>(robo.getSacrificeCards());
    if (held && !held->indices.empty())
        return;
    auto set = std::make_shared<GhostSacrificeSet>();
    set->indices = selectGhostSacrifice(robo.getSacrificeType(), robo.getSacrificeNum());
    for (const auto& [k, index] : set->indices)
        roboStates[size_t(index)] = STATE_LOCKED;
    robo.setSacrificeCards(std::move(set));
    // The lock takes the first waiting robos, which can include the one nextRobo was built from.
    rebuildNextRobo();
}

void GhostBattleArranger::sacrificeCards(RoboSprite& robo)
{
    if (robo.playerSide()) {
        BattleArranger::sacrificeCards(robo);
        return;
    }
    const auto set = std::dynamic_pointer_cast<GhostSacrificeSet>(robo.getSacrificeCards());
    // Taken off the robo before burning, so a second call finds no set. nextRobo needs no rebuild
    // here, since firstWaiting() passes over locked and used robos alike.
    robo.setSacrificeCards(nullptr);
    if (!set)
        return;
    for (const auto& [k, index] : set->indices) {
        if (size_t(index) >= roboStates.size() || roboStates[size_t(index)] != STATE_LOCKED)
            continue;
        roboStates[size_t(index)] = STATE_USED;
        if (manager_)
            manager_->modeView().pushLostCardId(LOST_SELF, (*ghostData->robos)[size_t(index)]->roboId);
    }
}

void GhostBattleArranger::releaseSacrificeCards(RoboSprite& robo)
{
    if (robo.playerSide()) {
        BattleArranger::releaseSacrificeCards(robo);
        return;
    }
    const auto set = std::dynamic_pointer_cast<GhostSacrificeSet>(robo.getSacrificeCards());
    robo.setSacrificeCards(nullptr);
    if (!set)
        return;
    // Freed robos regain their old place in the order: if 2 was locked and 3 was next, 2 is next
    // again after the rebuild.
    for (const auto& [k, index] : set->indices)
        if (size_t(index) < roboStates.size() && roboStates[size_t(index)] != STATE_USED)
            roboStates[size_t(index)] = STATE_NONE;
    rebuildNextRobo();
}

void GhostBattleArranger::destroyCards(int32_t type, int32_t num, bool playerSide)
{
    if (playerSide) {
        BattleArranger::destroyCards(type, num, playerSide);
        return;
    }
    // Only waiting robos can be destroyed; those locked for a skill are passed over and stay with
    // it.
    for (const auto& [k, index] : selectGhostSacrifice(type, num)) {
        roboStates[size_t(index)] = STATE_USED;
        if (manager_)
            manager_->modeView().pushLostCardId(LOST_OPPONENT, (*ghostData->robos)[size_t(index)]->roboId);
    }
    rebuildNextRobo();
}

} // namespace tav
