/*
 * Runs the enemy side of a raid battle: the boss group, the timed waves and the escaping enemies.
 * The constructor scales the raid to the player's rank, notes the HP at the start and preloads the
 * art; battleReady() marks the boss cells, and firstCardUsed() starts the clocks that update() and
 * tick() follow. The first full tick enters the boss group, and later ones bring waves and
 * escaping enemies. The battle's course hangs on the group's summed HP: once it falls to the
 * raid's limit, the bosses flee or are beaten and the other enemies fall with them.
 */
#include "tav/battle/RaidBattleArranger.h"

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
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/CampaignWaveParam.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/Zo.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tav {

namespace {

// Empty lists that outlive each call, so that a reference can be handed out when the raid or the
// caller has no list.
const std::vector<std::shared_ptr<CampaignWaveParam>> NO_WAVES;
const std::vector<std::shared_ptr<CampaignEscapeEnemyParam>> NO_ESCAPES;

} // namespace

RaidBattleArranger::RaidBattleArranger(std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper,
                                       EscapeEnemies escapeEnemys)
    : raidInfoWrapper(std::move(raidInfoWrapper))
    , escapeEnemys(std::move(escapeEnemys))
{
    RaidBattleInfoWrapper& raid = *this->raidInfoWrapper;
    if (!raid.isMaster()) {
        const auto& rule = GameSetting::def ? GameSetting::def->rule : nullptr;
        const int32_t threshold = rule && rule->raidBossHigherRankThreshold > 0 ? rule->raidBossHigherRankThreshold : 1;
        // The rank counts in units of the threshold, and the part above 1 is damped by the
        // over-power rate. With threshold 50 and rate 0.5, rank 100 gives 2 and ends as 1.5, while
        // rank 25 stays at 0.5. Without a rule the surplus is multiplied by 0, so the rate is
        // never above 1.
        double r = double(std::max(raid.reviceMinimumRank(), UserDataWrapper::wrapper.getPlayerRank())) / threshold;
        if (r > 1)
            r = 1 + (r - 1) * (rule ? double(rule->raidBossOverPowerRate) : 0);
        rankRate = r;
    }
    // The HP is noted as the battle begins; subBossAlive() and the entry of the sub-bosses go by
    // this copy of the sub-boss HP.
    startingHp = raid.hp();
    for (const auto& [roboId, hp] : raid.getSubHpMap())
        startingSubHpMap[roboId] = hp;

    // A robo that appears in several waves is preloaded only once.
    std::set<int32_t> walked;
    auto walk = [&](int32_t roboId, bool always) {
        if (!walked.insert(roboId).second && !always)
            return;
        preload(roboId);
    };
    walk(raid.bossId(), true);
    for (const auto& sub : raid.subBoss().value_or(std::vector<std::shared_ptr<CampaignEnemyParam>>{}))
        if (sub)
            walk(sub->roboId, false);
    for (const auto& wave : waves())
        for (const auto& enemy : wave && wave->enemies ? *wave->enemies : std::vector<std::shared_ptr<CampaignEnemyParam>>{})
            if (enemy)
                walk(enemy->roboId, false);
    for (const auto& escape : this->escapeEnemys.value_or(std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>{}))
        if (escape && escape->enemy)
            walk(escape->enemy->roboId, false);
}

void RaidBattleArranger::preload(int32_t roboId)
{
    const auto def = GameSetting::getRoboDef(roboId);
    if (!def)
        return;
    // Each use takes a countedLoad() of its own before its load starts, and the callback reports
    // it done whatever the load delivered.
    auto counted = [this]() { return [done = countedLoad()](const auto&) { done(); }; };
    auto filterOf = [](const RoboDef& robo) {
        return plat::BitmapFilter(BattleGameState::createColorMatrixFilter(robo.enemyHSB));
    };
    // Sprite and face are recoloured with the robo's enemy colours; the card is loaded without the
    // filter.
    CommonRoboSprite::preload(battle_internal::artOf(*def), counted(), filterOf(*def));
    RsrcManager::loadFace(def->id, counted(), filterOf(*def));
    RsrcManager::getInstance().loadCard(def->id, counted());
    for (int32_t skillId : def->skills.value_or(std::vector<int32_t>{})) {
        const auto skill = GameSetting::getSkillDef(skillId);
        if (!skill)
            continue;
        // Enemy skills lay their traps on the player's cells.
        setEnemySideGroundCondtionId(skill->groundConditionId);
    }
    battle_internal::preloadSummons(*def, [this] { return countedLoad(); });
}

const std::vector<std::shared_ptr<CampaignWaveParam>>& RaidBattleArranger::waves() const
{
    const auto& list = raidInfoWrapper->waves();
    return list ? *list : NO_WAVES;
}

bool RaidBattleArranger::subBossAlive(int32_t roboId) const
{
    // A sub-boss missing from the raid's HP list counts as alive.
    const auto it = startingSubHpMap.find(roboId);
    return it == startingSubHpMap.end() || it->second > 0;
}

void RaidBattleArranger::battleReady()
{
    BattleArranger::battleReady();
    sortEscapeEnemies(escapeEnemys ? *escapeEnemys : NO_ESCAPES, waves().size(), randomEscapeEnemyMap, true);
    if (raidInfoWrapper->hp() > 0)
        oppGroup->showEnemyNotice(raidInfoWrapper->bossIx(), raidInfoWrapper->bossIy(), 0);
    for (const auto& sub : raidInfoWrapper->subBoss().value_or(std::vector<std::shared_ptr<CampaignEnemyParam>>{}))
        if (sub && subBossAlive(sub->roboId))
            oppGroup->showEnemyNotice(sub->ix, sub->iy, 0);
    // While this is set, tick() shows no advance notice for a wave.
    noticeDone = true;
}

void RaidBattleArranger::firstCardUsed()
{
    // The clocks start with the player's first card, not when the battle is ready. A wave's
    // interval is in seconds, so 20 sets the first wave 20000 ms from now; a null first wave is
    // due at once.
    nextUpdateTime = now() + TICK_MS;
    if (!waves().empty()) {
        nextWaveTime = now() + (waves()[0] ? waves()[0]->interval : 0) * 1000;
        waveIndex = 0;
    }
    started = true;
}

void RaidBattleArranger::init()
{
    started = false;
    escaped = false;
    sentResult = false;
    appendRaidBoss = false;
    // A negative wave time means that none is scheduled: tick() looks at the waves only from 0
    // upwards.
    nextWaveTime = -1;
    overcomeTime = -1;
    victoryTime = -1;
    waveIndex = 0;
    hurryUpMode = false;
    hurryUpTime = 0;
}

// Sums the HP of the bosses that have entered. It is 0 before spawnBossGroup() has run, so callers
// that read 0 as beaten must check appendRaidBoss first.
int32_t RaidBattleArranger::bossGroupHp() const
{
    int32_t sum = raidBossModel ? raidBossModel->hp : 0;
    for (const auto& [id, model] : raidSubBossModelMap)
        sum += model->hp;
    return sum;
}

// The master has to bring the group down to 0, others only to the rescue minimum: with a minimum
// of 1000, a sum of 1001 is still active and 1000 is not.
bool RaidBattleArranger::isActiveRaidBoss() const
{
    if (escaped)
        return false;
    if (raidInfoWrapper->isMaster())
        return bossGroupHp() > 0;
    return bossGroupHp() > raidInfoWrapper->rescueMinimumHp();
}

// How far the group's HP lies below the rescue minimum: 400 against 1000 gives 600, and a group
// above the minimum gives 0. The master has no such limit, which -1 stands for.
int32_t RaidBattleArranger::getArrangerShotageImmortalHp()
{
    if (raidInfoWrapper->isMaster())
        return -1;
    return std::max(0, raidInfoWrapper->rescueMinimumHp() - bossGroupHp());
}

bool RaidBattleArranger::summonForSkillTarget(RoboSprite& robo, SectionSprite* cell, int32_t seq)
{
    // Negative base levels count as level 0.
    return summonAtLevels(robo, cell, seq, std::max(0, raidInfoWrapper->enemyHpLvBase()),
                          std::max(0, raidInfoWrapper->enemyAtkLvBase()));
}

void RaidBattleArranger::update()
{
    BattleArranger::update();
    if (!started || !manager_)
        return;
    // Bosses flee instead of dying when the player is not the master. The check on appendRaidBoss
    // matters because the sum is 0 before they enter. Setting escaped makes isActiveRaidBoss()
    // false, so the block below follows in the same update.
    if (appendRaidBoss && !raidInfoWrapper->isMaster() && !escaped
        && bossGroupHp() <= raidInfoWrapper->rescueMinimumHp()) {
        if (raidBossModel && raidBossModel->hp > 0)
            raidBossModel->doEscape();
        for (const auto& [id, model] : raidSubBossModelMap)
            if (model->hp > 0)
                model->doEscape();
        escaped = true;
    }
    if (appendRaidBoss && !isActiveRaidBoss()) {
        nextWaveTime = -1;
        started = false;
        // Other enemies still on the field lose their HP with the end of the boss group. The
        // bosses are left out by sequence number, so that those fleeing are not struck down. Since
        // started is now false, this runs once and no further tick follows.
        std::set<int32_t> group;
        if (raidBossModel)
            group.insert(raidBossModel->seqNo);
        for (const auto& [id, model] : raidSubBossModelMap)
            group.insert(model->seqNo);
        for (size_t i = 0; i < oppGroup->getSize(); ++i) {
            RoboSprite* robo = oppGroup->member(i).getRobo();
            if (robo && robo->model && !group.count(robo->model->seqNo))
                robo->model->hp = 0;
        }
        return;
    }
    if (nextUpdateTime < 0 || now() < nextUpdateTime)
        return;
    nextUpdateTime = now() + TICK_MS;
    tick();
}

void RaidBattleArranger::tick()
{
    // At most one enemy skill goes off per interval: cells are tried in index order and the first
    // that succeeds ends the search. The next attempt is a full interval away even if no robo was
    // ready.
    if (nextSkillTime <= now()) {
        nextSkillTime = now() + SKILL_INTERVAL_MS;
        for (size_t i = 0; i < oppGroup->getSize(); ++i) {
            SectionSprite& cell = oppGroup->member(i);
            RoboSprite* robo = cell.isRoboAlive() ? cell.getRobo() : nullptr;
            if (robo && robo->isSkillReady() && robo->isStateActable() && cell.useSkill(cell) >= 0)
                break;
        }
    }
    // After game over enemy skills may still fire, but nothing new enters.
    if (manager_->getGameOverTime() >= 0)
        return;
    // The boss group has the first tick to itself; waves and escaping enemies wait for a later
    // one.
    if (!appendRaidBoss) {
        spawnBossGroup();
        appendRaidBoss = true;
        return;
    }
    const uint32_t count = uint32_t(waves().size());
    if (count > 0 && nextWaveTime >= 0 && waveIndex < count) {
        const auto& wave = waves()[waveIndex];
        // The cells of the coming wave are marked WAVE_NOTICE_MS ahead, along with those of the
        // escaping enemies tied to the same wave; noticeDone keeps this from repeating on each
        // tick.
        if (!noticeDone && nextWaveTime - WAVE_NOTICE_MS < now()) {
            for (const auto& enemy : wave && wave->enemies ? *wave->enemies : std::vector<std::shared_ptr<CampaignEnemyParam>>{})
                if (const auto def = enemy ? GameSetting::getRoboDef(enemy->roboId) : nullptr)
                    oppGroup->showEnemyNotice(enemy->ix, enemy->iy, uint32_t(def->size));
            for (const auto& [index, escape] : escapeEnemyMap)
                if (escape->wave == int32_t(waveIndex))
                    if (const auto def = GameSetting::getRoboDef(escape->enemy->roboId))
                        oppGroup->showEnemyNotice(escape->enemy->ix, escape->enemy->iy, uint32_t(def->size));
            noticeDone = true;
        }
        if (nextWaveTime <= now()) {
            spawnWave();
            waveSpawned(waves());
        } else {
            // While a wave is awaited, only the random escaping enemies may enter; the others are
            // tied to their wave.
            placeEscapeEnemy(randomEscapeEnemyMap, true);
        }
        return;
    }
    // Reached when no wave is scheduled or left. Escaping enemies that found their cell taken in
    // their own wave get another chance here, at any cell with room.
    placeEscapeEnemy(escapeEnemyMap, false);
    placeEscapeEnemy(randomEscapeEnemyMap, true);
}

// Gives a share of the skill's full SP at entry, as a percentage: 50 on a skill of 200 adds 100.
// The result stops one short of full, so a rate of 100 gives 199 and the skill is not ready on
// arrival.
void RaidBattleArranger::raiseSp(RoboModel& model) const
{
    if (!model.skilldef)
        return;
    const double full = model.skilldef->sp;
    model.sp += full * raidInfoWrapper->initialSpRate() / 100.0;
    if (model.sp >= full)
        model.sp = full - 1;
}

void RaidBattleArranger::spawnBossGroup()
{
    RaidBattleInfoWrapper& raid = *raidInfoWrapper;
    const int32_t level = std::max(0, raid.level());
    // A boss already beaten when the battle began does not enter, and raidBossModel is then not
    // set here.
    if (raid.hp() > 0) {
        auto boss = RoboModel::make(this, 0, 0, 0, raidInfoWrapper, rankRate);
        boss->setup(raid.bossId(), raid.bossNumCombines(), -1, 0, -1, level, level, raid.hp());
        // Set after setup() so that the boss enters with exactly the HP the raid records.
        boss->hp = raid.hp();
        boss->blurLevel = raid.bossBlurLevel();
        raiseSp(*boss);
        raidBossModel = boss;
        oppGroup->enterRobo(boss, raid.bossIx(), raid.bossIy());
    }
    for (const auto& sub : raid.subBoss().value_or(std::vector<std::shared_ptr<CampaignEnemyParam>>{})) {
        if (!sub || !subBossAlive(sub->roboId))
            continue;
        auto model = RoboModel::make(this, 0, 0, 0, raidInfoWrapper, rankRate);
        const auto it = startingSubHpMap.find(sub->roboId);
        // A sub-boss without recorded HP passes 0 and keeps whatever HP setup() gave it.
        const int32_t hp = it != startingSubHpMap.end() ? it->second : 0;
        model->setup(sub->roboId, sub->numCombines, -1, 0, -1, level, level, hp);
        if (hp > 0)
            model->hp = hp;
        raiseSp(*model);
        raidSubBossModelMap[sub->roboId] = model;
        oppGroup->enterRobo(model, sub->ix, sub->iy);
    }
    oppGroup->hideEnemyNotice();
}

// Builds the model for wave and escaping enemies alike; an escapeId of -1 means an ordinary wave
// enemy. The enemy's own levels are added to the raid's base and the sum is kept at 0 or above:
// base 5 with -8 gives 0.
std::shared_ptr<RoboModel> RaidBattleArranger::enemyModel(const CampaignEnemyParam& enemy, int32_t escapeId,
                                                          int32_t escapeSeconds)
{
    auto model = RoboModel::make(this, 0, 0, 0, nullptr, rankRate);
    model->setup(enemy.roboId, enemy.numCombines, -1, RoboModel::skillIndexOf(enemy.skillIndices), -1,
                 std::max(0, raidInfoWrapper->enemyHpLvBase() + enemy.hpLv),
                 std::max(0, raidInfoWrapper->enemyAtkLvBase() + enemy.atkLv), 0, 0, 0, 0, escapeId, escapeSeconds);
    if (enemy.supplyEnergy > 0)
        model->dropEnergy = enemy.supplyEnergy;
    // An escaping enemy already on the defeated list, which crashRobo() fills, does not drop its
    // reward again.
    const bool defeatedBefore = escapeId >= 0
                                && std::find(defeatEscapeEnemys.begin(), defeatEscapeEnemys.end(), escapeId)
                                       != defeatEscapeEnemys.end();
    if (enemy.rewardId > 0 && !defeatedBefore)
        model->dropReward = enemy.rewardId;
    if (escapeId >= 0 && !enemy.introSpeech.empty())
        model->introSpeech = enemy.introSpeech;
    return model;
}

void RaidBattleArranger::spawnWave()
{
    const auto& wave = waves()[waveIndex];
    const auto& enemies = wave && wave->enemies ? *wave->enemies : std::vector<std::shared_ptr<CampaignEnemyParam>>{};
    // One enemy, drawn at random, carries the wave's energy: a draw of 0.7 among three gives index
    // 2. The draw comes from the field's rules stream, so adding or dropping one shifts all later
    // draws of a seeded battle.
    const int32_t carrier = enemies.empty() ? -1 : int32_t(std::floor(field().rules.next() * double(enemies.size())));
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (!enemies[i])
            continue;
        auto model = enemyModel(*enemies[i], -1, 0);
        model->introSpeech.clear();
        raiseSp(*model);
        // An enemy with energy of its own keeps that; if it happens to be the carrier, the wave's
        // energy is not passed to another.
        if (enemies[i]->supplyEnergy <= 0 && int32_t(i) == carrier && wave->supplyEnergy > 0)
            model->dropEnergy = wave->supplyEnergy;
        oppGroup->enterRobo(model, enemies[i]->ix, enemies[i]->iy);
    }
    for (auto it = escapeEnemyMap.begin(); it != escapeEnemyMap.end();) {
        const auto& escape = it->second;
        if (escape->wave != int32_t(waveIndex)) {
            ++it;
            continue;
        }
        auto model = enemyModel(*escape->enemy, it->first, escape->time);
        // Only those that really entered leave the map; the rest stay for placeEscapeEnemy() once
        // the waves are through.
        if (oppGroup->enterRobo(model, escape->enemy->ix, escape->enemy->iy))
            it = escapeEnemyMap.erase(it);
        else
            ++it;
    }
    oppGroup->hideEnemyNotice();
}

