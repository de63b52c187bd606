// The campaign mode during the battle: preloads, the tick with its enemy skill, the waves and their
// notices, escape enemies, placements and the end decisions.
#include "tav/battle/SingleBattleArranger.h"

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
#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace tav {

namespace {

// The wave's list as it lies, empty entries and all: waves enter in the middle of the battle,
// where a copy would take from the heap.
const std::vector<std::shared_ptr<CampaignEnemyParam>>& listedEnemies(const CampaignWaveParam& wave)
{
    // Static, because the caller gets a reference: a local list would be gone on return. A
    // reference to a real list is good for as long as its wave lives.
    static const std::vector<std::shared_ptr<CampaignEnemyParam>> none;
    return wave.enemies ? *wave.enemies : none;
}

// A robo without a def counts as normal size.
uint32_t sizeOf(int32_t roboId)
{
    const auto def = GameSetting::getRoboDef(roboId);
    return def && def->isLarge() ? uint32_t(RoboDef::SIZE_LARGE) : uint32_t(RoboDef::SIZE_NORMAL);
}

// A draw in [0, n) from a uniform value in [0, 1).
size_t pick(double r, size_t n)
{
    // n must be at least 1, since n - 1 would wrap round for 0; the callers see to that. A value
    // of 0.74 with n 4 gives 2.96 and so index 2, and the min catches a product that rounds up to
    // n.
    return std::min(n - 1, size_t(std::floor(r * double(n))));
}

} // namespace

// Throws when the zone or its campaign is missing, so the other methods can use campaigndef
// without checking it.
SingleBattleArranger::SingleBattleArranger(std::shared_ptr<ZoneDef> zone, uint32_t campaignIndex,
                                           EscapeEnemies escapes)
    : zonedef(std::move(zone))
    , campaignId(campaignIndex)
    , escapeEnemys(std::move(escapes))
{
    if (!zonedef)
        throw std::invalid_argument("A stage battle needs its zone.");
    campaigndef = zonedef->campaign(int32_t(campaignId));
    if (!campaigndef)
        throw std::invalid_argument("Zone " + std::to_string(zonedef->id) + " has no campaign "
                                    + std::to_string(campaignId) + ".");
    // Null waves are dropped here, so waves[i] can be used unchecked everywhere else. Indices
    // count the waves that remain: of A, null, B the last has index 1.
    for (const auto& wave : campaigndef->waves.value_or(std::vector<std::shared_ptr<CampaignWaveParam>>{}))
        if (wave)
            waves.push_back(wave);

    // The set lets each robo through once, however many waves or escape entries name it, and the
    // list keeps the order of first appearance.
    std::vector<int32_t> ids;
    std::set<int32_t> seen;
    for (const auto& wave : waves)
        for (const auto& enemy : listedEnemies(*wave))
            if (enemy && seen.insert(enemy->roboId).second)
                ids.push_back(enemy->roboId);
    for (const auto& escape : escapeEnemys.value_or(std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>{}))
        if (escape && escape->enemy && seen.insert(escape->enemy->roboId).second)
            ids.push_back(escape->enemy->roboId);
    for (int32_t id : ids)
        preloadEnemy(id);
}

void SingleBattleArranger::preloadEnemy(int32_t roboId)
{
    const auto def = GameSetting::getRoboDef(roboId);
    // Nothing to load for an unknown robo; makeEnemy returns null for the same id later, so it
    // does not enter either.
    if (!def)
        return;
    const plat::BitmapFilter tint(BattleGameState::createColorMatrixFilter(def->enemyHSB));
    // countedLoad is called while the callback is being built, before the load begins, and done
    // runs with the reply.
    CommonRoboSprite::preload(battle_internal::artOf(*def), [done = countedLoad()](const auto&) { done(); }, tint);
    RsrcManager::loadFace(battle_internal::faceOf(*def), [done = countedLoad()](const auto&) { done(); }, tint);
    for (int32_t skillId : def->skills.value_or(std::vector<int32_t>{}))
        if (const auto skill = GameSetting::getSkillDef(skillId))
            setEnemySideGroundCondtionId(skill->groundConditionId);
    battle_internal::preloadSummons(*def, [this] { return countedLoad(); });
}

