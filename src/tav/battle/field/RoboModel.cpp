/*
 * Computes a robo's cost, HP, weapon and skill power, and runs its status modifiers. setup
 * resolves the definitions and stores levels and rates; the getters then pass those fields to
 * static formulas on each call, so a changed combine number or level shows at once. The modifiers
 * sit in one list, which update ticks and the searches at the end read. skillFinished picks the
 * next skill by the AI rules of the definition.
 */
#include "tav/battle/field/RoboModel.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/field/BattleClock.h"
#include "tav/battle/field/StatusModifier.h"
#include "tav/battle/field/StatusModifierPool.h"
#include "tav/battle/field/VectorStash.h"
#include "tav/data/GameSetting.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/WeaponDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tav {

using zokr::ZoNumber;

namespace {

// The cost cap scales a robo whose own cost is above it.
bool capped(const RoboDef& def, uint32_t costLimit)
{
    // A limit of 0 means no cap. The unsigned limit is widened first, so that the comparison is a
    // signed one.
    return costLimit > 0 && int64_t(costLimit) < def.cost;
}

// The power of a player robo after its bonus percent, the cost cap and the planet's curve.
double adjustPower(double p, const RoboDef& def, uint32_t costLimit, int32_t bonusRate, int32_t balancedBase,
                   double balancedRate, bool player)
{
    // The order of the three steps counts, because the last is not linear. A player's power of
    // 1000 with a bonus of 20, a limit of 50 on a cost of 100, a base of 400 and a rate of 0.5
    // goes to 1200, then 600, then about 490. For an enemy only the cap applies.
    if (player && bonusRate > 0)
        p += ZoNumber::rounded(p * bonusRate / 100);
    if (capped(def, costLimit))
        p = p * costLimit / def.cost;
    // Power equal to the base stays as it is. A rate between 0 and 1 pulls stronger robos down
    // towards the base and lifts weaker ones towards it.
    if (balancedBase > 0 && player)
        p = std::pow(p / balancedBase, balancedRate) * balancedBase;
    return p;
}

// Under this rule flag the modifiers of one kind count by their lowest and highest values instead
// of by their sum.
bool poles()
{
    return GameSetting::hasRuleFlag(RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES);
}

} // namespace

RoboModel::RoboModel(BattleArranger* arranger, uint32_t costLimit, int32_t roboId, int32_t combineNum,
                     std::shared_ptr<const RaidBattleInfoWrapper> raidInfo, double raidPowerRate)
    : arranger(arranger)
    , costLimit_(costLimit)
    , raidInfo_(std::move(raidInfo))
    , raidPowerRate_(raidPowerRate)
{
    // An id of 0 or less leaves the definitions unset, and setup must then run before the getters,
    // which dereference them. setup may throw, and the destructor does not run for a constructor
    // that throws, so the pool is reserved only after it.
    if (roboId > 0)
        setup(roboId, combineNum);
    // The list of its modifiers has the room the pool keeps for the robo, so that abilities given
    // in the middle of a battle do not grow it.
    StatusModifierPool::local().reserveRobo();
    modifier = VectorStash<std::shared_ptr<StatusModifier>>::take(StatusModifierPool::ROOM_PER_ROBO);
    retired_ = VectorStash<std::shared_ptr<StatusModifier>>::take(StatusModifierPool::ROOM_PER_ROBO);
}

RoboModel::~RoboModel()
{
    // Both lists go back to the stash that the constructor took them from, and releaseRobo pairs
    // with its reserveRobo.
    VectorStash<std::shared_ptr<StatusModifier>>::give(modifier);
    VectorStash<std::shared_ptr<StatusModifier>>::give(retired_);
    StatusModifierPool::local().releaseRobo();
}

BlockPool& RoboModel::blocks()
{
    // A block holds a model with its shared count.
    static thread_local BlockPool pool(sizeof(RoboModel) + 64);
    return pool;
}

void RoboModel::keepReady()
{
    BlockPool& pool = blocks();
    // The target counts from the blocks in use: with 6 in use it is 6 plus MODELS_READY, so the
    // spare ones do not shrink as more robos are alive.
    pool.keepTotal(pool.inUse() + MODELS_READY);
}

