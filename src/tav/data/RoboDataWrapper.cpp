/*
 * Works out a robo's level, value and battle strength from two sources: the shared record, which
 * holds level, experience and grade, and the definitions fetched at construction. Gaining
 * experience and evolving both change the record and then run updateLevel, which settles level,
 * leftover experience and appear number together. Previews go through simulate, which walks the
 * same cost table but leaves the record alone. Caps, prices and battle values are computed anew on
 * each call, so they follow the record at once.
 */
#include "tav/data/RoboDataWrapper.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/RuleDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tav {

using zokr::ZoNumber;

namespace {

// Null when the type is unknown or has no table; callers then grant no levels. The pointer does
// not own the table, so it must not outlive the definition.
const std::vector<int32_t>* experienceList(int32_t experienceType)
{
    const auto experience = GameSetting::getExperience(experienceType);
    return experience && experience->experience ? &*experience->experience : nullptr;
}

// A factor of the rules; one the settings leave unset (a real that is not set is NaN) counts as 0,
// as a member missing from the settings' description does, instead of spoiling the whole sum.
double ruleFactor(float RuleDef::*factor)
{
    const RuleDef* rule = GameSetting::def ? GameSetting::def->rule.get() : nullptr;
    if (!rule || std::isnan(rule->*factor))
        return 0;
    return double(rule->*factor);
}

} // namespace

RoboDataWrapper::RoboDataWrapper(std::shared_ptr<RoboData> record) : data(std::move(record))
{
    if (!data)
        throw std::invalid_argument("a robo wrapper needs a robo");
    def = GameSetting::getRoboDef(data->roboId);
    if (!def)
        throw std::invalid_argument("no robo definition " + std::to_string(data->roboId));
    // May stay null; the weapon accessors check for that.
    weapondef = GameSetting::getWeaponDef(def->weaponId);
}

// Entry l is the cost of going from level l to l + 1, and entry 0 is never counted: level 3 costs
// list[1] + list[2], level 1 costs 0. Levels past the end of the table add nothing.
int32_t RoboDataWrapper::getTotalExp(int32_t experienceType, int32_t level)
{
    const auto* list = experienceList(experienceType);
    int64_t total = 0;
    if (list)
        for (int32_t l = 1; l < level && size_t(l) < list->size(); ++l)
            total += (*list)[size_t(l)];
    return ZoNumber::toInt32(double(total));
}

std::shared_ptr<RoboData> RoboDataWrapper::clone(const RoboData& record)
{
    ByteBuffer buffer;
    record.write(buffer);
    // Writing leaves the position at the end; reading has to start from the first byte.
    buffer.setPosition(0);
    auto copy = std::make_shared<RoboData>();
    copy->read(buffer);
    return copy;
}

uint32_t RoboDataWrapper::getRangeColor(int32_t rangeType)
{
    switch (rangeType) {
    case 0: return 0x66FFFF;
    case 1: return 0xFFFF66;
    case 2: return 0x66FF66;
    case 4: return 0xFF7777;
    default: return 0xFFFFFF;
    }
}

void RoboDataWrapper::addExp(uint32_t amount)
{
    data->exp = int32_t(uint32_t(data->exp) + amount);
    updateLevel();
}

// Runs after every change of experience or grade, since the cap and the appear number both depend
// on the grade.
void RoboDataWrapper::updateLevel()
{
    if (const auto* list = experienceList(def->experienceType)) {
        // The cap is tested anew on each pass because data->level grows inside the loop. With
        // costs of 100 at level 1 and 200 at level 2, a level 1 robo holding 250 stops at level 2
        // with 150 left.
        for (int32_t level = data->level; level >= 0 && size_t(level) < list->size() && !isMaxLevel(); ++level) {
            const int32_t need = (*list)[size_t(level)];
            if (data->exp < need)
                break;
            ++data->level;
            data->exp -= need;
        }
    }
    if (isMaxLevel())
        data->exp = 0;
    data->appearNum = int8_t(getAppearNum());
}