bool SingleBattleArranger::isLoaded() const
{
    return BattleArranger::isLoaded();
}

void SingleBattleArranger::setup(BattleSession* manager)
{
    BattleArranger::setup(manager);
    // The order is drawn once per battle, from the rules' stream, and kept across retries.
    if (campaigndef->randomWaveEnabled && !wavesShuffled && !waves.empty()) {
        // Each place swaps with one drawn from the whole list, so four waves take four draws.
        // spawnWave draws from the same stream, so another number of draws here would also change
        // which enemies carry energy.
        for (size_t i = 0; i < waves.size(); ++i)
            std::swap(waves[i], waves[pick(field().rules.next(), waves.size())]);
    }
    // Set even when nothing was shuffled, so that a later setup leaves the order as it is.
    wavesShuffled = true;
}

// ---- the attempt ----

void SingleBattleArranger::battleReady()
{
    BattleArranger::battleReady();
    // emplace puts a new empty map in place of what an earlier attempt left over, and
    // sortEscapeEnemies gets that map to fill.
    if (escapeEnemys)
        sortEscapeEnemies(*escapeEnemys, waves.size(), randomEscapeEnemyMap.emplace(), false);
    // The first wave's cells are marked before any card is played, as its countdown only starts in
    // firstCardUsed.
    showNotices(0);
}

void SingleBattleArranger::showNotices(uint32_t wave)
{
    // Read in place: the notices come in the middle of the battle, a wave before its robos.
    if (wave < waves.size() && waves[wave]->enemies)
        for (const auto& enemy : *waves[wave]->enemies)
            if (enemy)
                oppGroup->showEnemyNotice(enemy->ix, enemy->iy, sizeOf(enemy->roboId));
    // These escape enemies belong to a fixed wave and are marked along with it; the random ones
    // get their marker in enterRandomEscape.
    for (const auto& [id, escape] : escapeEnemyMap)
        if (escape->wave == int32_t(wave))
            oppGroup->showEnemyNotice(escape->enemy->ix, escape->enemy->iy, sizeOf(escape->enemy->roboId));
    // Keeps tick from marking the same wave again every second.
    noticeDone = true;
}

// A time of -1 means not set, and update does nothing until firstCardUsed sets one. The wave order
// and finishZoneParam are not touched, so escape enemies already beaten stay on record.
void SingleBattleArranger::init()
{
    nextUpdateTime = -1;
    nextWaveTime = -1;
    waveIndex = 0;
    overcomeTime = -1;
    victoryTime = -1;
    hurryUpMode = false;
    hurryUpTime = 0;
    sentResult = false;
}

void SingleBattleArranger::firstCardUsed()
{
    // The interval is in seconds, so 5 becomes 5000 ms; shuffled waves start after a fixed second,
    // whichever wave came first.
    const int32_t delay = campaigndef->randomWaveEnabled || waves.empty() ? RANDOM_WAVE_FIRST_MS
                                                                          : waves.front()->interval * 1000;
    // Both times are equal, so the very first tick already finds the first wave due.
    nextUpdateTime = nextWaveTime = now() + delay;
    waveIndex = 0;
}

// ---- the tick ----

void SingleBattleArranger::update()
{
    BattleArranger::update();
    if (!manager_ || nextUpdateTime < 0 || now() < nextUpdateTime)
        return;
    // Counted from now and not from the time that was due, so a late frame moves the ticks along
    // and does not make several run in a row: due at 5000 but run at 5030, the next is at 6030.
    nextUpdateTime = now() + TICK_MS;
    tick();
}

void SingleBattleArranger::tick()
{
    tryEnemySkill();
    // Checked after the skill attempt, so once the game is over no wave or escape enemy enters any
    // more.
    if (manager_->getGameOverTime() >= 0)
        return;
    if (waveIndex < waves.size() && nextWaveTime >= 0) {
        // A wave due at 20000 is marked on the first tick after 11500.
        if (!noticeDone && nextWaveTime - NOTICE_LEAD_MS < now())
            showNotices(waveIndex);
        if (now() >= nextWaveTime) {
            spawnWave(waveIndex);
            // Set when waveSpawned returns false, and only in a stage of two or more waves: a wave
            // entering at 60000 gives 102000.
            if (!waveSpawned(waves) && waves.size() >= 2)
                hurryUpTime = now() + HURRY_UP_FROM_FINAL_WAVE_MS;
        } else {
            // Between waves too, a random escape enemy may enter once its time has come.
            enterRandomEscape();
        }
    } else if (waveIndex >= waves.size() && nextWaveTime < 0) {
        enterRandomEscape();
    }
}