void RoboModel::setup(int32_t id, int32_t combines, int32_t rate, int32_t skillIndex, int32_t seq, int32_t hpLv,
                      int32_t atkLv, int32_t directHp, int32_t grade, int32_t deckPowerRate, int32_t deckHpRate,
                      int32_t escape, int32_t escapeSeconds, bool isPlayer)
{
    // Checked first, so a model the settings cannot describe takes no sequence number.
    const std::shared_ptr<const RoboDef> robo = GameSetting::getRoboDef(id);
    if (!robo)
        throw std::runtime_error("RoboModel: no robo definition " + std::to_string(id));
    const std::shared_ptr<const WeaponDef> weapon = GameSetting::getWeaponDef(robo->weaponId);
    if (!weapon)
        throw std::runtime_error("RoboModel: no weapon definition " + std::to_string(robo->weaponId));

    // A caller's number of 0 or more is kept without moving the counter; a negative one draws the
    // next number.
    seqNo = seq >= 0 ? seq : seqCounter++;
    roboId = id;
    def = robo;
    // The looks may come from another definition. When none is named or found the robo's own
    // stands in, so rsrcDef is not null after setup.
    rsrcDef = def->rsrc > 0 ? GameSetting::getRoboDef(def->rsrc) : nullptr;
    if (!rsrcDef)
        rsrcDef = def;
    const bool ghost = arranger && arranger->isGhostBattle();
    const bool raid = arranger && arranger->isRaidBattle();
    // The wrapper, the deck rates and the side must be in place before SP and HP are worked out
    // below, because getInitSpRate and getMaxHp read them.
    reinforcedRoboWrapper = UserDataWrapper::wrapper.getReinforcedRoboWrapper(roboId, ghost, raid);
    deckPowerRate_ = deckPowerRate;
    deckHpRate_ = deckHpRate;
    player = isPlayer;
    // A negative rate stands for 100 percent.
    costRate = rate < 0 ? 100 : uint32_t(rate);
    selectSkill(skillIndex);
    if (!skilldef)
        throw std::runtime_error("RoboModel: no skill definition for robo " + std::to_string(id));
    weapondef = weapon;
    combineNum = combines;

    const double full = skilldef->sp;
    // The three shares add up: with 200 SP for the skill, a table rate of 0.3, an initSp of 10 and
    // a reinforcement of 10 the robo starts at 100. The clamp keeps the table index between 0 and
    // 5.
    const double rates = initialSpRates[size_t(std::clamp(combineNum, 0, 5))] + def->initSp / 100.0
                         + getInitSpRate() / 100.0;
    sp = full * std::min(1.0, rates);
    // Shares that reach 1 would fill the bar, so the start is held one point below: 199 of 200.
    if (sp >= full)
        sp = full - 1;

    hpLevel = hpLv;
    atkLevel = atkLv;
    evoGrade = grade;
    // Direct HP above 0 is taken as given, even above the maximum. Otherwise the robo starts at
    // getMaxHp, which needs the level and grade set just before.
    hp = directHp > 0 ? directHp : getMaxHp();
    chainNum = 0;
    playerBalancedAttackBase = UserDataWrapper::wrapper.getPlayerBalancedAttackBase();
    playerBalancedAttackRate = UserDataWrapper::wrapper.getPlayerBalancedAttackRate();
    escapeId = escape;
    escapeTime = ZoNumber::toInt32(double(escapeSeconds) * 1000);
}

void RoboModel::setupFromBattleRoboData(const BattleRoboData& data, int32_t seq, int32_t deckPowerRate,
                                        int32_t deckHpRate, bool isPlayer)
{
    // The single level serves for both HP and attack, the skill is the first one, and the direct
    // HP of 0 makes the robo start at its maximum.
    setup(data.roboId, data.numCombines, data.costRate, 0, seq, data.level, data.level, 0, data.evolutionGrade,
          deckPowerRate, deckHpRate, -1, 0, isPlayer);
    supporter_ = data.supporter;
}

int32_t RoboModel::skillIndexOf(const std::optional<std::vector<int32_t>>& skillIndices)
{
    // Only a list of exactly one index fixes the skill; no list, an empty one or several entries
    // give 0.
    return skillIndices && skillIndices->size() == 1 ? skillIndices->front() : 0;
}