// Follows the steps of updateLevel on local values, with the cap passed in so that the next
// grade's can be tried. The sum is kept in 64 bits, so a large addexp cannot overflow it.
std::pair<int32_t, int64_t> RoboDataWrapper::simulate(uint32_t addexp, int32_t cap) const
{
    int32_t level = data->level;
    int64_t exp = int64_t(data->exp) + addexp;
    if (const auto* list = experienceList(def->experienceType)) {
        for (int32_t l = level; l >= 0 && size_t(l) < list->size() && level < cap; ++l) {
            const int32_t need = (*list)[size_t(l)];
            if (exp < need)
                break;
            ++level;
            exp -= need;
        }
    }
    if (level >= cap)
        exp = 0;
    return {level, exp};
}

// Without addexp the stored level is returned and evo has no effect.
int32_t RoboDataWrapper::getLevel(uint32_t addexp, bool evo) const
{
    return addexp > 0 ? simulate(addexp, getMaxLevel(evo)).first : data->level;
}

// Percentage of the way to the next level, rounded down: 199 of 200 gives 99. A robo at the cap
// gives 100, though its stored experience is 0.
int32_t RoboDataWrapper::getExpRate(uint32_t addexp, bool evo) const
{
    const auto [level, exp] = addexp > 0 ? simulate(addexp, getMaxLevel(evo))
                                         : std::pair<int32_t, int64_t>(data->level, data->exp);
    if (level >= getMaxLevel(evo))
        return 100;
    const int32_t need = GameSetting::getNeedExp(data->roboId, level);
    if (need == 0)
        return 0;
    return ZoNumber::toInt32(std::floor(100.0 * double(exp) / need));
}

int32_t RoboDataWrapper::getMaxLevel(bool evo) const
{
    return RoboDef::levelCap(def->rarity, getEvolution() + (evo ? 1 : 0));
}

int32_t RoboDataWrapper::getRealMaxLevel() const
{
    return RoboDef::levelCap(def->rarity, RoboDef::MAX_EVOLUTION_LIMIT);
}

// Counts down from the top grade's cap, one fixed step for each grade still missing.
int32_t RoboDataWrapper::getGradeMaxLevel(int32_t grade) const
{
    return getRealMaxLevel() - (RoboDef::MAX_EVOLUTION_LIMIT - grade) * RoboDef::LEVELCAP_INCREASE_BY_EVOLUTION;
}

std::shared_ptr<ExperienceDef> RoboDataWrapper::getExperienceDef() const
{
    return GameSetting::getExperience(def->experienceType);
}

// The grade multiplies only the base value: base 100 at grade 2 gives 300, and 400 gathered
// experience at a factor of 0.5 adds 200, making 500.
int32_t RoboDataWrapper::getCombineExp() const
{
    const double factor = ruleFactor(&RuleDef::combineExpFactorTotalExp);
    const double gathered = double(getTotalExp(def->experienceType, data->level)) + data->exp;
    return ZoNumber::toInt32(double(def->combineExp) * (1 + getEvolution()) + gathered * factor);
}

int32_t RoboDataWrapper::getCombineExpenseMoney(int32_t diff) const
{
    // Both must be at their maximum; a robo at its level cap with grades left still has a price.
    if (isMaxLevel() && isMaxEvolution())
        return 0;
    return GameSetting::getCombineExpenseMoney(data->roboId, getLevel() + diff);
}

bool RoboDataWrapper::canEvolution(const RoboDataWrapper* material) const
{
    if (!material || isMaxEvolution())
        return false;
    // A dedicated evolution material fits by rarity; otherwise only a duplicate of the same robo
    // does.
    if (material->isEvolutionMaterial())
        return material->getRarity() == getRarity();
    return material->roboId() == roboId();
}

bool RoboDataWrapper::incEvolution(const RoboDataWrapper* material, bool ignoreCheck)
{
    // With ignoreCheck the material is never looked at and may be null.
    if (!ignoreCheck && !canEvolution(material))
        return false;
    // The server's word may come for a robo at the top grade; the grade stays at the top, where
    // the caps and appear numbers are defined.
    data->evolutionGrade = int8_t(std::min(getEvolution() + 1, RoboDef::MAX_EVOLUTION_LIMIT));
    updateLevel();
    return true;
}

bool RoboDataWrapper::canEvolutionFromId(int32_t id) const
{
    return data->roboId == id && !isMaxEvolution();
}