void SingleBattleArranger::tryEnemySkill()
{
    // Ticks are 1000 ms apart, so this wait of 600 ms is over by the next one.
    if (now() < nextSkillTime)
        return;
    nextSkillTime = now() + SKILL_TRY_MS;
    SectionGroup& enemies = manager_->getSectionGroup(false);
    for (size_t i = 0; i < enemies.getSize(); ++i) {
        SectionSprite& cell = enemies.member(i);
        if (!cell.isRoboSkillReady() || !cell.isRoboActable())
            continue;
        // A negative result means that the skill was not used, so the next cell gets its turn. The
        // first success ends the search, which leaves one skill per attempt, in the order of the
        // cells.
        if (cell.useSkill(cell) >= 0) {
            if (RoboSprite* robo = cell.getRobo())
                lockSacrificeCard(*robo);
            return;
        }
    }
}

// ---- waves and escape enemies ----

std::shared_ptr<RoboModel> SingleBattleArranger::makeEnemy(const CampaignEnemyParam& enemy, int32_t escapeId,
                                                           int32_t escapeSeconds, bool campaignGauge,
                                                           int32_t carriedEnergy)
{
    // Null for an unknown robo, so each caller checks the model before entering it.
    if (!GameSetting::getRoboDef(enemy.roboId))
        return nullptr;
    auto model = RoboModel::make(this, 0);
    model->setup(enemy.roboId, enemy.numCombines, 100, RoboModel::skillIndexOf(enemy.skillIndices), -1,
                 campaigndef->enemyHpLevel(enemy), campaigndef->enemyAtkLevel(enemy), 0, 0, 0, 0, escapeId,
                 escapeSeconds, false);
    // The starting gauge is a percentage of the full one and stops 1 short of it, so this step
    // does not fill it: with 200 full and a start of 0, a rate of 30 gives 60 and a rate of 100
    // gives 199.
    if (campaignGauge && model->skilldef && model->skilldef->sp > 0) {
        const double full = model->skilldef->sp;
        model->sp = std::min(full - 1, model->sp + full * campaigndef->initialSpRate / 100.0);
    }
    // The enemy's own energy comes before what the wave gave it to carry; the two are not added.
    if (enemy.supplyEnergy > 0)
        model->dropEnergy = enemy.supplyEnergy;
    else if (carriedEnergy > 0)
        model->dropEnergy = carriedEnergy;
    // An escape enemy that was already beaten drops no reward again. Wave enemies have escapeId -1
    // and skip that check.
    if (enemy.rewardId > 0 && !(escapeId >= 0 && caught(escapeId)))
        model->dropReward = enemy.rewardId;
    if (!enemy.introSpeech.empty())
        model->introSpeech = enemy.introSpeech;
    return model;
}

bool SingleBattleArranger::caught(int32_t escapeId) const
{
    return std::find(finishZoneParam.begin(), finishZoneParam.end(), escapeId) != finishZoneParam.end();
}

void SingleBattleArranger::spawnWave(uint32_t index)
{
    const CampaignWaveParam& wave = *waves[index];
    const auto& listed = listedEnemies(wave);
    // Null entries are left out of the count, so the draw lands on a real enemy. With A, null, B a
    // draw of 0.6 gives index 1, which is B.
    const size_t count = size_t(std::count_if(listed.begin(), listed.end(), [](const auto& e) { return e != nullptr; }));
    const size_t carrier = count == 0 ? 0 : pick(field().rules.next(), count);
    size_t i = 0;
    for (const auto& listedEnemy : listed) {
        if (!listedEnemy)
            continue;
        const CampaignEnemyParam& enemy = *listedEnemy;
        const int32_t carried = i == carrier && wave.supplyEnergy > 0 ? wave.supplyEnergy : 0;
        // Counted before the model is made, so an enemy that cannot be made still keeps its place
        // in the draw.
        ++i;
        if (auto model = makeEnemy(enemy, -1, 0, true, carried))
            oppGroup->enterRobo(std::move(model), enemy.ix, enemy.iy);
    }
    for (const auto& [id, escape] : escapeEnemyMap) {
        if (escape->wave != int32_t(index))
            continue;
        // Escape enemies get neither the campaign's starting gauge nor the wave's energy.
        if (auto model = makeEnemy(*escape->enemy, id, escape->time, false, 0))
            oppGroup->enterRobo(std::move(model), escape->enemy->ix, escape->enemy->iy);
    }
    oppGroup->hideEnemyNotice();
}