void RoboModel::selectSkill(int32_t index)
{
    const std::optional<std::vector<int32_t>>& skills = def->skills;
    // Without any skill skilldef becomes null, which setup turns into an exception.
    if (!skills || skills->empty()) {
        skillIndex_ = 0;
        skilldef = nullptr;
        return;
    }
    // The index comes from the settings; one outside the list means the first skill.
    skillIndex_ = index >= 0 && size_t(index) < skills->size() ? index : 0;
    skilldef = GameSetting::getSkillDef((*skills)[size_t(skillIndex_)]);
}

// ---- formulas ----

int32_t RoboModel::getRoboCost(const RoboDef& def, int32_t combines, uint32_t costLimit, uint32_t rate)
{
    // The cap is on the base cost and combines come on top, so the result can exceed the limit.
    // Cost 30 with a limit of 25, 2 combines and a rate of 50 gives 25, then 30, then 15.
    double c = def.cost;
    if (costLimit > 0)
        c = std::min(c, double(costLimit));
    const int32_t a = ZoNumber::toInt32(c + c * combines * 0.1);
    return ZoNumber::toInt32(double(a) * rate / 100);
}

int32_t RoboModel::getRoboMaxHp(const RoboDef& def, int32_t combines, uint32_t costLimit, int32_t hpLv,
                                int32_t grade, int32_t bonusHpRate, bool isPlayer,
                                const RaidBattleInfoWrapper* raidInfo)
{
    int32_t h = GameSetting::getRoboHP(def.id, hpLv, grade, raidInfo);
    // HP becomes a whole number again after each step, so reordering the steps can change the
    // result. For a player 1000 HP with a bonus of 10 is 1100, a limit at half the cost makes it
    // 550, and 2 combines add a quarter each for 825.
    if (isPlayer && bonusHpRate > 0)
        h += ZoNumber::roundedInt(double(h) * bonusHpRate / 100);
    if (capped(def, costLimit))
        h = ZoNumber::toInt32(double(h) * costLimit / def.cost);
    if (combines == 0)
        return h;
    return ZoNumber::toInt32(h + double(h) * combines * 0.25);
}

double RoboModel::getRoboWeaponPower(const RoboDef& def, int32_t combines, uint32_t costLimit, int32_t atkLv,
                                     int32_t, int32_t bonusPowerRate, int32_t balancedBase, double balancedRate,
                                     bool isPlayer, const RaidBattleInfoWrapper* raidInfo, double raidPowerRate)
{
    // Evolution raises HP and skill power only: the weapon is always taken at grade 0.
    double p = GameSetting::getRoboPower(def, atkLv, 0, false, raidInfo, raidPowerRate);
    p = adjustPower(p, def, costLimit, bonusPowerRate, balancedBase, balancedRate, isPlayer);
    // The quarter for each combine is added after the balance curve, so the curve does not flatten
    // it.
    return p + p * combines * 0.25;
}

double RoboModel::getRoboWeaponDamage(const RoboDef& def, const WeaponDef& weapon, int32_t combines,
                                      uint32_t costLimit, int32_t atkLv, int32_t grade, int32_t bonusPowerRate,
                                      int32_t balancedBase, double balancedRate, bool isPlayer,
                                      const RaidBattleInfoWrapper* raidInfo, double raidPowerRate)
{
    // A weapon that fires no shots deals nothing rather than dividing by zero.
    if (weapon.repeat == 0)
        return 0;
    const int32_t power = ZoNumber::toInt32(getRoboWeaponPower(def, combines, costLimit, atkLv, grade, bonusPowerRate,
                                                               balancedBase, balancedRate, isPlayer, raidInfo,
                                                               raidPowerRate));
    // The power is spread over time, and the cycle turns it into damage for a single shot. Reload
    // 1500, ready 200 and 3 shots at an interval of 100 make 2000 ms; power 600 then gives 600 *
    // 2000 / 3000 = 400.
    const double cycle = double(weapon.reload) + weapon.ready + double(weapon.interval) * weapon.repeat;
    return power * cycle / (double(weapon.repeat) * 1000);
}

int32_t RoboModel::getRoboWeaponReload(const WeaponDef& weapon, int32_t)
{
    return weapon.reload;
}