// Enters at most one enemy per call, the first in the map that is due and finds room, and tells
// whether it did. The loop must end right after the erase, which invalidates the iterator.
bool RaidBattleArranger::placeEscapeEnemy(std::map<int32_t, std::shared_ptr<CampaignEscapeEnemyParam>>& map,
                                          bool randomOnes)
{
    const bool emptyAtStart = oppGroup->getRoboNum() == 0;
    const bool allWaves = waveIndex >= waves().size();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (randomOnes) {
            const auto& info = randomEscapeEnemyInfoMap[it->first];
            // A random one is due when its time has come, when the raid has no waves, or when all
            // waves are out and the enemy side was empty at the start of the call.
            const bool due = (info[1] >= 0 && info[1] <= now()) || waves().empty() || (allWaves && emptyAtStart);
            if (!due)
                continue;
        }
        const auto def = GameSetting::getRoboDef(it->second->enemy->roboId);
        if (!def)
            continue;
        const SectionList cells = oppGroup->getEnterableSection(uint32_t(def->size));
        // No room for this size; a smaller robo further on may still fit.
        if (cells.size() == 0)
            continue;
        SectionSprite* cell = shuffledFirst(cells);
        oppGroup->showEnemyNotice(cell->ix, cell->iy, uint32_t(def->size));
        oppGroup->hideEnemyNotice();
        auto model = enemyModel(*it->second->enemy, it->first, it->second->time);
        if (oppGroup->enterRobo(model, cell->ix, cell->iy)) {
            map.erase(it);
            return true;
        }
    }
    return false;
}