void SingleBattleArranger::enterRandomEscape()
{
    if (!randomEscapeEnemyMap || randomEscapeEnemyMap->empty())
        return;
    const bool allSpawned = waveIndex >= waves.size();
    const bool gridEmpty = oppGroup->countAvailableRobos() == 0;
    // Several due at once enter one per call, the lowest escape id first.
    for (auto it = randomEscapeEnemyMap->begin(); it != randomEscapeEnemyMap->end(); ++it) {
        const int32_t id = it->first;
        const auto& info = randomEscapeEnemyInfoMap[id];
        // Due when its time has passed, or when all waves are out and the grid is empty. An entry
        // time of -1 leaves only the second way.
        const bool due = (info[1] >= 0 && now() >= info[1]) || (allSpawned && gridEmpty);
        if (!due)
            continue;
        const CampaignEscapeEnemyParam& escape = *it->second;
        const SectionList free = oppGroup->getEnterableSection(sizeOf(escape.enemy->roboId));
        // With no cell for its size it stays in the map for a later tick, while a smaller one
        // further on may still fit now.
        if (free.empty())
            continue;
        SectionSprite* cell = shuffledFirst(free);
        // The incoming marker only flashes: the robo enters at once.
        cell->showEnemyNotice();
        cell->hideEnemyNotice();
        auto model = makeEnemy(*escape.enemy, id, escape.time, false, 0);
        // Removed only after it has really entered. The return has to follow, because the erased
        // iterator and the info reference are no longer valid.
        if (model && cell->enterRobo(std::move(model))) {
            randomEscapeEnemyMap->erase(it);
            randomEscapeEnemyInfoMap.erase(id);
            return;
        }
    }
}

// ---- placements, crashes and the end ----

void SingleBattleArranger::placeRoboToSection(SectionSprite& section, const std::shared_ptr<BattleRoboData>& data,
                                              std::function<void()> callback)
{
    enterPlayerRobo(section, *data, callback);
}

void SingleBattleArranger::crashRobo(RoboSprite& robo)
{
    // Only escape enemies have an id of 0 or more. The list is what caught searches.
    if (robo.model->escapeId >= 0)
        finishZoneParam.push_back(robo.model->escapeId);
}

int32_t SingleBattleArranger::getRestRandomEscapeEnemyNum()
{
    return randomEscapeEnemyMap ? int32_t(randomEscapeEnemyMap->size()) : 0;
}

bool SingleBattleArranger::swept()
{
    // 0 is a time long past, so with waves left the next one enters on the next tick without
    // waiting for its interval.
    nextWaveTime = 0;
    if (waveIndex < waves.size())
        return false;
    if (getRestRandomEscapeEnemyNum() == 0) {
        victoryTime = now() + VICTORY_DELAY_MS;
        return true;
    }
    // With -1 tick goes on calling enterRandomEscape after the last wave; victory waits until the
    // random escape enemies are gone too.
    nextWaveTime = -1;
    return false;
}

void SingleBattleArranger::defeated()
{
    BattleArranger::defeated();
    // Once all waves are out, a value of 0 also keeps tick from bringing in escape enemies.
    nextWaveTime = 0;
}

void SingleBattleArranger::forceClear()
{
    // With no map left and the index past the last wave, swept finds nothing more to wait for and
    // sets the victory time.
    randomEscapeEnemyMap.reset();
    randomEscapeEnemyInfoMap.clear();
    waveIndex = uint32_t(waves.size());
}

} // namespace tav