int32_t RoboModel::getRoboWeaponReloadWithInterval(const WeaponDef& weapon, int32_t)
{
    // The same cycle length as in getRoboWeaponDamage; the two have to change together or damage
    // and firing rate drift apart.
    return ZoNumber::toInt32(double(weapon.reload) + weapon.ready + double(weapon.interval) * weapon.repeat);
}

int32_t RoboModel::bonusPowerRate() const
{
    // The percentages are added, not multiplied: 10 from reinforcement and 5 from the deck make
    // 15. The formulas ignore the result for a robo that is not the player's.
    return (reinforcedRoboWrapper ? reinforcedRoboWrapper->getPowerRate() : 0) + deckPowerRate_;
}

int32_t RoboModel::bonusHpRate() const
{
    return (reinforcedRoboWrapper ? reinforcedRoboWrapper->getHpRate() : 0) + deckHpRate_;
}

int32_t RoboModel::getCost() const
{
    return getRoboCost(*def, combineNum, costLimit_, costRate);
}

int32_t RoboModel::getCostOriginal() const
{
    // The fixed 100 leaves costRate out, while combines and the cost limit still count.
    return getRoboCost(*def, combineNum, costLimit_, 100);
}

int32_t RoboModel::getMaxHp() const
{
    return getRoboMaxHp(*def, combineNum, costLimit_, hpLevel, evoGrade, bonusHpRate(), player, raidInfo_.get());
}

int32_t RoboModel::getHpRate() const
{
    const int32_t maxHp = getMaxHp();
    // A maximum of 0 gives 0 rather than a division by zero.
    return maxHp > 0 ? ZoNumber::roundedInt(100.0 * hp / maxHp) : 0;
}

double RoboModel::getWeaponPower() const
{
    return getRoboWeaponPower(*def, combineNum, costLimit_, atkLevel, evoGrade, bonusPowerRate(),
                              playerBalancedAttackBase, playerBalancedAttackRate, player, raidInfo_.get(),
                              raidPowerRate_);
}

double RoboModel::getWeaponDamage() const
{
    const double d = getRoboWeaponDamage(*def, *weapondef, combineNum, costLimit_, atkLevel, 0, bonusPowerRate(),
                                         playerBalancedAttackBase, playerBalancedAttackRate, player, raidInfo_.get(),
                                         raidPowerRate_);
    const int32_t s = totalStatusModifier(SkillDef::ABILITY_POWERUP);
    // The total is a percentage: 50 turns 400 into 600. Anything below -100 counts as -100, so the
    // damage stops at 0.
    return std::max(0.0, d + d * std::max(-1.0, s / 100.0));
}

int32_t RoboModel::getWeaponReload() const
{
    return weapondef->reload;
}

int32_t RoboModel::getSkillPower() const
{
    const double robo =
        GameSetting::getRoboPower(*def, atkLevel, evoGrade, true, raidInfo_.get(), raidPowerRate_);
    // The skill's own power is added to a multiple of the robo's: 100 with an atkRate of 2 and a
    // robo power of 150 gives 400. Evolution counts here through evoGrade, unlike for the weapon.
    double p = ZoNumber::rounded(skilldef->power + double(skilldef->atkRate) * robo);
    p = adjustPower(p, *def, costLimit_, bonusPowerRate(), playerBalancedAttackBase, playerBalancedAttackRate, player);
    // The chain bonus comes after the cap and the curve, and chains above 9 use the last entry
    // read. The combine number has no part in skill power.
    return ZoNumber::toInt32(p + p * chainPowerRate[size_t(std::clamp(chainNum, 0, 9))]);
}

bool RoboModel::isLargeRobo() const
{
    return def->size == RoboDef::SIZE_LARGE;
}

bool RoboModel::isAirRobo() const
{
    return def->type == RoboDef::TYPE_AIR;
}

int32_t RoboModel::getBlurLevel() const
{
    return std::max(combineNum, blurLevel);
}

int32_t RoboModel::getInitSpRate() const
{
    return player && reinforcedRoboWrapper ? reinforcedRoboWrapper->getInitSpRate() : 0;
}

int32_t RoboModel::getChargeSpRate() const
{
    return player && reinforcedRoboWrapper ? reinforcedRoboWrapper->getChargeSpRate() : 0;
}

void RoboModel::setImmortal(bool flag, int32_t floorHp)
{
    immortal_ = flag;
    immortalHp = floorHp;
}