bool RoboDataWrapper::incEvolutionFromId(int32_t id)
{
    if (!canEvolutionFromId(id))
        return false;
    // Needs no clamp, as the check above refuses a robo at the top grade.
    data->evolutionGrade = int8_t(getEvolution() + 1);
    updateLevel();
    return true;
}

int32_t RoboDataWrapper::getPrice() const
{
    const double gradeFactor = ruleFactor(&RuleDef::sellPriceFactorEvolutionGrade);
    const double levelFactor = ruleFactor(&RuleDef::sellPriceFactorLevel);
    // Rounded to a whole percentage before it meets the price: grade 2 at 0.1 and level 3 at 0.013
    // make 123.9, so the robo sells at 124 percent.
    const double percent = ZoNumber::rounded(100 * (1 + getEvolution() * gradeFactor + getLevel() * levelFactor));
    const double factor = 0.01 * percent;
    return ZoNumber::toInt32(def->sellPrice * factor);
}

std::string RoboDataWrapper::getParamLabel() const
{
    return GameSetting::getUIText("robo.paramtype." + std::to_string(def->paramType));
}

int32_t RoboDataWrapper::levelInBattle(int32_t levelLimit) const
{
    const int32_t level = getLevel();
    // A limit of 0 or less means none, and a limit never raises the level.
    return levelLimit > 0 && levelLimit < level ? levelLimit : level;
}

int32_t RoboDataWrapper::getHP(int32_t costLimit, int32_t levelLimit, int32_t reinforcedHp) const
{
    double hp = GameSetting::getRoboHP(def->id, levelInBattle(levelLimit), getEvolution());
    // The bonus is rounded to whole points and added before the cost scaling, so that scaling
    // shrinks it too: 1000 with 15 percent is 1150, and a limit of 10 on a cost of 20 leaves 575.
    if (reinforcedHp > 0)
        hp += std::floor(hp * reinforcedHp / 100 + 0.5);
    if (costLimit > 0 && costLimit < def->cost)
        hp = hp * costLimit / def->cost;
    return ZoNumber::toInt32(hp);
}

int32_t RoboDataWrapper::getAtk(int32_t costLimit, int32_t levelLimit, int32_t reinforcedPower,
                                int32_t playerBalancedAttackBase, double playerBalancedAttackRate) const
{
    // Evolution does not raise attack: the grade enters as 0.
    double power = GameSetting::getRoboPower(*def, levelInBattle(levelLimit), 0);
    if (reinforcedPower > 0)
        power += std::floor(power * reinforcedPower / 100 + 0.5);
    if (costLimit > 0 && costLimit < def->cost)
        power = power * costLimit / def->cost;
    // Pulls attack towards the base when the rate lies between 0 and 1: with base 1000 and rate
    // 0.5, 4000 becomes 2000 and 250 becomes 500. Attack equal to the base stays as it is.
    if (playerBalancedAttackBase > 0)
        power = std::pow(power / playerBalancedAttackBase, playerBalancedAttackRate) * playerBalancedAttackBase;
    return ZoNumber::toInt32(power);
}

std::shared_ptr<SkillDef> RoboDataWrapper::getSkillDef() const
{
    if (!def->skills)
        return nullptr;
    // A dummy skill takes precedence over the first listed one, even if the list is empty, but not
    // if the list is absent.
    if (def->dummySkill != 0)
        return GameSetting::getSkillDef(def->dummySkill);
    return def->skills->empty() ? nullptr : GameSetting::getSkillDef(def->skills->front());
}

std::string RoboDataWrapper::getSkillName() const
{
    const auto skill = getSkillDef();
    return skill ? skill->name : "";
}

std::string RoboDataWrapper::getSkillDesc() const
{
    const auto skill = getSkillDef();
    return skill ? skill->comment : "";
}

std::string RoboDataWrapper::getSkillDetailDesc() const
{
    const auto skill = getSkillDef();
    return skill ? skill->detailComment : "";
}

bool RoboDataWrapper::isCanEvolutionSkill() const
{
    const auto skill = getSkillDef();
    // A robo without a skill counts as able; only the listed skill types are excluded.
    if (!skill)
        return true;
    const auto& ignored = SkillDef::IGNORE_EVOLUTION_SKILL;
    return std::find(ignored.begin(), ignored.end(), skill->type) == ignored.end();
}

} // namespace tav