void RaidBattleArranger::placeRoboToSection(SectionSprite& section, const std::shared_ptr<BattleRoboData>& data,
                                            std::function<void()> callback)
{
    enterPlayerRobo(section, *data, callback);
}

// Keeps the tally of fallen enemies: escaping ones by their escape id, the others by robo id.
// Robos of the player's side are not counted.
void RaidBattleArranger::crashRobo(RoboSprite& robo)
{
    if (robo.playerSide() || !robo.model)
        return;
    if (robo.model->escapeId >= 0)
        defeatEscapeEnemys.push_back(robo.model->escapeId);
    else
        defeatEnemys.push_back(robo.model->roboId);
}

void RaidBattleArranger::playDefeatSound()
{
    SoundEffectDesc::play("victory");
}

bool RaidBattleArranger::swept()
{
    // A time of 0 is already past, so a remaining wave comes on the next tick instead of waiting
    // out its interval. With no wave left, or the boss group no longer active, the victory time is
    // set instead and the result is true.
    nextWaveTime = 0;
    if (waves().empty() || waveIndex >= waves().size() || !isActiveRaidBoss()) {
        victoryTime = now() + VICTORY_DELAY_MS;
        return true;
    }
    return false;
}

void RaidBattleArranger::defeated()
{
    BattleArranger::defeated();
    // Also counts as due, but tick() gets as far as the waves only while no game-over time is set.
    nextWaveTime = 0;
}

} // namespace tav