// True means that a rule chose a skill, which may be the one already selected; false leaves the
// selection untouched.
bool RoboModel::skillFinished()
{
    const std::shared_ptr<RoboAIParam>& ai = def->ai;
    if (!ai)
        return false;
    // Only the first rule that is present applies, even when its list is empty.
    if (ai->hpRateSkillIndices) {
        const int32_t maxHp = getMaxHp();
        const int32_t q = maxHp > 0 ? ZoNumber::toInt32(100.0 * hp / maxHp) : 0;
        const std::vector<int32_t>& pairs = *ai->hpRateSkillIndices;
        // Pairs of an HP percentage and a skill index. The first limit above the present
        // percentage wins, so limits should rise along the list: with 30, 2, 60, 1 a robo at 25
        // percent takes skill 2, at 50 percent skill 1, and at 80 percent keeps what it has. A
        // last entry without a partner is passed over.
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] > q) {
                selectSkill(pairs[i + 1]);
                return true;
            }
        return false;
    }
    if (ai->waveSkillIndices) {
        const int32_t wave = arranger ? arranger->getWave() : 0;
        const std::vector<int32_t>& pairs = *ai->waveSkillIndices;
        // Pairs of a wave and a skill index. The wave must match exactly, so a wave that is not
        // listed keeps the present skill.
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] == wave) {
                selectSkill(pairs[i + 1]);
                return true;
            }
        return false;
    }
    if (ai->rotationSkills && def->skills && !def->skills->empty()) {
        // Wraps after the last skill: with three skills the index runs 0, 1, 2, 0.
        selectSkill((skillIndex_ + 1) % int32_t(def->skills->size()));
        return true;
    }
    return false;
}

void RoboModel::doEscape()
{
    if (arranger)
        arranger->escape(seqNo);
    // Keeps update from escaping a second time on later frames.
    escaped = true;
}

void RoboModel::update()
{
    // A robo without HP ticks neither its modifiers nor its escape time.
    if (hp <= 0)
        return;
    poles_ = poles();
    // A modifier's tick may take modifiers off this robo (the ground it wears away takes its own
    // back); those wait in `retired_` until the pass is over, so that none ends while it runs.
    updating_ = true;
    // Walks by index and asks for the size anew each time, because a tick may change the list and
    // would invalidate an iterator. The index stays put after an erase, since the next modifier
    // has moved into that place.
    for (size_t i = 0; i < modifier.size();) {
        if (modifier[i]->update()) {
            ++i;
            continue;
        }
        // Out of the list before it finishes: a finishing death deals damage that may look at it.
        const std::shared_ptr<StatusModifier> m = std::move(modifier[i]);
        modifier.erase(modifier.begin() + long(i));
        m->finish();
    }
    updating_ = false;
    retired_.clear();
    if (poles_) {
        // With the poles rule at most two modifiers of each of these kinds are managed in a tick,
        // the lowest below zero and the highest above it. This comes after the pass, when the
        // expired ones are gone.
        manageLowerStatusModifier(SkillDef::ABILITY_DAMAGE_ON_TIME);
        manageHigherStatusModifier(SkillDef::ABILITY_DAMAGE_ON_TIME);
        manageLowerStatusModifier(SkillDef::ABILITY_DAMAGE_ON_TIME_FRACTION);
        manageHigherStatusModifier(SkillDef::ABILITY_DAMAGE_ON_TIME_FRACTION);
    }
    if (isEscapeRobo() && !escaped && !(arranger && arranger->isTimeStopped(seqNo))) {
        // dt is in seconds and escapeTime in ms, so a dt of 0.05 takes off 50. Without a clock the
        // countdown stands still, but a time already at 0 still lets the robo escape.
        const double dt = clock ? clock->dt : 0;
        if (dt > 0)
            escapeTime = ZoNumber::toInt32(escapeTime - dt * 1000);
        if (escapeTime <= 0)
            doEscape();
    }
}

std::string RoboModel::toString() const
{
    // Works on a model that has not been set up, since a missing definition gives an empty name.
    return "[RoboModel] " + std::to_string(seqNo) + " - " + std::to_string(roboId) + " - " + (def ? def->name : "");
}

// ---- status modifiers ----

void RoboModel::addStatusModifier(std::shared_ptr<const AbilityDef> ability)
{
    // create may answer with nothing, and then the list stays as it is.
    if (auto m = StatusModifier::create(*this, std::move(ability)))
        modifier.push_back(std::move(m));
}

void RoboModel::removeStatusModifierType(int32_t type)
{
    for (size_t i = 0; i < modifier.size();) {
        if (modifier[i]->ability->type != type) {
            ++i;
            continue;
        }
        // This copy keeps the modifier alive through finish once the list has let go of it. It
        // leaves the list first, so that whatever finish looks up no longer counts it.
        const std::shared_ptr<StatusModifier> m = modifier[i];
        modifier.erase(modifier.begin() + long(i));
        m->finish();
        retire(m);
    }
}

void RoboModel::removeGroundStatusModifier()
{
    for (size_t i = 0; i < modifier.size();) {
        // The test is for TYPE_NONE alone: modifiers of that type stay and those of every other
        // type are taken off.
        if (modifier[i]->ability->type == AbilityDef::TYPE_NONE) {
            ++i;
            continue;
        }
        const std::shared_ptr<StatusModifier> m = modifier[i];
        modifier.erase(modifier.begin() + long(i));
        m->finish();
        retire(m);
    }
}

void RoboModel::retire(const std::shared_ptr<StatusModifier>& m)
{
    // During update the modifier being removed may be the one whose tick is running, so a
    // reference is held until the pass ends. Outside update nothing is kept, and the list does not
    // grow between ticks.
    if (updating_)
        retired_.push_back(m);
}

// The searches below run every frame over every modifier: the kept id passes over the modifiers
// of other kinds before any virtual question is asked.

int32_t RoboModel::sumStatusModifier(int32_t id, int32_t flag) const
{
    int32_t sum = 0;
    for (const auto& m : modifier)
        if (m->id() == id && m->modifier(id, flag))
            sum += m->getValue();
    return sum;
}

int32_t RoboModel::sumPolesStatusModifier(int32_t id, int32_t flag) const
{
    // Both start at 0, so with values of one sign only the strongest counts. The values 10, 30,
    // -20 and -5 give 30 - 20 = 10, where sumStatusModifier gives 15.
    int32_t lowest = 0;
    int32_t highest = 0;
    for (const auto& m : modifier) {
        if (m->id() != id || !m->modifier(id, flag))
            continue;
        const int32_t v = m->getValue();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    return lowest + highest;
}

int32_t RoboModel::totalStatusModifier(int32_t id, int32_t flag) const
{
    // The rule flag is read on each call, not taken from the poles_ that update stores.
    return poles() ? sumPolesStatusModifier(id, flag) : sumStatusModifier(id, flag);
}

bool RoboModel::applyStatusModifier(int32_t id, int32_t flag) const
{
    for (const auto& m : modifier)
        if (m->id() == id && m->modifier(id, flag))
            return true;
    return false;
}

bool RoboModel::manageLowerStatusModifier(int32_t id, int32_t flag)
{
    StatusModifier* chosen = nullptr;
    // A value of 0 is not chosen, and of equal values the earlier modifier stays. The virtual
    // modifier() is asked last, only of one that would replace the choice.
    for (const auto& m : modifier)
        if (m->id() == id && m->compareValue() < 0 && (!chosen || m->compareValue() < chosen->compareValue())
            && m->modifier(id, flag))
            chosen = m.get();
    return chosen && chosen->manage(id, flag);
}

bool RoboModel::manageHigherStatusModifier(int32_t id, int32_t flag)
{
    // The mirror of manageLowerStatusModifier for values above 0. The result is false when no
    // modifier fits, otherwise what manage answers.
    StatusModifier* chosen = nullptr;
    for (const auto& m : modifier)
        if (m->id() == id && m->compareValue() > 0 && (!chosen || m->compareValue() > chosen->compareValue())
            && m->modifier(id, flag))
            chosen = m.get();
    return chosen && chosen->manage(id, flag);
}

bool RoboModel::existsStatusModifierEfx(int32_t efxId) const
{
    // -1 matches nothing, even when a modifier itself reports -1 as its effect id.
    if (efxId == -1)
        return false;
    for (const auto& m : modifier)
        if (m->getEfxID() == efxId)
            return true;
    return false;
}

} // namespace tav
